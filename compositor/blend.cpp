#include "compositor/blend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/pass/row_bands.h"

namespace {

template <class T>
void BuildRowTable(T** table, T* block, std::ptrdiff_t stride, int height) {
    for (int i = 0; i < height; ++i)
        table[i] = block + static_cast<std::ptrdiff_t>(height - 1 - i) * stride;
}

// `count` composite pixels from the picture's, the window's and one weight each, the weights read
// kStep apart from `alpha` (-1: a mirrored run). The weights are first spread to one per byte, a
// chunk at a time on the stack, so that the blend itself is a plain loop over bytes that the
// compiler vectorises, with the same operations in the same order for every byte. With kInPlace
// the composite is the window itself: `out` holds the window's bytes and `window` is not read.
template <int kStep, bool kInPlace>
void BlendPixels(unsigned char* __restrict out, const unsigned char* __restrict picture,
                 const unsigned char* __restrict window, const double* __restrict alpha,
                 std::size_t count) {
    constexpr std::size_t kChunk = 256;
    double weights[3 * kChunk];
    for (std::size_t start = 0; start < count; start += kChunk) {
        const std::size_t n = std::min(kChunk, count - start);
        for (std::size_t l = 0; l < n; ++l) {
            const double a = alpha[kStep * static_cast<std::ptrdiff_t>(start + l)];
            weights[3 * l] = a;
            weights[3 * l + 1] = a;
            weights[3 * l + 2] = a;
        }
        const std::size_t first = 3 * start;
        for (std::size_t i = 0; i < 3 * n; ++i) {
            if constexpr (kInPlace)
                out[first + i] = BlendByte(out[first + i], picture[first + i], weights[i]);
            else
                out[first + i] = BlendByte(window[first + i], picture[first + i], weights[i]);
        }
    }
}

// Weights of exactly 0.0 and 1.0 need no arithmetic: B x 1 + P x 0 is B, and B x 0 + P x 1 is P,
// for every byte (the products are exact and the sum adds a zero).
enum class WeightKind { kBackground, kPicture, kMixed };

WeightKind KindOf(double a) {
    if (a == 0.0)
        return WeightKind::kBackground;
    return a == 1.0 ? WeightKind::kPicture : WeightKind::kMixed;
}

// The first weight from `weight` on that does not equal `value`, or `stop`. The runs of 0.0 and
// 1.0 span most of a row, so whole blocks that hold `value` bit for bit are skipped first with
// the C library's vectorised memcmp; a weight equal to `value` in another form (-0.0) ends the
// blocks, and the plain loop goes on from there.
const double* SkipEqual(const double* weight, const double* stop, double value) {
    constexpr std::ptrdiff_t kBlock = 32;
    double block[kBlock];
    std::fill_n(block, kBlock, value);
    while (stop - weight >= kBlock && std::memcmp(weight, block, sizeof block) == 0)
        weight += kBlock;
    while (weight != stop && *weight == value)
        ++weight;
    return weight;
}

}  // namespace

void BuildPixelRowTable(unsigned char** table, unsigned char* block, int width, int height) {
    BuildRowTable(table, block, 3 * static_cast<std::ptrdiff_t>(width), height);
}

void BuildAlphaRowTable(double** table, double* block, int width, int height) {
    BuildRowTable(table, block, width, height);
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
    for (int k = 0; k < height; ++k) {
        for (int l = 0; l < width; ++l) {
            const double a = alpha_rows[k][l];
            for (int c = 0; c < 3; ++c) {
                const std::ptrdiff_t i = 3 * static_cast<std::ptrdiff_t>(l) + c;
                composite_rows[k][i] = BlendByte(window_rows[k][i], picture_rows[k][i], a);
            }
        }
    }
}

namespace {

// Composite row k. Outside the square every weight is 0.0: the window's row. Inside, the mask's
// row is taken in runs of one kind of weight.
void BlendRowThroughMask(unsigned char* out, const unsigned char* picture,
                         const unsigned char* window, std::int64_t k, int width,
                         const Square& square, double* const* mask_rows) {
    const std::size_t row_bytes = 3 * static_cast<std::size_t>(width);
    if (k < square.first_row || k >= square.end_row) {
        std::memcpy(out, window, row_bytes);
        return;
    }
    const double* mask = mask_rows[k - square.top];
    std::int64_t l = square.first_column;
    std::memcpy(out, window, 3 * static_cast<std::size_t>(l));
    while (l < square.end_column) {
        const WeightKind kind = KindOf(mask[l - square.left]);
        const double* weight = mask + (l + 1 - square.left);
        const double* const stop = mask + (square.end_column - square.left);
        if (kind == WeightKind::kBackground) {
            weight = SkipEqual(weight, stop, 0.0);
        } else if (kind == WeightKind::kPicture) {
            weight = SkipEqual(weight, stop, 1.0);
        } else {
            while (weight != stop && KindOf(*weight) == WeightKind::kMixed)
                ++weight;
        }
        const std::int64_t end = (weight - mask) + square.left;
        const std::size_t from = 3 * static_cast<std::size_t>(l);
        const std::size_t bytes = 3 * static_cast<std::size_t>(end - l);
        if (kind == WeightKind::kBackground)
            std::memcpy(out + from, window + from, bytes);
        else if (kind == WeightKind::kPicture)
            std::memcpy(out + from, picture + from, bytes);
        else
            BlendPixels<1, false>(out + from, picture + from, window + from,
                                  mask + (l - square.left), static_cast<std::size_t>(end - l));
        l = end;
    }
    const std::size_t done = 3 * static_cast<std::size_t>(l);
    std::memcpy(out + done, window + done, row_bytes - done);
}

}  // namespace

void BlendThroughMask(unsigned char* const* composite_rows, unsigned char* const* picture_rows,
                      unsigned char* const* window_rows, int width, int height, int left, int top,
                      int radius, double* const* mask_rows) {
    const Square square(width, height, left, top, radius);
    // Each row reads a picture row, a window row and a mask row, and writes a composite row.
    const std::size_t row_bytes = 20 * static_cast<std::size_t>(width);
    ForEachRowBand(height, row_bytes, [&](int first, int end) {
        for (int k = first; k < end; ++k) {
            BlendRowThroughMask(composite_rows[k], picture_rows[k], window_rows[k], k, width,
                                square, mask_rows);
        }
    });
}

namespace {

// A stretch [begin, end) of mask columns in one row that holds one kind of weight. The edge's
// values of a kMixed stretch start at edge.values[at] and go `step` apart.
struct Stretch {
    std::int64_t begin, end;
    WeightKind kind;
    std::ptrdiff_t at;
    int step;
};

// Composite row k from the edge: the window outside the square, and inside it the five stretches
// of the mask's row, each cut to the plane. In place (out == window) the window's bytes stay.
void BlendRowThroughEdge(unsigned char* out, const unsigned char* picture,
                         const unsigned char* window, std::int64_t k, int width,
                         const Square& square, const DiscEdge& edge) {
    const bool in_place = out == window;
    const auto copy = [out](const unsigned char* from, std::int64_t first, std::int64_t end) {
        const std::size_t at = 3 * static_cast<std::size_t>(first);
        std::memcpy(out + at, from + at, 3 * static_cast<std::size_t>(end - first));
    };
    const auto copy_window = [&](std::int64_t first, std::int64_t end) {
        if (!in_place && end > first)
            copy(window, first, end);
    };
    if (k < square.first_row || k >= square.end_row) {
        copy_window(0, width);
        return;
    }

    // Mask row m is quarter row m or its mirror; mask column j is quarter column j or its mirror
    // 2R - 1 - j, so the mirrored run of values is read backwards.
    const std::int64_t m = k - square.top;
    const std::int64_t q = m < edge.radius ? m : square.side - 1 - m;
    const std::int64_t crossed = edge.crossed[q];
    const std::int64_t inside = edge.inside[q];
    const auto first = static_cast<std::ptrdiff_t>(edge.first[q]);
    const std::int64_t side = square.side;
    const Stretch stretches[] = {
        {0, crossed, WeightKind::kBackground, 0, 1},
        {crossed, inside, WeightKind::kMixed, first, 1},
        {inside, side - inside, WeightKind::kPicture, 0, 1},
        {side - inside, side - crossed, WeightKind::kMixed, first + (inside - crossed - 1), -1},
        {side - crossed, side, WeightKind::kBackground, 0, 1},
    };

    copy_window(0, square.first_column);
    const std::int64_t shown_begin = square.first_column - square.left;
    const std::int64_t shown_end = square.end_column - square.left;
    for (const Stretch& s : stretches) {
        const std::int64_t begin = std::max(s.begin, shown_begin);
        const std::int64_t end = std::min(s.end, shown_end);
        if (begin >= end)
            continue;
        const std::int64_t l = begin + square.left;
        if (s.kind == WeightKind::kBackground) {
            copy_window(l, l + (end - begin));
        } else if (s.kind == WeightKind::kPicture) {
            copy(picture, l, l + (end - begin));
        } else {
            const std::size_t from = 3 * static_cast<std::size_t>(l);
            const double* a = edge.values.data() + s.at + s.step * (begin - s.begin);
            const auto count = static_cast<std::size_t>(end - begin);
            if (s.step == 1 && in_place)
                BlendPixels<1, true>(out + from, picture + from, nullptr, a, count);
            else if (s.step == 1)
                BlendPixels<1, false>(out + from, picture + from, window + from, a, count);
            else if (in_place)
                BlendPixels<-1, true>(out + from, picture + from, nullptr, a, count);
            else
                BlendPixels<-1, false>(out + from, picture + from, window + from, a, count);
        }
    }
    copy_window(square.end_column, width);
}

}  // namespace

void BlendThroughEdge(unsigned char* const* composite_rows, unsigned char* const* picture_rows,
                      unsigned char* const* window_rows, int width, int height, int left, int top,
                      const DiscEdge& edge) {
    const Square square(width, height, left, top, edge.radius);
    // Each row reads a picture row and a window row and writes a composite row; the edge's
    // values are few.
    const std::size_t row_bytes = 9 * static_cast<std::size_t>(width);
    ForEachRowBand(height, row_bytes, [&](int first, int end) {
        for (int k = first; k < end; ++k) {
            BlendRowThroughEdge(composite_rows[k], picture_rows[k], window_rows[k], k, width,
                                square, edge);
        }
    });
}
