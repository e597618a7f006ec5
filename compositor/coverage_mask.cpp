#include "compositor/coverage_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "framework/pass/large_block.h"

namespace {

// The cells that write their intermediate results: entry i holds the first and last traced
// column of row i; rows from 17 on trace nothing.
struct TracedColumns {
    int first;
    int last;
};
constexpr TracedColumns kTracedCells[] = {
    {9, 15}, {8, 10}, {6, 8}, {5, 6}, {4, 5}, {3, 4}, {2, 3}, {1, 2}, {1, 2},
    {1, 2},  {0, 1},  {0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
};
constexpr std::int64_t kTracedRows = sizeof kTracedCells / sizeof kTracedCells[0];

bool IsTraced(std::int64_t row, std::int64_t column) {
    return row < kTracedRows && column >= kTracedCells[row].first &&
           column <= kTracedCells[row].last;
}

// A block for `count` elements of `size` bytes, released with free(), or null when the byte count
// exceeds a size_t.
void* AllocateArray(std::uint64_t count, std::size_t size) {
    if (count > SIZE_MAX / size)
        return nullptr;
    return AllocateLarge(static_cast<std::size_t>(count) * size);
}

// The circle has its centre at (R, -R) with x to the right and y upward; cell (i, c) is the unit
// square c <= x <= c + 1, -(i + 1) <= y <= -i. Corners have integer coordinates, so corner tests
// compare exact integers; a corner on the circle counts as inside.
class Circle {
public:
    explicit Circle(std::int64_t radius) : r_(radius), r2_(radius * radius) {}

    bool Inside(std::int64_t x, std::int64_t y) const { return SquaredDistance(x, y) <= r2_; }

    // Cell (i, c) of the top-left quarter lies outside: its nearest corner is outside or on the
    // circle. Along a row the outside cells come first.
    bool CellOutside(std::int64_t i, std::int64_t c) const {
        return SquaredDistance(c + 1, -(i + 1)) >= r2_;
    }
    // Cell (i, c) lies inside: its farthest corner is inside or on the circle. Along a row the
    // inside cells come last.
    bool CellInside(std::int64_t i, std::int64_t c) const { return Inside(c, -i); }

    // Value of cell (i, c) of the top-left quarter, where the lower-right corner is the nearest
    // to the centre and the upper-left corner the farthest.
    double CellValue(std::int64_t i, std::int64_t c, bool traced) const {
        if (traced)
            std::printf("row n:%d,m:%d,\n", static_cast<int>(i), static_cast<int>(c));

        if (CellOutside(i, c)) {
            if (traced)
                std::printf("outside.\n\n");
            return 0.0;
        }
        if (CellInside(i, c)) {
            if (traced)
                std::printf("inside.\n\n");
            return 1.0;
        }

        // The right and bottom edge coordinates, held in single precision (exact for any cell a
        // mask can have); all arithmetic is in double.
        const float right_x = static_cast<float>(c + 1);
        const float bottom_y = static_cast<float>(-(i + 1));
        const double left_x = static_cast<double>(c);
        const double top_y = static_cast<double>(-i);

        const bool upper_right_inside = Inside(c + 1, -i);
        const bool lower_left_inside = Inside(c, -(i + 1));

        double value;
        double point1_x, point1_y, other_x, other_y;
        const char* other_name;
        if (!upper_right_inside) {
            // The chord leaves through the right edge.
            const double y_right = CrossingY(right_x);
            point1_x = right_x;
            point1_y = y_right;
            if (!lower_left_inside) {
                // Triangle in the lower-right corner, the chord enters through the bottom edge.
                const double x_bottom = CrossingX(bottom_y);
                value = 0.5 * (right_x - x_bottom) * (y_right - bottom_y);
                other_name = "point3";
                other_x = x_bottom;
                other_y = bottom_y;
            } else {
                // Trapezoid below the chord, which enters through the left edge.
                const double y_left = CrossingY(left_x);
                value = 0.5 * ((y_left - bottom_y) + (y_right - bottom_y));
                other_name = "point2";
                other_x = left_x;
                other_y = y_left;
            }
        } else {
            // The chord leaves through the top edge.
            const double x_top = CrossingX(top_y);
            point1_x = x_top;
            point1_y = top_y;
            if (!lower_left_inside) {
                // Trapezoid right of the chord, which enters through the bottom edge.
                const double x_bottom = CrossingX(bottom_y);
                value = 0.5 * ((right_x - x_top) + (right_x - x_bottom));
                other_name = "point3";
                other_x = x_bottom;
                other_y = bottom_y;
            } else {
                // The whole cell less the triangle in the upper-left corner, cut off by a chord
                // that enters through the left edge.
                const double y_left = CrossingY(left_x);
                value = 1 - 0.5 * (x_top - left_x) * (top_y - y_left);
                other_name = "point2";
                other_x = left_x;
                other_y = y_left;
            }
        }

        if (traced) {
            std::printf("point1_x:%f,point1_y:%f,\n", point1_x, point1_y);
            std::printf("%s_x:%f,%s_y:%f,\n", other_name, other_x, other_name, other_y);
            std::printf("area:%f,percent:%f,\n\n", value, value);
        }
        return value;
    }

private:
    // Squared distance of the grid point (x, y) from the centre.
    std::int64_t SquaredDistance(std::int64_t x, std::int64_t y) const {
        const std::int64_t dx = x - r_;
        const std::int64_t dy = y + r_;
        return dx * dx + dy * dy;
    }

    // Where the upper half of the circle meets the vertical line at x.
    double CrossingY(double x) const {
        const double r = static_cast<double>(r_);
        return -r + std::sqrt(r * r - (x - r) * (x - r));
    }

    // Where the left half of the circle meets the horizontal line at y.
    double CrossingX(double y) const {
        const double r = static_cast<double>(r_);
        return r - std::sqrt(r * r - (r + y) * (r + y));
    }

    std::int64_t r_;
    std::int64_t r2_;
};

}  // namespace

namespace {

// The runs of the quarter's rows, from the top row down: the first cell of row i that is not
// outside and the first cell of its inside run. Further down the quarter both runs start no
// later than in the row above, so the whole quarter takes O(R) cell tests.
class RunScan {
public:
    RunScan(const Circle& circle, std::int64_t radius)
        : circle_(circle), crossed_(radius), inside_(radius) {}

    void MoveTo(std::int64_t i) {
        while (crossed_ > 0 && !circle_.CellOutside(i, crossed_ - 1))
            --crossed_;
        while (inside_ > 0 && circle_.CellInside(i, inside_ - 1))
            --inside_;
    }
    std::int64_t crossed() const { return crossed_; }
    std::int64_t inside() const { return inside_; }

private:
    const Circle& circle_;
    std::int64_t crossed_;
    std::int64_t inside_;
};

// The traced columns of row i as a half-open range cut to the quarter; empty past the table.
struct ColumnRange {
    std::int64_t first;
    std::int64_t end;
};
ColumnRange TracedRange(std::int64_t i, std::int64_t radius) {
    if (i >= kTracedRows)
        return {0, 0};
    return {kTracedCells[i].first, std::min<std::int64_t>(kTracedCells[i].last + 1, radius)};
}

// Works out quarter row i from its runs: store(c, value) receives each cell of
// [crossed, inside) in column order. The row's traced cells write their lines in column order,
// those in the runs of 0.0 and 1.0 too, just as when every cell is worked out.
template <class Store>
void WorkOutRow(const Circle& circle, std::int64_t i, std::int64_t radius, std::int64_t crossed,
                std::int64_t inside, Store store) {
    const ColumnRange traced = TracedRange(i, radius);
    for (std::int64_t c = traced.first; c < std::min(traced.end, crossed); ++c)
        circle.CellValue(i, c, true);
    for (std::int64_t c = crossed; c < inside; ++c)
        store(c, circle.CellValue(i, c, c >= traced.first && c < traced.end));
    for (std::int64_t c = std::max(traced.first, inside); c < traced.end; ++c)
        circle.CellValue(i, c, true);
}

// The mask, with every cell of the computed quarter worked out on its own when `by_cell`.
void BuildMask(double*** rows, double** block, int radius, bool by_cell) {
    if (radius <= 0)
        return;

    const std::int64_t side = 2 * static_cast<std::int64_t>(radius);
    const auto cells = static_cast<std::uint64_t>(side) * static_cast<std::uint64_t>(side);
    auto* values = static_cast<double*>(AllocateArray(cells, sizeof(double)));
    if (!values) {
        std::printf("cannot malloc memory for p_Alpha_circle.");
        return;
    }
    *block = values;

    auto* table =
        static_cast<double**>(AllocateArray(static_cast<std::uint64_t>(side), sizeof(double*)));
    if (!table) {
        // Hand over no half-built mask.
        std::free(values);
        *block = nullptr;
        return;
    }
    for (std::int64_t i = 0; i < side; ++i)
        table[i] = values + (side - 1 - i) * side;
    *rows = table;

    const Circle circle(radius);
    // Only the cells that the circle crosses need their value worked out: the outside cells
    // before them are 0.0 and the inside cells after them 1.0, as CellValue gives them.
    RunScan scan(circle, radius);
    for (std::int64_t i = 0; i < radius; ++i) {
        double* row = table[i];
        if (by_cell) {
            for (std::int64_t c = 0; c < radius; ++c)
                row[c] = circle.CellValue(i, c, IsTraced(i, c));
        } else {
            scan.MoveTo(i);
            std::fill(row, row + scan.crossed(), 0.0);
            WorkOutRow(circle, i, radius, scan.crossed(), scan.inside(),
                       [row](std::int64_t c, double value) { row[c] = value; });
            std::fill(row + scan.inside(), row + radius, 1.0);
        }
        std::reverse_copy(row, row + radius, row + radius);
    }
    // The lower half mirrors the finished upper half.
    for (std::int64_t i = radius; i < side; ++i)
        std::copy_n(table[side - 1 - i], side, table[i]);
}

}  // namespace

void MakeAlphaCircle(double*** rows, double** block, int radius) {
    BuildMask(rows, block, radius, false);
}

void MakeAlphaCirclePlain(double*** rows, double** block, int radius) {
    BuildMask(rows, block, radius, true);
}

void MakeDiscEdge(int radius, DiscEdge* edge) {
    *edge = DiscEdge{};
    if (radius <= 0)
        return;

    // Everything is obtained before the first trace line: the circle crosses at most 2R - 1
    // cells of the quarter (its arc there crosses each of the R - 1 inner grid lines of either
    // direction once).
    const auto rows = static_cast<std::size_t>(radius);
    DiscEdge built;
    built.crossed.resize(rows);
    built.inside.resize(rows);
    built.first.resize(rows);
    built.values.reserve(2 * rows);

    const Circle circle(radius);
    RunScan scan(circle, radius);
    for (std::int64_t i = 0; i < radius; ++i) {
        scan.MoveTo(i);
        built.crossed[i] = static_cast<int>(scan.crossed());
        built.inside[i] = static_cast<int>(scan.inside());
        built.first[i] = built.values.size();
        WorkOutRow(circle, i, radius, scan.crossed(), scan.inside(),
                   [&built](std::int64_t, double value) { built.values.push_back(value); });
    }
    built.radius = radius;
    *edge = std::move(built);
}

void TraceAlphaCircle(int radius) {
    if (radius <= 0)
        return;
    const Circle circle(radius);
    for (std::int64_t i = 0; i < std::min<std::int64_t>(radius, kTracedRows); ++i) {
        const ColumnRange traced = TracedRange(i, radius);
        for (std::int64_t c = traced.first; c < traced.end; ++c)
            circle.CellValue(i, c, true);
    }
}
