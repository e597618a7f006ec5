#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compositor/coverage_mask.h"
#include "tests/address_sanitizer.h"
#include "tests/unit/stdout_capture.h"

namespace {

// One call of MakeAlphaCircle with its trace; frees what it was given.
class Mask {
public:
    explicit Mask(int radius) : radius_(radius) {
        StdoutCapture capture;
        MakeAlphaCircle(&rows_, &block_, radius);
        trace_ = capture.Take();
    }
    ~Mask() {
        std::free(rows_);
        std::free(block_);
    }
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    int side() const { return 2 * radius_; }
    double at(int row, int column) const { return rows_[row][column]; }
    double** rows() const { return rows_; }
    double* block() const { return block_; }
    const std::string& trace() const { return trace_; }

    double Sum() const {
        double sum = 0;
        for (int i = 0; i < side(); ++i)
            for (int c = 0; c < side(); ++c)
                sum += at(i, c);
        return sum;
    }

private:
    int radius_;
    double** rows_ = nullptr;
    double* block_ = nullptr;
    std::string trace_;
};

TEST(MakeAlphaCircle, SmallRadiiToFourDecimals) {
    const std::vector<std::vector<double>> r1 = {{0.5, 0.5}, {0.5, 0.5}};
    const std::vector<std::vector<double>> r2 = {
        {0.2679, 0.8660, 0.8660, 0.2679},
        {0.8660, 1.0000, 1.0000, 0.8660},
        {0.8660, 1.0000, 1.0000, 0.8660},
        {0.2679, 0.8660, 0.8660, 0.2679},
    };
    const std::vector<std::vector<double>> r3 = {
        {0.0279, 0.5322, 0.9142, 0.9142, 0.5322, 0.0279},
        {0.5322, 1.0000, 1.0000, 1.0000, 1.0000, 0.5322},
        {0.9142, 1.0000, 1.0000, 1.0000, 1.0000, 0.9142},
        {0.9142, 1.0000, 1.0000, 1.0000, 1.0000, 0.9142},
        {0.5322, 1.0000, 1.0000, 1.0000, 1.0000, 0.5322},
        {0.0279, 0.5322, 0.9142, 0.9142, 0.5322, 0.0279},
    };
    const std::pair<int, const std::vector<std::vector<double>>*> tables[] = {
        {1, &r1}, {2, &r2}, {3, &r3}};
    for (const auto& [radius, expected] : tables) {
        const Mask mask(radius);
        ASSERT_NE(mask.rows(), nullptr);
        for (int i = 0; i < mask.side(); ++i)
            for (int c = 0; c < mask.side(); ++c)
                EXPECT_NEAR(mask.at(i, c), (*expected)[i][c], 5e-5)
                    << "R " << radius << " row " << i << " column " << c;
    }
}

TEST(MakeAlphaCircle, CornersOnTheCircleDecideExactly) {
    const Mask r4(4);
    for (auto [i, c] : {std::pair{0, 0}, std::pair{0, 7}, std::pair{7, 0}, std::pair{7, 7}})
        EXPECT_EQ(r4.at(i, c), 0.0) << i << "," << c;

    const Mask r5(5);
    EXPECT_EQ(r5.at(0, 1), 0.0);  // nearest corner (2, -1) on the circle
    EXPECT_EQ(r5.at(2, 1), 1.0);  // farthest corner (1, -2) on the circle
    EXPECT_EQ(r5.at(1, 1), 0.5);  // chord from (2, -1) to (1, -2) is the diagonal
}

TEST(MakeAlphaCircle, RowTableEntryIPointsAtBlockRowFromTheBottom) {
    for (int radius : {1, 3, 8}) {
        const Mask mask(radius);
        ASSERT_NE(mask.block(), nullptr);
        ASSERT_NE(mask.rows(), nullptr);
        for (int i = 0; i < mask.side(); ++i)
            EXPECT_EQ(mask.rows()[i], mask.block() + (mask.side() - 1 - i) * mask.side())
                << "R " << radius << " entry " << i;
    }
}

TEST(MakeAlphaCircle, QuartersMirrorBitForBitAndValuesAreFractions) {
    for (int radius = 1; radius <= 40; ++radius) {
        const Mask mask(radius);
        const int last = mask.side() - 1;
        for (int i = 0; i < mask.side(); ++i) {
            for (int c = 0; c < mask.side(); ++c) {
                const double v = mask.at(i, c);
                ASSERT_TRUE(v >= 0.0 && v <= 1.0) << "R " << radius << " " << i << "," << c;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(v),
                          std::bit_cast<std::uint64_t>(mask.at(i, last - c)))
                    << "R " << radius << " " << i << "," << c;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(v),
                          std::bit_cast<std::uint64_t>(mask.at(last - i, c)))
                    << "R " << radius << " " << i << "," << c;
            }
        }
    }
}

// The area of the polygon through every point where the circle of radius R about the centre of
// its bounding square meets a grid line of that square.
double GridPolygonArea(int radius) {
    const double r = radius;
    std::vector<std::pair<double, double>> points;  // relative to the centre
    for (int k = -radius; k <= radius; ++k) {
        const double h = std::sqrt(r * r - static_cast<double>(k) * k);
        points.insert(points.end(), {{k, h}, {k, -h}, {h, k}, {-h, k}});
    }
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return std::atan2(a.second, a.first) < std::atan2(b.second, b.first);
    });
    double twice_area = 0;
    for (std::size_t n = 0; n < points.size(); ++n) {
        const auto& [x0, y0] = points[n];
        const auto& [x1, y1] = points[(n + 1) % points.size()];
        twice_area += x0 * y1 - x1 * y0;
    }
    return twice_area / 2;
}

TEST(MakeAlphaCircle, SumIsTheAreaOfTheInscribedGridPolygon) {
    // The polygon itself, against known areas (R = 2: the regular dodecagon).
    EXPECT_NEAR(GridPolygonArea(1), 2.0, 1e-12);
    EXPECT_NEAR(GridPolygonArea(2), 12.0, 1e-12);
    EXPECT_NEAR(GridPolygonArea(3), 27.6831, 5e-5);

    for (int radius : {1, 2, 3, 4, 5, 7, 12, 16, 17, 25, 40, 64}) {
        const Mask mask(radius);
        EXPECT_NEAR(mask.Sum(), GridPolygonArea(radius), 1e-9) << "R " << radius;
    }
}

// The trace split into its cells; each cell's lines end with an empty line.
struct TracedCell {
    int row, column;
    std::string text;
};

std::vector<TracedCell> SplitTrace(const std::string& trace) {
    std::vector<TracedCell> cells;
    std::size_t start = 0;
    while (start < trace.size()) {
        const std::size_t end = trace.find("\n\n", start);
        EXPECT_NE(end, std::string::npos) << "unterminated cell: " << trace.substr(start);
        if (end == std::string::npos)
            break;
        TracedCell cell{-1, -1, trace.substr(start, end + 2 - start)};
        EXPECT_EQ(std::sscanf(cell.text.c_str(), "row n:%d,m:%d,\n", &cell.row, &cell.column), 2)
            << cell.text;
        cells.push_back(cell);
        start = end + 2;
    }
    return cells;
}

// The fixed set of traced cells in visiting order, cut to the computed quarter of radius R.
std::vector<std::pair<int, int>> ListedCells(int radius) {
    const struct {
        int first_row, last_row, first_column, last_column;
    } table[] = {
        {0, 0, 9, 15}, {1, 1, 8, 10}, {2, 2, 6, 8}, {3, 3, 5, 6},   {4, 4, 4, 5},
        {5, 5, 3, 4},  {6, 6, 2, 3},  {7, 9, 1, 2}, {10, 12, 0, 1}, {13, 16, 0, 0},
    };
    std::vector<std::pair<int, int>> cells;
    for (const auto& t : table)
        for (int i = t.first_row; i <= t.last_row; ++i)
            for (int c = t.first_column; c <= t.last_column; ++c)
                if (i < radius && c < radius)
                    cells.emplace_back(i, c);
    return cells;
}

std::string Format(const char* format, double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

TEST(MakeAlphaCircle, TracesTheListedCellsOfTheComputedQuarter) {
    for (int radius = 1; radius <= 4; ++radius)
        EXPECT_EQ(Mask(radius).trace(), "") << "R " << radius;
    EXPECT_EQ(Mask(5).trace(), "row n:4,m:4,\ninside.\n\n");
    EXPECT_EQ(ListedCells(16).size(), 36u);
    EXPECT_EQ(ListedCells(17).size(), 37u);

    for (int radius : {5, 9, 16, 17, 18, 40}) {
        SCOPED_TRACE(testing::Message() << "R " << radius);
        const Mask mask(radius);
        const std::vector<TracedCell> cells = SplitTrace(mask.trace());
        std::vector<std::pair<int, int>> traced;
        for (const TracedCell& cell : cells) {
            traced.emplace_back(cell.row, cell.column);
            // Each cell's lines agree with the value stored for it.
            const double v = mask.at(cell.row, cell.column);
            const std::string head =
                "row n:" + std::to_string(cell.row) + ",m:" + std::to_string(cell.column) + ",\n";
            if (v == 0.0) {
                EXPECT_EQ(cell.text, head + "outside.\n\n");
            } else if (v == 1.0) {
                EXPECT_EQ(cell.text, head + "inside.\n\n");
            } else {
                const std::string tail = Format("area:%f,percent:%f,\n\n", v, v);
                ASSERT_GT(cell.text.size(), tail.size());
                EXPECT_EQ(cell.text.substr(cell.text.size() - tail.size()), tail) << cell.text;
            }
        }
        EXPECT_EQ(traced, ListedCells(radius));
    }
}

std::string TracedCellText(int radius, int row, int column) {
    for (const TracedCell& cell : SplitTrace(Mask(radius).trace()))
        if (cell.row == row && cell.column == column)
            return cell.text;
    return "(not traced)";
}

TEST(MakeAlphaCircle, TracedCrossingsAndValues) {
    // Upper-right and lower-left corners outside: the triangle in the lower-right corner.
    EXPECT_EQ(TracedCellText(17, 0, 11),
              "row n:0,m:11,\n"
              "point1_x:12.000000,point1_y:-0.751923,\n"
              "point3_x:11.255437,point3_y:-1.000000,\n"
              "area:0.092354,percent:0.092354,\n\n");
    // Upper-right corner (16, 0) on the circle counts as inside.
    EXPECT_EQ(TracedCellText(16, 0, 15),
              "row n:0,m:15,\n"
              "point1_x:16.000000,point1_y:0.000000,\n"
              "point2_x:15.000000,point2_y:-0.031281,\n"
              "area:0.984360,percent:0.984360,\n\n");
}

// Outside the traced rows only the cells that the circle crosses are worked out; the mask, bit
// for bit, and the trace must be those of working out every cell, for every small radius and for
// large ones.
TEST(MakeAlphaCircle, GivesThePlainFormsMaskAndTrace) {
    std::vector<int> radii;
    for (int r = 1; r <= 120; ++r)
        radii.push_back(r);
    for (const int r : {255, 256, 257, 511, 700})
        radii.push_back(r);
    for (const int radius : radii) {
        const Mask mask(radius);
        double** rows = nullptr;
        double* block = nullptr;
        StdoutCapture capture;
        MakeAlphaCirclePlain(&rows, &block, radius);
        const std::string trace = capture.Take();
        ASSERT_NE(rows, nullptr);
        const std::size_t side = 2 * static_cast<std::size_t>(radius);
        bool same = true;
        for (std::size_t i = 0; i < side && same; ++i)
            same = std::memcmp(rows[i], mask.rows()[i], side * sizeof(double)) == 0;
        std::free(rows);
        std::free(block);
        ASSERT_TRUE(same) << "radius " << radius;
        ASSERT_EQ(trace, mask.trace()) << "radius " << radius;
    }
}

TEST(MakeAlphaCircle, NonPositiveRadiusGivesNoMask) {
    for (int radius : {0, -1, INT_MIN}) {
        const Mask mask(radius);
        EXPECT_EQ(mask.rows(), nullptr) << radius;
        EXPECT_EQ(mask.block(), nullptr) << radius;
        EXPECT_EQ(mask.trace(), "") << radius;
    }
}

TEST(MakeAlphaCircle, BlockThatCannotBeAllocatedLeavesTheOutputsUntouched) {
    std::vector<int> radii = {1 << 30, INT_MAX};  // 4R^2 doubles exceed a size_t
    // 2^59 bytes: a size_t, but more than any address space, so malloc itself fails. Under
    // AddressSanitizer such a request aborts instead of returning null: only the plain build
    // tries it.
    if (!kAddressSanitizer)
        radii.push_back(1 << 27);
    for (int radius : radii) {
        double sentinel_value = 0;
        double* sentinel_row = &sentinel_value;
        double** rows = &sentinel_row;
        double* block = &sentinel_value;
        StdoutCapture capture;
        MakeAlphaCircle(&rows, &block, radius);
        EXPECT_EQ(capture.Take(), "cannot malloc memory for p_Alpha_circle.") << radius;
        EXPECT_EQ(rows, &sentinel_row) << radius;
        EXPECT_EQ(block, &sentinel_value) << radius;
    }
}

// The mask cell (row, column) that the edge describes, through its mirrors and runs.
double EdgeCell(const DiscEdge& edge, int row, int column) {
    const int side = 2 * edge.radius;
    const int i = row < edge.radius ? row : side - 1 - row;
    const int c = column < edge.radius ? column : side - 1 - column;
    if (c < edge.crossed[i])
        return 0.0;
    if (c >= edge.inside[i])
        return 1.0;
    return edge.values[edge.first[i] + (c - edge.crossed[i])];
}

// The edge must describe the plain form's whole mask, bit for bit, with the same trace, and hold
// only the cells the circle crosses: runs that follow each other in values, fewer than 2R in all.
TEST(MakeDiscEdge, DescribesThePlainFormsMaskWithItsTrace) {
    std::vector<int> radii;
    for (int r = 1; r <= 40; ++r)
        radii.push_back(r);
    for (const int r : {100, 257, 1000, 4096})
        radii.push_back(r);
    for (const int radius : radii) {
        SCOPED_TRACE(testing::Message() << "R " << radius);
        DiscEdge edge;
        StdoutCapture capture;
        MakeDiscEdge(radius, &edge);
        const std::string edge_trace = capture.Take();
        double** rows = nullptr;
        double* block = nullptr;
        MakeAlphaCirclePlain(&rows, &block, radius);
        const std::string plain_trace = capture.Take();
        ASSERT_NE(rows, nullptr);
        const std::unique_ptr<double*, decltype(&std::free)> own_rows(rows, &std::free);
        const std::unique_ptr<double, decltype(&std::free)> own_block(block, &std::free);

        EXPECT_EQ(edge_trace, plain_trace);
        ASSERT_EQ(edge.radius, radius);
        const auto quarter = static_cast<std::size_t>(radius);
        ASSERT_EQ(edge.crossed.size(), quarter);
        ASSERT_EQ(edge.inside.size(), quarter);
        ASSERT_EQ(edge.first.size(), quarter);
        std::size_t next = 0;
        for (std::size_t i = 0; i < quarter; ++i) {
            ASSERT_TRUE(0 <= edge.crossed[i] && edge.crossed[i] <= edge.inside[i] &&
                        edge.inside[i] <= radius)
                << "row " << i;
            ASSERT_EQ(edge.first[i], next) << "row " << i;
            next += edge.inside[i] - edge.crossed[i];
        }
        ASSERT_EQ(edge.values.size(), next);
        EXPECT_LT(edge.values.size(), 2 * quarter);

        for (int row = 0; row < 2 * radius; ++row) {
            for (int column = 0; column < 2 * radius; ++column) {
                const double expected = rows[row][column];
                const double got = EdgeCell(edge, row, column);
                if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected))
                    FAIL() << "cell " << row << "," << column << ": " << got << " for " << expected;
            }
        }
        // Every stored value is a crossed cell's: neither 0.0 nor 1.0.
        for (const double v : edge.values)
            ASSERT_TRUE(v > 0.0 && v < 1.0) << v;
    }
}

TEST(MakeDiscEdge, NonPositiveRadiusGivesAnEmptyEdgeAndNoTrace) {
    for (const int radius : {0, -1, INT_MIN}) {
        DiscEdge edge;
        MakeDiscEdge(40, &edge);  // a former edge is replaced, not kept
        StdoutCapture capture;
        MakeDiscEdge(radius, &edge);
        EXPECT_EQ(capture.Take(), "") << radius;
        EXPECT_EQ(edge.radius, 0) << radius;
        EXPECT_TRUE(edge.crossed.empty() && edge.inside.empty() && edge.first.empty() &&
                    edge.values.empty())
            << radius;
    }
}

// Building nothing, the trace is the one that building the mask writes, for radii with no traced
// cell, some, all of them, and beyond.
TEST(TraceAlphaCircle, WritesMakeAlphaCirclesTrace) {
    std::vector<int> radii = {0, -3};
    for (int r = 1; r <= 40; ++r)
        radii.push_back(r);
    radii.push_back(1000);
    for (const int radius : radii) {
        StdoutCapture capture;
        TraceAlphaCircle(radius);
        EXPECT_EQ(capture.Take(), Mask(radius).trace()) << "R " << radius;
    }
}

}  // namespace
