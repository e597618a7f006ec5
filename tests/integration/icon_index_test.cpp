// The readout of an icon whose picture is a palette bitmap names the index stored at the pixel
// beside the colour Qt's icon reader decodes there, of the very entry that reader decodes; where
// the mask hides a pixel, or the entry's sizes do not hold, it names no index.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "inspector/pixpeek_view.h"
#include "picture/io/icon_indexes.h"
#include "shell/path_buffer.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Le(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void SetLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A palette colour no two indexes share: 0xRRGGBB.
std::uint32_t PaletteColour(int i, int salt) {
    return static_cast<std::uint32_t>(((i * 53 + salt) & 255) << 16 | ((i * 29 + 7) & 255) << 8 |
                                      (i & 255));
}

struct Entry {
    int width, height, bits, colours;  // colours: the header's count, 0 for all 1 << bits
    std::function<int(int, int)> index;
    std::function<bool(int, int)> masked;  // transparent by the mask
    int salt = 0;                          // tells the palettes of entries apart
    int PaletteSize() const { return colours != 0 ? colours : 1 << bits; }
};

// A BITMAPINFOHEADER bitmap of an icon: header, palette, colour rows, mask rows, bottom up.
Bytes Bitmap(const Entry& e) {
    Bytes b;
    Le(b, 40, 4);
    Le(b, static_cast<std::uint32_t>(e.width), 4);
    Le(b, static_cast<std::uint32_t>(2 * e.height), 4);
    Le(b, 1, 2);
    Le(b, static_cast<std::uint32_t>(e.bits), 2);
    Le(b, 0, 4);  // uncompressed
    Le(b, 0, 4);
    Le(b, 0, 4);
    Le(b, 0, 4);
    Le(b, static_cast<std::uint32_t>(e.colours), 4);
    Le(b, 0, 4);
    for (int i = 0; i < e.PaletteSize(); ++i)
        Le(b, PaletteColour(i, e.salt), 4);  // blue, green, red, 0
    const auto rows = [&](int bits, const std::function<int(int, int)>& value) {
        const int stride = (e.width * bits + 31) / 32 * 4;
        for (int y = e.height - 1; y >= 0; --y) {
            Bytes row(static_cast<std::size_t>(stride), 0);
            for (int x = 0; x < e.width; ++x) {
                const int bit = x * bits;
                row[bit / 8] |= static_cast<unsigned char>(value(x, y) << (8 - bits - bit % 8));
            }
            b.insert(b.end(), row.begin(), row.end());
        }
    };
    rows(e.bits, e.index);
    rows(1, [&](int x, int y) { return e.masked(x, y) ? 1 : 0; });
    return b;
}

// An icon (type 1) or a cursor (type 2) of the given pictures, in their order.
Bytes Icon(const std::vector<Entry>& entries, int type = 1) {
    Bytes icon;
    Le(icon, 0, 2);
    Le(icon, static_cast<std::uint32_t>(type), 2);
    Le(icon, static_cast<std::uint32_t>(entries.size()), 2);
    std::vector<Bytes> bitmaps;
    std::size_t offset = 6 + 16 * entries.size();
    for (const Entry& e : entries) {
        bitmaps.push_back(Bitmap(e));
        icon.push_back(static_cast<unsigned char>(e.width));
        icon.push_back(static_cast<unsigned char>(e.height));
        icon.push_back(static_cast<unsigned char>(e.bits >= 8 ? 0 : 1 << e.bits));
        icon.push_back(0);
        Le(icon, 1, 2);
        Le(icon, static_cast<std::uint32_t>(e.bits), 2);
        Le(icon, static_cast<std::uint32_t>(bitmaps.back().size()), 4);
        Le(icon, static_cast<std::uint32_t>(offset), 4);
        offset += bitmaps.back().size();
    }
    for (const Bytes& b : bitmaps)
        icon.insert(icon.end(), b.begin(), b.end());
    return icon;
}

std::string Readout(CPixpeekView& view, int x, int y) {
    view.OnMouseMove(0, CPoint(x, y));
    return g_szReadout;
}

class IconIndex : public testing::Test {
protected:
    void SetUp() override { g_szFilePath[0] = '\0'; }
    void TearDown() override { g_szFilePath[0] = '\0'; }

    // The view of the icon at path, painted once.
    void Show(const std::string& path, CPixpeekView* view) {
        std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
        view->Create(nullptr, nullptr);
        view->ResizeClient(300, 300);
        StdoutCapture trace;
        view->Invalidate(true);
        view->UpdateWindow();
    }
    TestFolder folder_;
};

TEST_F(IconIndex, ThePaletteBitmapOfTheDecodedEntryNamesItsIndexes) {
    const auto none = [](int, int) { return false; };
    const auto corner = [](int x, int y) { return x == 0 && y == 0; };
    struct Case {
        const char* name;
        std::vector<Entry> entries;  // the first is the one Qt's reader decodes
        int type = 1;
    };
    const Case cases[] = {
        {"4 bits, odd width, a masked corner",
         {{13, 10, 4, 0, [](int x, int y) { return (x + 3 * y) % 16; }, corner}}},
        {"8 bits, 200 colours",
         {{9, 7, 8, 200, [](int x, int y) { return (x * 7 + y * 31) % 200; }, none}}},
        {"1 bit", {{20, 5, 1, 0, [](int x, int y) { return (x + y) % 2; }, corner}}},
        {"several entries of one size, their palettes and indexes apart",
         {{16, 16, 8, 0, [](int x, int y) { return (x + 16 * y) % 256; }, none, 0},
          {16, 16, 8, 0, [](int x, int y) { return (255 - x - 16 * y) & 255; }, none, 91},
          {16, 16, 4, 0, [](int x, int) { return x % 16; }, none, 17}}},
        {"several entries, the decoded one 4 bits",
         {{12, 12, 4, 0, [](int x, int y) { return (x * y) % 16; }, none, 5},
          {32, 32, 8, 0, [](int x, int y) { return (x + y) % 256; }, none, 0}}},
        {"a cursor, 8 bits, 3 colours",
         {{6, 4, 8, 3, [](int x, int y) { return (x + y) % 3; }, corner, 40}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Write("picture.ico", Icon(c.entries, c.type));
        const Entry& e = c.entries.front();
        QImageReader reader(QString::fromStdString(path));
        const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(decoded.size(), QSize(e.width, e.height)) << reader.errorString().toStdString();
        CPixpeekView view;
        Show(path, &view);
        int named = 0;
        for (int y = 0; y < e.height; ++y) {
            for (int x = 0; x < e.width; ++x) {
                const QRgb d = decoded.pixel(x, y);
                const std::string colour =
                    "[" + std::to_string(qRed(d)) + "," + std::to_string(qGreen(d)) + "," +
                    std::to_string(qBlue(d)) + "," + std::to_string(qAlpha(d)) + "]";
                std::string want = "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
                if (!e.masked(x, y)) {
                    // The fixture is what Qt decodes: the palette's colour, opaque.
                    ASSERT_EQ(d, 0xFF000000u | PaletteColour(e.index(x, y), e.salt))
                        << "at " << x << "," << y;
                    want += "#" + std::to_string(e.index(x, y)) + " ";
                    ++named;
                }
                ASSERT_EQ(Readout(view, x, y), want + colour);
            }
        }
        EXPECT_GT(named, 0);
    }
}

// Entries whose sizes do not hold: the view shows what Qt decodes, if anything, and names no index.
TEST_F(IconIndex, AnEntryWhoseSizesDoNotHoldNamesNoIndex) {
    const Entry e{
        8, 8, 4, 0, [](int x, int y) { return (x + y) % 16; }, [](int, int) { return false; }};
    const Bytes sound = Icon({e});
    const std::size_t palette_end = 6 + 16 + 40 + 16 * 4;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
    };
    const Case cases[] = {
        {"offset past the end", [](Bytes& b) { SetLe32(b, 6 + 12, 0x7FFFFFF0u); }},
        {"size past the end", [](Bytes& b) { SetLe32(b, 6 + 8, 0x7FFFFFF0u); }},
        {"more colours than the file holds",
         [&](Bytes& b) {
             SetLe32(b, 6 + 16 + 32, 256);
             b.resize(palette_end + 40);
         }},
        {"a palette of more than 256 colours, all in the file",
         [&](Bytes& b) {
             SetLe32(b, 6 + 16 + 32, 300);
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(palette_end), 284 * 4, 0);
             SetLe32(b, 6 + 8, static_cast<std::uint32_t>(b.size() - 6 - 16));
         }},
        {"rows cut short", [&](Bytes& b) { b.resize(palette_end + 20); }},
        {"entry beyond the directory's count", [](Bytes& b) { b[4] = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes spoilt = sound;
        c.spoil(spoilt);
        const std::string path = folder_.Write("spoilt.ico", spoilt);
        std::FILE* stream = std::fopen(path.c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        PaletteIndexes indexes;
        indexes.width = 1;
        EXPECT_FALSE(
            ReadIconIndexes(stream, static_cast<long long>(spoilt.size()), 0, 1 << 20, &indexes));
        std::fclose(stream);
        EXPECT_TRUE(indexes.index.empty());
        EXPECT_EQ(indexes.width, 0);
        CPixpeekView view;
        Show(path, &view);
        for (const QPoint at : {QPoint(0, 0), QPoint(5, 3), QPoint(7, 7)}) {
            const std::string readout = Readout(view, at.x(), at.y());
            EXPECT_EQ(readout.find('#'), std::string::npos) << readout;
        }
    }
    // The sound icon reads, so the cases above fail by what they spoil.
    const std::string path = folder_.Write("sound.ico", sound);
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    PaletteIndexes indexes;
    EXPECT_TRUE(
        ReadIconIndexes(stream, static_cast<long long>(sound.size()), 0, 1 << 20, &indexes));
    std::fclose(stream);
    std::FILE* again = std::fopen(path.c_str(), "rb");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(ReadIconIndexes(again, static_cast<long long>(sound.size()), 0, 63, &indexes))
        << "64 pixels where no more than 63 may be";
    std::fclose(again);
}

}  // namespace

namespace {

// A palette PNG stored in an icon decodes as a palette picture: its index is named as a palette
// PNG's is.
TEST_F(IconIndex, APalettePngInAnIconNamesItsIndexes) {
    QImage picture(11, 6, QImage::Format_Indexed8);
    picture.setColorCount(40);
    for (int i = 0; i < 40; ++i)
        picture.setColor(i, 0xFF000000u | PaletteColour(i, 3));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, static_cast<unsigned>((x + 5 * y) % 40));
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    ASSERT_EQ(static_cast<unsigned char>(png[25]), 3) << "not saved as a palette PNG";
    Bytes icon;
    Le(icon, 0, 2);
    Le(icon, 1, 2);
    Le(icon, 1, 2);
    icon.push_back(11);
    icon.push_back(6);
    icon.push_back(0);
    icon.push_back(0);
    Le(icon, 1, 2);
    Le(icon, 8, 2);
    Le(icon, static_cast<std::uint32_t>(png.size()), 4);
    Le(icon, 6 + 16, 4);
    icon.insert(icon.end(), png.begin(), png.end());
    CPixpeekView view;
    Show(folder_.Write("png.ico", icon), &view);
    for (const QPoint at : {QPoint(0, 0), QPoint(10, 5), QPoint(4, 2)}) {
        const int i = (at.x() + 5 * at.y()) % 40;
        const QRgb c = PaletteColour(i, 3);
        EXPECT_EQ(Readout(view, at.x(), at.y()),
                  "(" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ") #" +
                      std::to_string(i) + " [" + std::to_string(qRed(c)) + "," +
                      std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c)) + "]");
    }
}

}  // namespace
