// discblend reads every kind of background as what it is: its own packed layout as always, the
// standard padded layout at widths whose rows need it, and every other picture that Qt's readers
// take, decoded with transparency over white. The composite and the view are those of the same
// pixels in the packed layout.
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <thread>

#include "picture/core/bmp_header_check.h"
#include "tests/compositor/pass_fixture.h"
#include "tests/integration/picture_kinds.h"

namespace {

using namespace picture_kinds;

constexpr int kHeight = 344;  // 300 rows above the window, the 40-row picture and 4 more

// Noise in every colour channel; with `alpha`, every other pixel on average fully transparent.
// (Partly transparent pixels are left out: ImageMagick truncates their mix over white where the
// programs round it to the nearest, so the two may differ by one.)
Rgba Noise(int width, int height, bool alpha, unsigned seed) {
    Rgba p{width, height, Bytes(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < p.bytes.size(); ++i)
        p.bytes[i] = static_cast<unsigned char>(NextRandom(seed));
    for (std::size_t i = 3; i < p.bytes.size(); i += 4)
        p.bytes[i] = alpha && p.bytes[i] < 128 ? 0 : 255;
    return p;
}

struct BackgroundKind {
    const char* name;
    const char* convert;  // convert's options and output prefix
    bool alpha;
};

const BackgroundKind kKinds[] = {
    {"BMP3, 24 bits", "-alpha off -type truecolor BMP3:", false},
    {"BMP, 124-byte header, 24 bits", "-alpha off -type truecolor BMP:", false},
    {"BMP, 32 bits with transparency", "BMP:", true},
    {"BMP, RLE8", "-alpha off +dither -colors 200 -type palette -compress RLE BMP3:", false},
    {"PNG named vorla.bmp", "PNG:", true},
};

class DiscblendBackgrounds : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        if (!HaveConvert())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }

    // Paints the opened picture over the current vorla.bmp; gives mid.bmp.
    Bytes Composite() {
        std::remove("mid.bmp");
        PaintAll();
        return folder.Read("mid.bmp");
    }
};

TEST_F(DiscblendBackgrounds, EachKindComposesAsItsPixelsInThePackedLayout) {
    // A small disc at the picture's top left; the rest is the key colour, so that the composite
    // there is the background's window itself.
    const Pixels picture = DiscPixels(64, 40, 2, 2, 6, 7);
    Open(folder.Write("disc.bmp", picture.File()));
    for (const int width : {1366, 1367, 1368}) {
        for (const BackgroundKind& kind : kKinds) {
            SCOPED_TRACE(std::to_string(width) + ", " + kind.name);
            folder.Write("noise.pam", Pam(Noise(width, kHeight, kind.alpha, width)));
            const std::string command = "convert '" + folder.Path("noise.pam") + "' " +
                                        kind.convert + "'" + folder.Path("vorla.bmp") +
                                        "' 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            const Bytes shown = DecodedByImageMagick(folder.Path("vorla.bmp"), 0xFFFFFF, width,
                                                     kHeight, kind.name[0] == 'P' ? "PNG:" : "");
            ASSERT_FALSE(shown.empty());

            const Bytes mid = Composite();
            EXPECT_TRUE(boxes.texts().empty()) << boxes.texts()[0];
            const QImage view_of_kind = view.Surface().copy();

            // The same pixels in the programs' own packed layout, at every width.
            const Pixels packed{width, kHeight, shown};
            WriteBackground(packed);
            const Bytes reference = Composite();
            ASSERT_TRUE(boxes.texts().empty()) << boxes.texts()[0];
            ASSERT_EQ(reference.size(), 54 + picture.bytes.size());
            // Over the key colour the composite is the background's window.
            const Pixels composite{64, 40, Bytes(reference.begin() + 54, reference.end())};
            EXPECT_EQ(composite.Rgb(0, 0), packed.Rgb(290, 300));
            EXPECT_EQ(composite.Rgb(63, 39), packed.Rgb(290 + 63, 300 + 39));

            EXPECT_EQ(mid, reference);
            EXPECT_TRUE(view.Surface() == view_of_kind);
            EXPECT_EQ(Screen(799, kHeight - 1), packed.Rgb(799, kHeight - 1));
        }
    }
}

// A decoded background is decoded once and kept while its file stays unchanged: a later pass reads
// little of it. A change of the file is composited at the next pass.
TEST_F(DiscblendBackgrounds, ADecodedBackgroundIsKeptWhileItsFileIsUnchanged) {
    const Pixels picture = DiscPixels(64, 40, 2, 2, 6, 7);
    Open(folder.Write("disc.bmp", picture.File()));
    const auto make_png = [&](const char* name, unsigned seed) {
        folder.Write("noise.pam", Pam(Noise(1000, 1000, false, seed)));
        return std::system(
                   ("convert '" + folder.Path("noise.pam") + "' PNG:'" + folder.Path(name) + "'")
                       .c_str()) == 0;
    };
    ASSERT_TRUE(make_png("vorla.bmp", 1));
    // Old enough that a change after it is bound to give another stamp.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long long png_bytes = static_cast<long long>(folder.Read("vorla.bmp").size());
    ASSERT_GT(png_bytes, 2000000);
    const Bytes first = Composite();
    ASSERT_EQ(first.size(), 54 + picture.bytes.size());

    const long long before = BytesRead();
    EXPECT_EQ(Composite(), first);
    EXPECT_LT(BytesRead() - before, png_bytes / 4);

    ASSERT_TRUE(make_png("other.png", 2));
    folder.Write("vorla.bmp", folder.Read("other.png"));
    const Bytes second = Composite();
    const Pixels shown{1000, 1000,
                       DecodedByImageMagick(folder.Path("other.png"), 0xFFFFFF, 1000, 1000)};
    ASSERT_EQ(second.size(), first.size());
    const Pixels composite{64, 40, Bytes(second.begin() + 54, second.end())};
    EXPECT_EQ(composite.Rgb(63, 39), shown.Rgb(290 + 63, 300 + 39));
    EXPECT_NE(second, first);
}

// A background larger than what is decoded is refused before it is decoded, by its size.
TEST_F(DiscblendBackgrounds, ABackgroundTooLargeToDecodeIsRefusedBySize) {
    Open(folder.Write("disc.bmp", DiscPixels(64, 40, 2, 2, 6, 7).File()));
    QImage white(9000, 9000, QImage::Format_Mono);
    white.fill(1);
    ASSERT_TRUE(white.save(QString::fromStdString(folder.Path("vorla.bmp")), "PNG"));
    PaintAll();
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{
                  "vorla.bmp 无法作为背景：是 9000 × 9000 的 PNG 图片，超过了可解码的 8192 × "
                  "8192 像素。"});
    EXPECT_FALSE(MidIsFile());
}

}  // namespace
