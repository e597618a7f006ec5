#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "compositor/blend.h"
#include "compositor/coverage_mask.h"
#include "tests/unit/stdout_capture.h"

namespace {

struct ByteCase {
    unsigned char background;
    unsigned char picture;
    double weight;
    unsigned char expected;
};

// The last two show the order of evaluation: rounded that way, the sum falls just short of the
// exact weighted mean (5 and 23), and truncation drops it a whole step.
TEST(BlendByte, TruncatesTheWeightedSum) {
    const ByteCase cases[] = {
        {200, 17, 0.0, 200}, {3, 250, 1.0, 250},   {0, 255, 0.5, 127}, {255, 0, 0.5, 127},
        {10, 20, 0.25, 12},  {255, 255, 0.3, 255}, {1, 0, 0.999, 0},   {254, 255, 0.001, 254},
        {5, 5, 0.06, 4},     {5, 30, 0.72, 22},
    };
    for (const ByteCase& c : cases) {
        EXPECT_EQ(BlendByte(c.background, c.picture, c.weight), c.expected)
            << int{c.background} << " under " << int{c.picture} << " at " << c.weight;
    }
}

TEST(BlendByte, WeightZeroKeepsTheBackgroundAndOneGivesThePicture) {
    for (int b = 0; b < 256; ++b) {
        for (int p = 0; p < 256; ++p) {
            const auto bb = static_cast<unsigned char>(b);
            const auto pp = static_cast<unsigned char>(p);
            ASSERT_EQ(BlendByte(bb, pp, 0.0), bb);
            ASSERT_EQ(BlendByte(bb, pp, 1.0), pp);
        }
    }
}

// The blend works in chunks of pixels; rows wider than a chunk and of odd widths must come out
// as the byte-by-byte formula, each pixel's three bytes with that pixel's weight.
TEST(Blend, EveryByteOfEveryRowFollowsTheFormula) {
    for (const int width : {1, 7, 256, 300, 513}) {
        const int height = 3;
        const std::size_t row_bytes = 3 * static_cast<std::size_t>(width);
        std::vector<unsigned char> picture(row_bytes * height), window(row_bytes * height);
        std::vector<unsigned char> out(row_bytes * height, 0xA5);
        std::vector<double> alpha(static_cast<std::size_t>(width) * height);
        unsigned seed = 7;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
        for (auto& b : picture)
            b = static_cast<unsigned char>(next());
        for (auto& b : window)
            b = static_cast<unsigned char>(next());
        for (auto& a : alpha)
            a = (next() % 1001) / 1000.0;

        // Rows in a scrambled order, to show that each row goes through its own table entries.
        std::vector<unsigned char*> out_rows, picture_rows, window_rows;
        std::vector<double*> alpha_rows;
        for (const int r : {2, 0, 1}) {
            out_rows.push_back(out.data() + r * row_bytes);
            picture_rows.push_back(picture.data() + r * row_bytes);
            window_rows.push_back(window.data() + r * row_bytes);
            alpha_rows.push_back(alpha.data() + static_cast<std::size_t>(r) * width);
        }
        Blend(out_rows.data(), picture_rows.data(), window_rows.data(), alpha_rows.data(), width,
              height);

        for (int r = 0; r < height; ++r) {
            for (int l = 0; l < width; ++l) {
                const double a = alpha[static_cast<std::size_t>(r) * width + l];
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = r * row_bytes + 3 * l + c;
                    const double keep = 1 - a;
                    const auto expected =
                        static_cast<unsigned char>(window[i] * keep + picture[i] * a);
                    ASSERT_EQ(out[i], expected)
                        << "width " << width << " row " << r << " pixel " << l << " byte " << c;
                }
            }
        }
    }
}

TEST(SpreadAlpha, PutsTheMaskInItsSquareAndZeroElsewhere) {
    const int width = 9, height = 7, left = 3, top = 2, radius = 2;
    std::vector<double> mask(16);
    std::vector<double*> mask_rows;
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 4; ++c)
            mask[i * 4 + c] = 0.01 * (10 * i + c + 1);
        mask_rows.push_back(mask.data() + i * 4);
    }
    std::vector<double> plane(width * height, -1.0);
    std::vector<double*> rows;
    for (int k = 0; k < height; ++k)
        rows.push_back(plane.data() + (height - 1 - k) * width);

    SpreadAlpha(rows.data(), width, height, left, top, radius, mask_rows.data());

    for (int k = 0; k < height; ++k) {
        for (int l = 0; l < width; ++l) {
            const bool inside = k >= top && k < top + 4 && l >= left && l < left + 4;
            const double expected = inside ? mask[(k - top) * 4 + (l - left)] : 0.0;
            EXPECT_EQ(rows[k][l], expected) << "row " << k << " column " << l;
        }
    }
}

// A square that reaches past the plane is cut to the plane: nothing is written outside it and
// only mask cells over the plane are read.
TEST(SpreadAlpha, CutsASquareThatReachesPastThePlane) {
    const int width = 4, height = 3, radius = 2;
    std::vector<double> mask(16);
    std::vector<double*> mask_rows;
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 4; ++c)
            mask[i * 4 + c] = 10 * i + c;
        mask_rows.push_back(mask.data() + i * 4);
    }
    std::vector<double> plane(width * height, -1.0);
    std::vector<double*> rows;
    for (int k = 0; k < height; ++k)
        rows.push_back(plane.data() + k * width);

    SpreadAlpha(rows.data(), width, height, 2, 1, radius, mask_rows.data());

    const double expected[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 10, 11}};
    for (int k = 0; k < height; ++k) {
        for (int l = 0; l < width; ++l)
            EXPECT_EQ(rows[k][l], expected[k][l]) << "row " << k << " column " << l;
    }
}

// Rows of a picture, a window and a composite at the given byte offset from an aligned block, in
// a scrambled order (taken from either end in turn, each block row once, so that a blend in place
// meets every row once), with guard bytes around each block.
struct Rows {
    static constexpr unsigned char kGuard = 0xA5;
    Rows(int width, int height, int offset)
        : row_bytes(3 * static_cast<std::size_t>(width)),
          bytes(offset + row_bytes * height + 16, kGuard),
          at(bytes.data() + offset) {
        for (int k = 0; k < height; ++k) {
            const int row = k % 2 == 0 ? k / 2 : height - 1 - k / 2;
            table.push_back(at + row_bytes * static_cast<std::size_t>(row));
        }
    }
    bool GuardsHold(int height) const {
        const std::size_t offset = at - bytes.data();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool inside = i >= offset && i < offset + row_bytes * height;
            if (!inside && bytes[i] != kGuard)
                return false;
        }
        return true;
    }
    std::size_t row_bytes;
    std::vector<unsigned char> bytes;
    unsigned char* at;
    std::vector<unsigned char*> table;
};

// A 2R x 2R mask in runs of 0.0, 1.0 and other weights of up to `longest` weights, as the disc's
// edge gives them, with a -0.0 now and then (equal to 0.0) and weights a hair from 0 and 1.
std::vector<double> RunsMask(int radius, unsigned seed, unsigned longest) {
    const std::size_t side = 2 * static_cast<std::size_t>(radius);
    std::vector<double> mask(side * side);
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (std::size_t i = 0; i < mask.size();) {
        const unsigned kind = next() % 4;
        for (std::size_t run = 1 + next() % longest; run > 0 && i < mask.size(); --run, ++i) {
            const unsigned pick = next() % 16;
            mask[i] = kind == 0   ? (pick == 0 ? -0.0 : 0.0)
                      : kind == 1 ? 1.0
                      : pick == 0 ? 1e-12
                      : pick == 1 ? 1 - 1e-12
                                  : (next() % 1001) / 1000.0;
        }
    }
    return mask;
}

// BlendThroughMask against the plain path, SpreadAlpha then Blend, over widths that are no
// multiple of 4, 8 or 16, odd heights, radii from 1 up, squares cut by every edge, rows that start
// at any byte offset, and masks of MakeAlphaCircle as well as masks of mixed runs.
TEST(BlendThroughMask, GivesTheBytesOfSpreadAlphaThenBlend) {
    struct Shape {
        int width, height, left, top, radius;
    };
    std::vector<Shape> shapes;
    for (const int width : {1, 2, 3, 5, 7, 13, 17, 31, 33, 65, 127, 257, 300})
        for (const int height : {1, 3, 7, 33})
            for (const int radius : {1, 2, 3, 5, 8, 17, 40})
                for (const int left : {-2 * radius - 1, -radius, 0, 1, width / 3, width - radius})
                    shapes.push_back({width, height, left, (height - 2 * radius) / 2, radius});
    // Squares above, below and astride the plane's first and last rows.
    for (const int top : {-20, -5, -1, 0, 2, 6, 9, 40})
        shapes.push_back({23, 9, 3, top, 5});
    // Pictures large enough to be blended on several cores.
    shapes.push_back({1001, 301, 350, -20, 160});
    shapes.push_back({999, 333, -100, 0, 200});

    StdoutCapture capture;  // MakeAlphaCircle traces some cells
    unsigned seed = 11;
    int offset = 0;
    for (const Shape& s : shapes) {
        const std::size_t side = 2 * static_cast<std::size_t>(s.radius);
        double** circle_rows = nullptr;
        double* circle = nullptr;
        MakeAlphaCircle(&circle_rows, &circle, s.radius);
        ASSERT_NE(circle_rows, nullptr);
        // Short runs, and runs long enough to span whole blocks of weights.
        std::vector<double> short_runs = RunsMask(s.radius, seed++, 9);
        std::vector<double> long_runs = RunsMask(s.radius, seed++, 90);
        std::vector<double*> short_rows(side), long_rows(side);
        for (std::size_t i = 0; i < side; ++i) {
            short_rows[i] = short_runs.data() + i * side;
            long_rows[i] = long_runs.data() + i * side;
        }

        for (double* const* mask_rows : {static_cast<double* const*>(circle_rows),
                                         static_cast<double* const*>(short_rows.data()),
                                         static_cast<double* const*>(long_rows.data())}) {
            offset = (offset + 1) % 4;
            Rows picture(s.width, s.height, offset), window(s.width, s.height, 3 - offset);
            for (std::size_t i = 0; i < picture.row_bytes * s.height; ++i) {
                picture.at[i] = static_cast<unsigned char>(i * 37 + seed);
                window.at[i] = static_cast<unsigned char>(i * 11 + 5 * seed);
            }
            Rows plain(s.width, s.height, (offset + 1) % 4), fast(s.width, s.height, offset);
            std::vector<double> plane(static_cast<std::size_t>(s.width) * s.height, -1.0);
            std::vector<double*> alpha(s.height);
            BuildAlphaRowTable(alpha.data(), plane.data(), s.width, s.height);
            SpreadAlpha(alpha.data(), s.width, s.height, s.left, s.top, s.radius, mask_rows);
            Blend(plain.table.data(), picture.table.data(), window.table.data(), alpha.data(),
                  s.width, s.height);
            BlendThroughMask(fast.table.data(), picture.table.data(), window.table.data(), s.width,
                             s.height, s.left, s.top, s.radius, mask_rows);

            for (int k = 0; k < s.height; ++k) {
                ASSERT_EQ(0, std::memcmp(fast.table[k], plain.table[k], fast.row_bytes))
                    << "width " << s.width << " height " << s.height << " square at (" << s.left
                    << ", " << s.top << ") radius " << s.radius << ", row " << k;
            }
            ASSERT_TRUE(fast.GuardsHold(s.height)) << "wrote outside the composite";
        }
        std::free(circle_rows);
        std::free(circle);
    }
}

// BlendThroughEdge against the plain path, SpreadAlpha of the plain form's mask then Blend, into a
// composite of its own and in place over a copy of the window: discs filling the picture, touching
// each of its edges, cut by them or off the plane, radius 1 up, odd widths and row offsets, and
// pictures large enough to be blended on several cores.
TEST(BlendThroughEdge, GivesTheBytesOfSpreadAlphaThenBlend) {
    struct Shape {
        int width, height, left, top, radius;
    };
    std::vector<Shape> shapes = {
        {2, 2, 0, 0, 1},          {8, 8, 0, 0, 4},
        {34, 34, 0, 0, 17},  // filling
        {80, 80, 0, 0, 40},       {81, 80, 0, 0, 40},
        {80, 81, 1, 1, 40},       {30, 20, 0, 3, 7},
        {30, 20, 16, 3, 7},       {30, 20, 5, 0, 7},  // touching an edge
        {30, 20, 5, 6, 7},        {30, 20, 16, 6, 7},
        {1, 1, 0, 0, 1},  // or two
        {5, 3, -1, -1, 1},        {5, 3, 4, 2, 1},
        {5, 3, 5, 0, 1},  // radius 1 cut
        {23, 9, -30, 0, 5},       {23, 9, 40, 0, 5},
        {23, 9, 3, -20, 5},  // off the plane
        {23, 9, 3, 9, 5},         {23, 9, -7, -3, 9},
        {23, 9, 12, 1, 9},  // cut by two edges
        {7, 40, -10, -20, 33},    {300, 17, -60, -60, 70},
        {33, 7, 1, -2, 2},        {1001, 301, 350, -20, 160},
        {999, 333, -100, 0, 200}, {640, 640, 0, 0, 320},
    };
    for (const int radius : {1, 2, 3, 5, 8, 16, 17, 18, 40})
        for (const int left : {-radius, 0, 3})
            shapes.push_back({2 * radius + 5, 2 * radius + 1, left, (1 - radius) / 2, radius});

    unsigned seed = 3;
    int offset = 0;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message()
                     << "width " << s.width << " height " << s.height << " square at (" << s.left
                     << ", " << s.top << ") radius " << s.radius);
        double** mask_rows = nullptr;
        double* mask = nullptr;
        DiscEdge edge;
        {
            const StdoutCapture capture;  // the mask and the edge trace some cells
            MakeAlphaCirclePlain(&mask_rows, &mask, s.radius);
            MakeDiscEdge(s.radius, &edge);
        }
        ASSERT_NE(mask_rows, nullptr);

        ++seed;
        offset = (offset + 1) % 4;
        Rows picture(s.width, s.height, offset), window(s.width, s.height, 3 - offset);
        for (std::size_t i = 0; i < picture.row_bytes * s.height; ++i) {
            picture.at[i] = static_cast<unsigned char>(i * 37 + seed);
            window.at[i] = static_cast<unsigned char>(i * 11 + 5 * seed);
        }
        Rows plain(s.width, s.height, 0), fast(s.width, s.height, (offset + 2) % 4);
        Rows in_place(s.width, s.height, offset);
        std::memcpy(in_place.at, window.at, window.row_bytes * s.height);
        std::vector<double> plane(static_cast<std::size_t>(s.width) * s.height, -1.0);
        std::vector<double*> alpha(s.height);
        BuildAlphaRowTable(alpha.data(), plane.data(), s.width, s.height);
        SpreadAlpha(alpha.data(), s.width, s.height, s.left, s.top, s.radius, mask_rows);
        Blend(plain.table.data(), picture.table.data(), window.table.data(), alpha.data(), s.width,
              s.height);
        std::free(mask_rows);
        std::free(mask);

        BlendThroughEdge(fast.table.data(), picture.table.data(), window.table.data(), s.width,
                         s.height, s.left, s.top, edge);
        BlendThroughEdge(in_place.table.data(), picture.table.data(), in_place.table.data(),
                         s.width, s.height, s.left, s.top, edge);
        for (int k = 0; k < s.height; ++k) {
            ASSERT_EQ(0, std::memcmp(fast.table[k], plain.table[k], fast.row_bytes)) << "row " << k;
            ASSERT_EQ(0, std::memcmp(in_place.table[k], plain.table[k], fast.row_bytes))
                << "in place, row " << k;
        }
        ASSERT_TRUE(fast.GuardsHold(s.height)) << "wrote outside the composite";
        ASSERT_TRUE(in_place.GuardsHold(s.height)) << "wrote outside the window";
    }
}

// An empty edge leaves nothing to blend: the composite is the window.
TEST(BlendThroughEdge, EmptyEdgeGivesTheWindow) {
    const int width = 5, height = 3;
    Rows picture(width, height, 1), window(width, height, 2), out(width, height, 3);
    for (std::size_t i = 0; i < window.row_bytes * height; ++i) {
        picture.at[i] = static_cast<unsigned char>(200 + i);
        window.at[i] = static_cast<unsigned char>(i);
    }
    BlendThroughEdge(out.table.data(), picture.table.data(), window.table.data(), width, height, 0,
                     0, DiscEdge{});
    for (int k = 0; k < height; ++k)
        EXPECT_EQ(0, std::memcmp(out.table[k], window.table[k], out.row_bytes)) << "row " << k;
}

}  // namespace
