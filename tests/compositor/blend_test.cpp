#include <gtest/gtest.h>

#include <vector>

#include "compositor/blend.h"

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

// The pass fills and blends a row at a time; the plane and the composite must come out as from
// the two steps in turn, over rows in and out of the square.
TEST(SpreadAndBlend, EndsAsSpreadAlphaThenBlend) {
    const int width = 11, height = 9, left = 2, top = 3, radius = 3;
    const std::size_t row_bytes = 3 * width;
    std::vector<unsigned char> picture(row_bytes * height), window(row_bytes * height);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<unsigned char>(i * 37);
        window[i] = static_cast<unsigned char>(i * 11 + 5);
    }
    std::vector<double> mask(36);
    std::vector<double*> mask_rows;
    for (int i = 0; i < 6; ++i) {
        for (int c = 0; c < 6; ++c)
            mask[i * 6 + c] = (i * 6 + c + 1) / 37.0;
        mask_rows.push_back(mask.data() + i * 6);
    }
    struct Run {
        std::vector<unsigned char> out;
        std::vector<double> plane;
    };
    auto run = [&](bool together) {
        Run r{std::vector<unsigned char>(row_bytes * height), std::vector<double>(width * height)};
        std::vector<unsigned char*> o(height), p(height), w(height);
        std::vector<double*> a(height);
        BuildPixelRowTable(o.data(), r.out.data(), width, height);
        BuildPixelRowTable(p.data(), picture.data(), width, height);
        BuildPixelRowTable(w.data(), window.data(), width, height);
        BuildAlphaRowTable(a.data(), r.plane.data(), width, height);
        if (together) {
            SpreadAndBlend(o.data(), p.data(), w.data(), a.data(), width, height, left, top, radius,
                           mask_rows.data());
        } else {
            SpreadAlpha(a.data(), width, height, left, top, radius, mask_rows.data());
            Blend(o.data(), p.data(), w.data(), a.data(), width, height);
        }
        return r;
    };
    const Run apart = run(false);
    const Run together = run(true);
    EXPECT_EQ(together.plane, apart.plane);
    EXPECT_EQ(together.out, apart.out);
    EXPECT_NE(apart.out, window);  // the square's weights changed something
}

}  // namespace
