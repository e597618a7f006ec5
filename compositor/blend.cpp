#include "compositor/blend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

template <class T>
void BuildRowTable(T** table, T* block, std::ptrdiff_t stride, int height) {
    for (int i = 0; i < height; ++i)
        table[i] = block + static_cast<std::ptrdiff_t>(height - 1 - i) * stride;
}

// One composite row. The weights are first spread to one per byte, a chunk at a time on the
// stack, so that the blend itself is a plain loop over bytes that the compiler vectorises.
void BlendRow(unsigned char* __restrict out, const unsigned char* __restrict picture,
              const unsigned char* __restrict window, const double* __restrict alpha, int width) {
    constexpr std::size_t kChunk = 256;
    double weights[3 * kChunk];
    const auto pixels = static_cast<std::size_t>(width);
    for (std::size_t start = 0; start < pixels; start += kChunk) {
        const std::size_t count = std::min(kChunk, pixels - start);
        for (std::size_t l = 0; l < count; ++l) {
            const double a = alpha[start + l];
            weights[3 * l] = a;
            weights[3 * l + 1] = a;
            weights[3 * l + 2] = a;
        }
        const std::size_t first = 3 * start;
        for (std::size_t i = 0; i < 3 * count; ++i)
            out[first + i] = BlendByte(window[first + i], picture[first + i], weights[i]);
    }
}

}  // namespace

void BuildPixelRowTable(unsigned char** table, unsigned char* block, int width, int height) {
    BuildRowTable(table, block, 3 * static_cast<std::ptrdiff_t>(width), height);
}

void BuildAlphaRowTable(double** table, double* block, int width, int height) {
    BuildRowTable(table, block, width, height);
}

void BuildWindowRowTable(unsigned char** table, const Background& background, int height) {
    const std::ptrdiff_t stride = 3 * static_cast<std::ptrdiff_t>(background.width);
    for (int j = 0; j < height; ++j) {
        // Displayed row kWindowTop + j is stored row height - 1 - (kWindowTop + j).
        const std::ptrdiff_t stored = background.height - 1 - kWindowTop - j;
        table[j] = background.pixels + stored * stride + 3 * kWindowLeft;
    }
}

namespace {

// The part of the disc's 2R square that lies inside the plane, as half-open ranges.
struct Square {
    Square(int width, int height, int left, int top, int radius)
        : left(left), top(top), side(2 * static_cast<std::int64_t>(radius)) {
        first_row = std::max<std::int64_t>(top, 0);
        end_row = std::max(first_row, std::min<std::int64_t>(top + side, height));
        first_column = std::clamp<std::int64_t>(left, 0, width);
        end_column = std::clamp<std::int64_t>(left + side, first_column, width);
    }
    std::int64_t left, top, side;
    std::int64_t first_row, end_row, first_column, end_column;
};

void SpreadAlphaRow(double* row, std::int64_t k, int width, const Square& square,
                    double* const* mask_rows) {
    if (k < square.first_row || k >= square.end_row) {
        std::fill_n(row, width, 0.0);
        return;
    }
    const double* mask = mask_rows[k - square.top];
    std::fill(row, row + square.first_column, 0.0);
    std::copy(mask + (square.first_column - square.left), mask + (square.end_column - square.left),
              row + square.first_column);
    std::fill(row + square.end_column, row + width, 0.0);
}

}  // namespace

void SpreadAlpha(double* const* alpha_rows, int width, int height, int left, int top, int radius,
                 double* const* mask_rows) {
    const Square square(width, height, left, top, radius);
    for (int k = 0; k < height; ++k)
        SpreadAlphaRow(alpha_rows[k], k, width, square, mask_rows);
}

void Blend(unsigned char* const* composite_rows, unsigned char* const* picture_rows,
           unsigned char* const* window_rows, double* const* alpha_rows, int width, int height) {
    for (int k = 0; k < height; ++k)
        BlendRow(composite_rows[k], picture_rows[k], window_rows[k], alpha_rows[k], width);
}

void SpreadAndBlend(unsigned char* const* composite_rows, unsigned char* const* picture_rows,
                    unsigned char* const* window_rows, double* const* alpha_rows, int width,
                    int height, int left, int top, int radius, double* const* mask_rows) {
    const Square square(width, height, left, top, radius);
    for (int k = 0; k < height; ++k) {
        SpreadAlphaRow(alpha_rows[k], k, width, square, mask_rows);
        BlendRow(composite_rows[k], picture_rows[k], window_rows[k], alpha_rows[k], width);
    }
}
