// Honest flat pictures in formats whose bitstreams have no floor of bytes per pixel open, as Qt's
// writers and a deflating encoder write them; their sizes pass the checks against the files.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <string>

#include "picture/io/picture_decoder.h"
#include "tests/hostile_pictures.h"
#include "tests/integration/test_files.h"

namespace {

using namespace hostile_pictures;

Bytes Written(const QImage& image, const char* format, int quality, int compression) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setCompression(compression);
    if (!writer.write(image))
        return Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

TEST(FlatPictures, OpenInEveryFormatWithoutAFloor) {
    QImage flat(1024, 1024, QImage::Format_RGB32);
    flat.fill(qRgb(200, 100, 50));
    const struct {
        const char* name;
        const char* reader;
        Bytes file;
        QRgb colour;
    } cases[] = {
        // Quality 100: lossless.
        {"lossless WebP", "webp", Written(flat, "webp", 100, 0), qRgb(200, 100, 50)},
        {"LZW TIFF", "tiff", Written(flat, "tiff", -1, 1), qRgb(200, 100, 50)},
        {"deflated grey TIFF", "tiff", FlatTiff(1024, 1024, 90), qRgb(90, 90, 90)},
    };
    const QList<QByteArray> readers = QImageReader::supportedImageFormats();
    TestFolder folder;
    int read = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!readers.contains(c.reader))
            continue;  // said below when no case could run
        ASSERT_FALSE(c.file.empty()) << "Qt's writer wrote nothing";
        const std::string path = folder.Write("picture", c.file);
        PictureDecoder decoder(path.c_str());
        ASSERT_TRUE(decoder.Recognised());
        QImage image;
        std::string error;
        ASSERT_TRUE(decoder.ReadImage(&image, 0x123456, &error)) << error;
        EXPECT_EQ(image.size(), QSize(1024, 1024));
        EXPECT_EQ(image.pixel(0, 0) | 0xFF000000u, c.colour | 0xFF000000u);
        EXPECT_EQ(image.pixel(1023, 1023) | 0xFF000000u, c.colour | 0xFF000000u);
        EXPECT_EQ(decoder.RowsGiven(), 1024);
        ++read;
    }
    if (read == 0)
        GTEST_SKIP() << "no TIFF or WebP reader here (qt6-image-formats-plugins is not installed)";
}

}  // namespace
