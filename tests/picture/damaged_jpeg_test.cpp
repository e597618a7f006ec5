// Real JPEGs (as Qt's writer makes them) cut short, closed early with their end marker, or with
// data that forms no code, decoded as the programs decode them: a progressive one is refused,
// a sequential one shows exactly the rows of the whole decode that its data codes, the matte in
// the others, and says which; a decoder's warning is named.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "picture/io/opened_picture.h"
#include "tests/hostile_png_jpeg.h"
#include "tests/integration/test_files.h"

namespace {

using hostile_pictures::Bytes;

constexpr std::uint32_t kMatte = 0x10E020;

// Gradients with noise: every block differs, and so does every row.
QImage Photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    unsigned seed = 777;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) % 41) - 20;
            image.setPixel(x, y,
                           qRgb(std::clamp(x * 255 / width + noise, 0, 255),
                                std::clamp(y * 255 / height - noise, 0, 255), 128));
        }
    return image;
}

Bytes Jpeg(const QImage& image, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return Bytes(bytes.begin(), bytes.end());
}

// Where the first scan's data starts: after the first SOS segment.
std::size_t FirstScanData(const Bytes& jpeg) {
    for (std::size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            return i + 2 + (std::size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
    return 0;
}

struct Decoded {
    bool read = false;
    std::string problem;
    std::string incomplete;
    QImage image;
};

Decoded Decode(const TestFolder& folder, const Bytes& bytes) {
    const std::string path = folder.Write("picture.jpg", bytes);
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    EXPECT_NE(stream, nullptr);
    Decoded d;
    OpenedPicture opened(path.c_str(), stream, bytes.size());
    PictureRequest request;
    request.image = &d.image;
    request.matte = kMatte;
    const PictureRead read = opened.Read(request);
    d.read = read.given;
    d.problem = read.problem;
    d.incomplete = opened.Incomplete();
    std::fclose(stream);
    return d;
}

Bytes Cut(const Bytes& bytes, std::size_t size, bool closed) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    if (closed)
        cut.insert(cut.end(), {0xFF, 0xD9});
    return cut;
}

// The count of rows, from the top, that equal the whole decode's; the others must be the matte.
int CheckRows(const QImage& whole, const QImage& shown, const std::string& what) {
    int same = 0;
    while (same < whole.height() &&
           std::equal(whole.constScanLine(same), whole.constScanLine(same) + whole.bytesPerLine(),
                      shown.constScanLine(same)))
        ++same;
    for (int y = same; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != kMatte) {
                ADD_FAILURE() << what << ": row " << y << " is neither the whole decode's nor the "
                              << "matte at column " << x;
                return same;
            }
    return same;
}

TEST(DamagedJpeg, AProgressiveOneEndingEarlyIsRefusedWhereverItEnds) {
    TestFolder folder;
    const Bytes whole = Jpeg(Photo(160, 120), true);
    const std::size_t start = FirstScanData(whole);
    ASSERT_GT(start, 0u);
    for (int i = 0; i < 20; ++i) {
        const std::size_t size = start + 1 + (whole.size() - 3 - start) * i / 20;
        for (const bool closed : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + " of " + std::to_string(whole.size()) +
                         (closed ? " bytes, closed with its end marker" : " bytes"));
            const Decoded d = Decode(folder, Cut(whole, size, closed));
            EXPECT_FALSE(d.read);
            // Cut: the scan refuses it. Closed early: the decoder's warning, or its error where
            // the end marker lands inside a segment.
            if (!closed)
                EXPECT_NE(d.problem.find("渐进式 JPEG 不完整"), std::string::npos) << d.problem;
            else
                EXPECT_NE(d.problem.find("无法解码"), std::string::npos) << d.problem;
        }
    }
    EXPECT_TRUE(Decode(folder, whole).read);
}

TEST(DamagedJpeg, ASequentialOneEndingEarlyShowsTheRowsItsDataCodes) {
    TestFolder folder;
    const Bytes whole = Jpeg(Photo(160, 120), false);
    const Decoded full = Decode(folder, whole);
    ASSERT_TRUE(full.read) << full.problem;
    ASSERT_EQ(full.incomplete, "");
    const std::size_t start = FirstScanData(whole);
    ASSERT_GT(start, 0u);
    int last_rows = -1;
    for (int i = 0; i < 24; ++i) {
        const std::size_t size = start + 1 + (whole.size() - 3 - start) * i / 24;
        for (const bool closed : {false, true}) {
            const std::string what = std::to_string(size) + " of " + std::to_string(whole.size()) +
                                     (closed ? " bytes, closed with its end marker" : " bytes");
            SCOPED_TRACE(what);
            const Decoded d = Decode(folder, Cut(whole, size, closed));
            ASSERT_TRUE(d.read) << d.problem;
            const int rows = CheckRows(full.image, d.image, what);
            EXPECT_LT(rows, 120);
            EXPECT_NE(d.incomplete.find("图片不完整：只有 "), std::string::npos) << d.incomplete;
            // The rows said are exactly those shown as the whole decode shows them.
            EXPECT_NE(d.incomplete.find("只有 " + std::to_string(rows) + " 行（共 120 行）"),
                      std::string::npos)
                << d.incomplete;
            if (!closed)
                last_rows = rows;
            else
                EXPECT_EQ(rows, last_rows) << "the end marker changes nothing of the rows";
        }
    }
}

TEST(DamagedJpeg, DataThatFormsNoCodeIsNamedWithTheRowsBeforeItAndAMissingEndIsNot) {
    TestFolder folder;
    const Decoded whole = Decode(folder, hostile_pictures::JpegGrey(512, 512));
    ASSERT_TRUE(whole.read) << whole.problem;
    const Decoded d = Decode(folder, hostile_pictures::JpegGreyWithBadCode(512, 512, 40 * 64));
    ASSERT_TRUE(d.read) << d.problem;
    EXPECT_NE(d.incomplete.find("图片已损坏：解码器报告“Corrupt JPEG data"), std::string::npos)
        << d.incomplete;
    EXPECT_NE(d.incomplete.find("只显示其前 320 行（共 512 行）"), std::string::npos)
        << d.incomplete;
    EXPECT_EQ(CheckRows(whole.image, d.image, "bad code"), 320);

    // All its rows but no end marker: nothing is missing, and nothing is said.
    Bytes unended = hostile_pictures::JpegGrey(512, 512);
    unended.resize(unended.size() - 2);
    const Decoded u = Decode(folder, unended);
    ASSERT_TRUE(u.read) << u.problem;
    EXPECT_EQ(u.incomplete, "");
    EXPECT_EQ(CheckRows(whole.image, u.image, "no end marker"), 512);
}

}  // namespace
