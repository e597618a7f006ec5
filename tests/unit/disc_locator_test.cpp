#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "compositor/disc_locator.h"
#include "tests/unit/message_box_recorder.h"

namespace {

// No case expects this as a coordinate or radius, so an output that still holds it after the call
// was not written.
constexpr int kUntouched = -7;

// Members stand in the order of a pixel's bytes in memory, so {0x00, 0xFF, 0xFE} differs from the
// key colour in its red byte alone.
struct Bgr {
    unsigned char blue, green, red;
};
constexpr Bgr kRed{0x00, 0x00, 0xFF};

// A picture in the key colour, stored bottom-up like a BMP, reached through a row table whose
// entry 0 is the top row.
class Picture {
public:
    Picture(int width, int height)
        : width_(std::max(width, 0)),
          pixels_(static_cast<std::size_t>(width_) * std::max(height, 0) * 3) {
        // The key colour is 00 FF FF in blue, green, red order.
        for (std::size_t p = 0; p < pixels_.size(); p += 3) {
            pixels_[p] = 0x00;
            pixels_[p + 1] = 0xFF;
            pixels_[p + 2] = 0xFF;
        }
        // Rows follow each other without padding. With width 4 and height 12, entry 0 starts at
        // byte 11 * 4 * 3 = 132 and entry 11 at byte 0.
        for (int row = 0; row < height; ++row)
            rows_.push_back(pixels_.data() +
                            static_cast<std::size_t>(height - 1 - row) * width_ * 3);
    }

    // Column and row must lie inside the picture; neither is checked here.
    void Paint(int column, int row, Bgr colour) {
        unsigned char* p = rows_[row] + static_cast<std::size_t>(column) * 3;
        p[0] = colour.blue;
        p[1] = colour.green;
        p[2] = colour.red;
    }

    void PaintRect(int column, int row, int width, int height, Bgr colour) {
        for (int r = row; r < row + height; ++r)
            for (int c = column; c < column + width; ++c)
                Paint(c, r, colour);
    }

    // A height of zero or less leaves no rows, so FindCircle then receives a null table.
    unsigned char** rows() { return rows_.empty() ? nullptr : rows_.data(); }

private:
    // Declared before pixels_, whose initialiser reads the clamped width.
    int width_;
    std::vector<unsigned char> pixels_;
    // These point into pixels_, which must therefore keep its size once the table is built.
    std::vector<unsigned char*> rows_;
};

struct Located {
    bool found = false;
    int left = kUntouched, top = kUntouched, radius = kUntouched;
    std::vector<std::string> messages;
};

// The sizes are passed apart from the picture, which clamps negative ones, so FindCircle sees them
// as the case gives them. The recorder must exist before the call.
Located Locate(Picture& picture, int width, int height) {
    Located out;
    MessageBoxRecorder boxes;
    out.found = FindCircle(&out.left, &out.top, &out.radius, width, height, picture.rows());
    out.messages = boxes.texts();
    return out;
}

struct Rect {
    int column, row, width, height;
};

// The outcome of one call: a message and untouched outputs, or the square and no message.
struct Expected {
    // Null stands for success.
    const char* message;
    int left, top, radius;
};

constexpr Expected Fails(const char* message) {
    return {message, kUntouched, kUntouched, kUntouched};
}
constexpr Expected Square(int left, int top, int radius) {
    return {nullptr, left, top, radius};
}

constexpr const char* kNoTop = "can't find top";
constexpr const char* kOddHeight = "height value is not an even number";
constexpr const char* kOddWidth = "width value is not an even number";
constexpr const char* kNotSquare = "width is not equal to height";

TEST(FindCircle, CaseTable) {
    const struct {
        const char* name;
        int width, height;
        std::vector<Rect> disc;
        Bgr colour;
        Expected expected;
    } cases[] = {
        {"all key colour", 6, 5, {}, kRed, Fails(kNoTop)},
        {"width 0", 0, 4, {}, kRed, Fails(kNoTop)},
        {"height 0", 4, 0, {}, kRed, Fails(kNoTop)},
        {"negative width", -2, 3, {}, kRed, Fails(kNoTop)},
        {"negative height", 3, -1, {}, kRed, Fails(kNoTop)},
        {"single pixel", 7, 7, {{3, 3, 1, 1}}, kRed, Fails(kOddHeight)},
        {"one row, row 0", 7, 7, {{1, 0, 4, 1}}, kRed, Fails(kOddHeight)},
        {"one row, last row", 7, 7, {{1, 6, 4, 1}}, kRed, Fails(kOddHeight)},
        {"2x2 at column 5 row 7", 10, 12, {{5, 7, 2, 2}}, kRed, Square(5, 7, 1)},
        {"4 wide 2 high", 8, 8, {{1, 1, 4, 2}}, kRed, Fails(kNotSquare)},
        {"2 wide 4 high", 8, 8, {{1, 1, 2, 4}}, kRed, Fails(kNotSquare)},
        {"3 wide 2 high", 8, 8, {{1, 1, 3, 2}}, kRed, Fails(kOddWidth)},
        {"3 wide 4 high: width checked before squareness",
         8,
         8,
         {{1, 1, 3, 4}},
         kRed,
         Fails(kOddWidth)},
        {"3x3: height checked first", 8, 8, {{2, 2, 3, 3}}, kRed, Fails(kOddHeight)},
        {"4 wide 3 high: height checked first", 8, 8, {{1, 1, 4, 3}}, kRed, Fails(kOddHeight)},
        {"red byte off by one (00 FF FE)",
         4,
         4,
         {{0, 0, 2, 2}},
         {0x00, 0xFF, 0xFE},
         Square(0, 0, 1)},
        {"green byte off by one", 4, 4, {{2, 2, 2, 2}}, {0x00, 0xFE, 0xFF}, Square(2, 2, 1)},
        {"blue byte off by one", 4, 4, {{1, 0, 2, 2}}, {0x01, 0xFF, 0xFF}, Square(1, 0, 1)},
        {"two spots span a square", 9, 9, {{2, 3, 1, 1}, {5, 6, 1, 1}}, kRed, Square(2, 3, 2)},
        {"opposite corners of the picture",
         6,
         6,
         {{0, 5, 1, 1}, {5, 0, 1, 1}},
         kRed,
         Square(0, 0, 3)},
        {"square in the bottom-right corner", 8, 6, {{4, 2, 4, 4}}, kRed, Square(4, 2, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(c.width, c.height);
        for (const Rect& r : c.disc)
            picture.PaintRect(r.column, r.row, r.width, r.height, c.colour);

        const Located got = Locate(picture, c.width, c.height);
        const Expected& want = c.expected;
        EXPECT_EQ(got.found, want.message == nullptr);
        EXPECT_EQ(got.messages, want.message ? std::vector<std::string>{want.message}
                                             : std::vector<std::string>{});
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.radius, want.radius);

        // The form that hands its message back finds the same and shows no box.
        Located handed;
        const char* message = "not set";
        {
            MessageBoxRecorder boxes;
            handed.found = FindCircle(&handed.left, &handed.top, &handed.radius, c.width, c.height,
                                      picture.rows(), &message);
            EXPECT_TRUE(boxes.texts().empty());
        }
        EXPECT_EQ(handed.found, got.found);
        EXPECT_EQ(message ? std::string(message) : std::string(),
                  want.message ? std::string(want.message) : std::string());
        EXPECT_EQ(handed.left, want.left);
        EXPECT_EQ(handed.top, want.top);
        EXPECT_EQ(handed.radius, want.radius);
    }
}

// A disc drawn as the pixels whose centres lie within R of its centre fills a square of side 2R.
TEST(FindCircle, FilledDiscGivesItsBoundingSquare) {
    // The largest disc, side 26, just fits at (3,2), since 2 + 26 = 28; a larger radius would
    // paint outside the picture.
    constexpr int kWidth = 31, kHeight = 28;
    for (int radius : {1, 2, 5, 13}) {
        const int side = 2 * radius;
        for (auto [left, top] :
             {std::pair{0, 0}, std::pair{3, 2}, std::pair{kWidth - side, kHeight - side}}) {
            SCOPED_TRACE(testing::Message() << "R " << radius << " at " << left << "," << top);
            Picture picture(kWidth, kHeight);
            for (int row = 0; row < side; ++row) {
                for (int column = 0; column < side; ++column) {
                    // For R = 2 a corner pixel gives 1.5² + 1.5² = 4.5 > 4 and stays in the key
                    // colour, while its neighbour gives 2.5 and is painted, so the disc still
                    // touches all four sides of its square.
                    const double dx = column + 0.5 - radius, dy = row + 0.5 - radius;
                    if (dx * dx + dy * dy <= radius * radius)
                        picture.Paint(left + column, top + row, {0x20, 0x40, 0xC0});
                }
            }
            const Located got = Locate(picture, kWidth, kHeight);
            EXPECT_TRUE(got.found);
            EXPECT_TRUE(got.messages.empty());
            EXPECT_EQ(got.left, left);
            EXPECT_EQ(got.top, top);
            EXPECT_EQ(got.radius, radius);
        }
    }
}

}  // namespace
