// The opened picture's one read call: each kind of file asked for packed rows or for the
// decoder's image, with its matte, a part, traced or not; the pixels or the reason they cannot be
// given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "picture/core/bmp_header.h"
#include "picture/core/regular_file.h"
#include "picture/core/row_layout.h"
#include "picture/io/opened_picture.h"
#include "tests/hostile_pictures.h"
#include "tests/picture/picture_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

using picture_files::Bytes;
using picture_files::Encoded;
using picture_files::Noise;
using picture_files::PackedRows;
using picture_files::PaddedBmp;

constexpr int kWidth = 5;  // 15-byte rows: padded to 16
constexpr int kHeight = 3;

class PictureRead : public testing::Test {
protected:
    // The picture written as `name`, opened as a stream that the test closes.
    OpenedPicture Open(const std::string& name, const Bytes& bytes) {
        const std::string path = folder_.path().toStdString() + "/" + name;
        path_ = path;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        EXPECT_NE(out, nullptr) << path;
        if (out) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        std::uint64_t length = 0;
        stream_.reset(OpenRegularFile(path.c_str(), &length));
        EXPECT_TRUE(stream_) << path;
        return OpenedPicture(path.c_str(), stream_.get(), length);
    }

    QTemporaryDir folder_;
    std::string path_;  // of the file opened last
    StreamOwner stream_;
};

// Every way of reading gives the same pixels: padded rows and a decoded PNG into packed rows
// (bottom row first, transparency over the matte) or, decoded, into the image (top row first);
// the stream's position never moves.
TEST_F(PictureRead, GivesThePixelsAsAsked) {
    const QImage opaque = Noise(kWidth, kHeight, false);
    const QImage transparent = Noise(kWidth, kHeight, true);
    const std::uint32_t matte = 0x2040C0;
    struct Case {
        const char* name;
        Bytes bytes;
        OpenedPicture::Way way;
        QImage expected;  // opaque, over the matte
    };
    const Case cases[] = {
        {"padded.bmp", PaddedBmp(opaque), OpenedPicture::kPadded, opaque},
        {"opaque.png", Encoded(opaque, "png"), OpenedPicture::kDecoded, opaque},
        {"transparent.png", Encoded(transparent, "png"), OpenedPicture::kDecoded,
         picture_files::Over(transparent, matte)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedPicture opened = Open(c.name, c.bytes);
        ASSERT_EQ(opened.way(), c.way);
        ASSERT_EQ(opened.width(), kWidth);
        ASSERT_EQ(opened.height(), kHeight);
        ASSERT_EQ(std::fseek(stream_.get(), 7, SEEK_SET), 0);

        Bytes packed(kWidth * kHeight * 3, 0xAB);
        PictureRequest rows;
        rows.packed = packed.data();
        rows.matte = matte;
        const ::PictureRead read = opened.Read(rows);
        ASSERT_TRUE(read) << read.problem;
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(packed, PackedRows(c.expected));
        EXPECT_EQ(std::ftell(stream_.get()), 7) << "the stream's position moved";
        EXPECT_EQ(opened.Incomplete(), "");

        if (c.way != OpenedPicture::kDecoded)
            continue;
        QImage image;
        PictureRequest decoded;
        decoded.image = &image;
        decoded.matte = matte;
        ASSERT_TRUE(opened.Read(decoded));
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), c.expected);
    }
}

// Kept transparency gives the picture's alpha; a part gives that part alone, as the whole gives
// it there.
TEST_F(PictureRead, KeepsTransparencyAndDecodesAPartAlone) {
    const QImage transparent = Noise(kWidth, kHeight, true);
    OpenedPicture png = Open("transparent.png", Encoded(transparent, "png"));
    QImage kept;
    PictureRequest keep;
    keep.image = &kept;
    keep.matte = kKeepTransparency;
    ASSERT_TRUE(png.Read(keep));
    ASSERT_EQ(kept.format(), QImage::Format_ARGB32);
    EXPECT_EQ(kept, transparent.convertToFormat(QImage::Format_ARGB32));

    // A JPEG's reader decodes a part alone.
    const QImage photo = Noise(64, 48, false).scaled(256, 192);
    OpenedPicture jpeg = Open("photo.jpg", Encoded(photo, "jpeg"));
    if (!jpeg.DecodesParts())
        GTEST_SKIP() << "this JPEG reader decodes no part alone";
    QImage whole;
    PictureRequest all;
    all.image = &whole;
    ASSERT_TRUE(jpeg.Read(all));
    const QRect part(32, 40, 64, 24);
    QImage piece;
    PictureRequest some;
    some.image = &piece;
    some.part = part;
    const ::PictureRead read = jpeg.Read(some);
    ASSERT_TRUE(read) << read.problem;
    EXPECT_EQ(piece.size(), part.size());
    EXPECT_EQ(piece.convertToFormat(QImage::Format_RGB32),
              whole.copy(part).convertToFormat(QImage::Format_RGB32));
}

// What cannot be given comes with its reason: a file nothing reads, a padded file asked for the
// decoder's image, a padded file that shrank after it was judged.
TEST_F(PictureRead, SaysWhyThePixelsCannotBeGiven) {
    Bytes packed(kWidth * kHeight * 3);
    PictureRequest rows;
    rows.packed = packed.data();

    OpenedPicture text = Open("text.bmp", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    ASSERT_EQ(text.way(), OpenedPicture::kUnreadable);
    const ::PictureRead unread = text.Read(rows);
    EXPECT_FALSE(unread);
    EXPECT_FALSE(unread.problem.empty());
    EXPECT_EQ(unread.problem, text.Problem());

    const Bytes padded = PaddedBmp(Noise(kWidth, kHeight, false));
    OpenedPicture bmp = Open("padded.bmp", padded);
    ASSERT_EQ(bmp.way(), OpenedPicture::kPadded);
    QImage image;
    PictureRequest decoded;
    decoded.image = &image;
    EXPECT_FALSE(bmp.Read(decoded)) << "padded rows are given packed only";
    ASSERT_EQ(::truncate(path_.c_str(), static_cast<off_t>(padded.size() - 1)), 0);
    const ::PictureRead shrunk = bmp.Read(rows);
    EXPECT_FALSE(shrunk);
    EXPECT_FALSE(shrunk.problem.empty());
    EXPECT_NE(shrunk.problem, bmp.Problem()) << "a shrunk file is named as such";
}

// A read of an animated picture gives the frame it asks for, forwards and back, as Qt's reader
// gives that frame going through them in turn; without one it gives the frame chosen last.
TEST_F(PictureRead, GivesTheFrameAskedFor) {
    using hostile_pictures::GifImage;
    const Bytes gif = hostile_pictures::GifOf(
        hostile_pictures::GifHeader(8, 6),
        {GifImage(8, 6, false, 7, 0, 0, 0), GifImage(8, 6, false, 7, 0, 0, 3),
         GifImage(8, 6, false, 7, 0, 0, 9)});
    OpenedPicture opened = Open("animated.gif", gif);
    ASSERT_EQ(opened.frames(), 3);
    std::vector<QImage> frames;
    QImageReader reader(QString::fromStdString(path_));
    for (QImage frame; reader.read(&frame);)
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_NE(frames[0], frames[1]);
    int last = 0;
    for (const int frame : {2, 0, 1, -1}) {
        SCOPED_TRACE(frame);
        QImage image;
        PictureRequest request;
        request.image = &image;
        request.frame = frame;
        const ::PictureRead read = opened.Read(request);
        ASSERT_TRUE(read) << read.problem;
        last = frame < 0 ? last : frame;
        EXPECT_EQ(opened.frame(), last);
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                  frames[static_cast<std::size_t>(last)]);
    }
}

// A traced read traces one line, how the picture was read, once its pixels are given; an untraced
// one and one that fails trace nothing.
TEST_F(PictureRead, TracesItsLineOnlyWhenAskedAndGiven) {
    OpenedPicture opened = Open("opaque.png", Encoded(Noise(kWidth, kHeight, false), "png"));
    Bytes packed(kWidth * kHeight * 3);
    PictureRequest request;
    request.packed = packed.data();
    for (const bool traced : {false, true}) {
        request.traced = traced;
        StdoutCapture capture;
        ASSERT_TRUE(opened.Read(request));
        EXPECT_EQ(capture.Take(), traced ? opened.TraceLine() + "\n" : std::string()) << traced;
    }
    OpenedPicture text = Open("text.png", Bytes{'x'});
    StdoutCapture capture;
    EXPECT_FALSE(text.Read(request));
    EXPECT_EQ(capture.Take(), "");
}

}  // namespace
