#include "compositor/disc_locator.h"

#include <cstddef>

#include "framework/core/message_box.h"

namespace {

bool IsDiscPixel(const unsigned char* row, int column) {
    // Widened before the multiplication, so the byte offset is not computed in int.
    const unsigned char* pixel = row + static_cast<std::size_t>(column) * 3;
    // One differing byte is enough: 01 FF FF already counts as disc and can widen the box.
    return !(pixel[0] == 0x00 && pixel[1] == 0xFF && pixel[2] == 0xFF);
}

bool RowHasDisc(const unsigned char* row, int width) {
    for (int column = 0; column < width; ++column) {
        if (IsDiscPixel(row, column))
            return true;
    }
    return false;
}

bool ColumnHasDisc(unsigned char* const* rows, int height, int column) {
    for (int row = 0; row < height; ++row) {
        if (IsDiscPixel(rows[row], column))
            return true;
    }
    return false;
}

}  // namespace

bool FindCircle(int* left, int* top, int* radius, int width, int height, unsigned char** rows) {
    const char* message = nullptr;
    if (FindCircle(left, top, radius, width, height, rows, &message))
        return true;
    AfxMessageBox(message);
    return false;
}

namespace {

// The checks: null on success, else the message naming the first that failed.
const char* Locate(int* left, int* top, int* radius, int width, int height, unsigned char** rows) {
    if (width <= 0 || height <= 0)
        return "can't find top";

    int top_row = 0;
    while (top_row < height && !RowHasDisc(rows[top_row], width))
        ++top_row;
    if (top_row == height)
        return "can't find top";

    // The row scan from the bottom ends at the latest on the top row, which holds a disc pixel.
    int bottom_row = height - 1;
    while (bottom_row > top_row && !RowHasDisc(rows[bottom_row], width))
        --bottom_row;
    const int side = bottom_row - top_row + 1;
    if (side % 2 != 0)
        return "height value is not an even number";

    // The column scans run over every row; some column holds the disc pixel the top scan found.
    int left_column = 0;
    while (!ColumnHasDisc(rows, height, left_column))
        ++left_column;
    int right_column = width - 1;
    while (right_column > left_column && !ColumnHasDisc(rows, height, right_column))
        --right_column;
    const int square_width = right_column - left_column + 1;
    if (square_width % 2 != 0)
        return "width value is not an even number";
    if (square_width != side)
        return "width is not equal to height";

    *left = left_column;
    *top = top_row;
    *radius = side / 2;
    return nullptr;
}

}  // namespace

bool FindCircle(int* left, int* top, int* radius, int width, int height, unsigned char** rows,
                const char** message) {
    *message = Locate(left, top, radius, width, height, rows);
    return *message == nullptr;
}
