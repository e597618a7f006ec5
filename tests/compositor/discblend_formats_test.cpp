// discblend composites every kind of picture as it composites the programs' own layout of the
// same pixels (transparency taken as the key colour, half transparency mixed over it), and writes
// mid.bmp as a standard BMP at every width.
#include <gtest/gtest.h>

#include <string>

#include "picture/core/bmp_header_check.h"
#include "picture/core/row_layout.h"
#include "tests/compositor/pass_fixture.h"
#include "tests/integration/picture_kinds.h"

namespace {

using namespace picture_kinds;

class DiscblendFormats : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        if (!HaveConvert())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }

    // Paints the picture at path; gives mid.bmp.
    Bytes Composite(const std::string& path) {
        Open(path);
        PaintAll();
        return folder.Read("mid.bmp");
    }
};

// Rows of a padded 24-bit BMP's pixel data, packed.
Bytes Unpadded(const Bytes& file, int width, int height) {
    Bytes rows;
    const std::size_t stride = PaddedRowBytes(width);
    for (int q = 0; q < height; ++q) {
        const auto row = file.begin() + 54 + static_cast<std::ptrdiff_t>(q * stride);
        rows.insert(rows.end(), row, row + width * 3);
    }
    return rows;
}

TEST_F(DiscblendFormats, EachKindComposesAsTheSpecifiedLayoutOfItsPixels) {
    WriteBackground(RandomPixels(356, 364, 9));
    for (const Kind& kind : Kinds()) {
        if (!kind.composites)
            continue;
        SCOPED_TRACE(kind.name);
        const int width = kind.width;
        const std::string name = std::string(kind.name) + ".bmp";
        const Bytes pixels = MakeKind(folder, kind, name, 0xFFFF00);
        ASSERT_FALSE(pixels.empty());

        // The same pixels in the programs' own layout: packed rows, and a packed mid.bmp as always.
        const Bytes reference =
            Composite(folder.Write("reference.bmp", PictureBytes(width, 60, pixels)));
        ASSERT_TRUE(boxes.texts().empty()) << boxes.texts()[0];
        ASSERT_EQ(reference.size(), 54 + std::size_t(width) * 60 * 3);
        const QImage reference_view = view.Surface().copy();

        trace.Take();
        const Bytes mid = Composite(folder.Path(name));
        const std::string t = trace.Take();
        EXPECT_TRUE(boxes.texts().empty()) << boxes.texts()[0];
        EXPECT_NE(t.find(std::string("\n") + kind.trace + "\n"), std::string::npos) << t;
        EXPECT_TRUE(view.Surface() == reference_view);

        if (!RowsNeedPadding(width)) {
            EXPECT_EQ(mid, reference);
            continue;
        }
        // Padded rows, the header's two sizes say so; every other byte as the reference's.
        const std::size_t image = PaddedRowBytes(width) * 60;
        ASSERT_EQ(mid.size(), 54 + image);
        EXPECT_EQ(LoadLe32(mid.data(), 2), static_cast<std::int32_t>(54 + image));
        EXPECT_EQ(LoadLe32(mid.data(), 34), static_cast<std::int32_t>(image));
        for (std::size_t at : {0, 1, 6, 10, 14, 18, 22, 26, 28, 30, 38, 42, 46, 50})
            EXPECT_EQ(mid[at], reference[at]) << at;
        EXPECT_EQ(Unpadded(mid, width, 60), Bytes(reference.begin() + 54, reference.end()));
    }
}

// A composite 401 pixels wide is a standard BMP that ImageMagick reads exactly as shown.
TEST_F(DiscblendFormats, MidAtWidth401IsReadExactlyByImageMagick) {
    const int width = 401, height = 40;
    WriteBackground(RandomPixels(692, 340, 4));
    const Pixels picture = DiscPixels(width, height, 100, 5, 15, 6);
    // The standard layout of the picture: padded rows.
    Bytes file = bmp_bytes::SoundHeader(width, height);
    for (int q = 0; q < height; ++q) {
        file.insert(file.end(), picture.bytes.begin() + q * width * 3,
                    picture.bytes.begin() + (q + 1) * width * 3);
        file.resize(54 + std::size_t(q + 1) * PaddedRowBytes(width), 0);
    }
    const Bytes mid = Composite(folder.Write("wide.bmp", file));
    ASSERT_TRUE(boxes.texts().empty()) << boxes.texts()[0];
    ASSERT_EQ(mid.size(), 54 + PaddedRowBytes(width) * height);
    EXPECT_NE(Unpadded(mid, width, height), picture.bytes);  // the disc was blended

    const Bytes decoded = DecodedByImageMagick(folder.Path("mid.bmp"), 0, width, height);
    EXPECT_EQ(decoded, Unpadded(mid, width, height));
    // And it is what the view shows at (290, 300).
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = decoded.data() + (std::size_t(height - 1 - y) * width + x) * 3;
            ASSERT_EQ(Screen(290 + x, 300 + y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }
    }
}

}  // namespace
