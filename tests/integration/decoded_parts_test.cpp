// A decoded picture larger than the view is decoded only as far as the paints need where its
// reader decodes a part alone: whatever the zoom, the scroll position and the order of the paints,
// the view, the readout and the trace are those of the picture decoded whole.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "inspector/pixpeek_view.h"
#include "picture/core/regular_file.h"
#include "picture/io/opened_picture.h"
#include "picture/io/other_picture.h"
#include "picture/io/picture_decoder.h"
#include "picture/scan/structure_scan.h"
#include "shell/path_buffer.h"
#include "tests/hostile_pictures.h"
#include "tests/integration/test_files.h"
#include "tests/integration/view_probe.h"

namespace {

constexpr int kWidth = 1003;
constexpr int kHeight = 751;
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 240;

// Noise over gradients, as a photo's pixels vary: every block of a JPEG differs.
QImage Photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) % 61) - 30;
            image.setPixel(x, y,
                           qRgb(std::clamp(x * 255 / width + noise, 0, 255),
                                std::clamp(y * 255 / height - noise, 0, 255),
                                std::clamp(128 + noise * 2, 0, 255)));
        }
    return image;
}

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? bytes : QByteArray();
}

// The JPEG with an EXIF segment holding the orientation tag alone right after its start.
QByteArray Turned(const QByteArray& jpeg, int tag) {
    return jpeg.left(2) + ExifOrientationSegment(tag) + jpeg.mid(2);
}

struct Picture {
    const char* name;
    QByteArray bytes;
};

// The pictures: JPEGs in colour (sequential and progressive), grey and turned by their
// orientation tag, one cut short, a PNG and, where ImageMagick makes them, an animated GIF's
// second frame and JPEGs of other layouts.
std::vector<Picture> Pictures(const TestFolder& folder) {
    const QImage photo = Photo(kWidth, kHeight);
    const QByteArray jpeg = Encoded(photo, "jpeg");
    std::vector<Picture> pictures = {
        {"colour.jpg", jpeg},
        {"progressive.jpg", Encoded(photo, "jpeg", true)},
        {"grey.jpg", Encoded(photo.convertToFormat(QImage::Format_Grayscale8), "jpeg")},
        {"turned.jpg", Turned(jpeg, 6)},
        {"cut.jpg", jpeg.left(jpeg.size() * 3 / 5)},
        {"photo.png", Encoded(photo, "png")},
    };
    if (std::system("convert -version > /dev/null 2>&1") == 0) {
        const std::string source = folder.Path("frame.png");
        photo.save(QString::fromStdString(source));
        const std::string gif = folder.Path("animated.gif");
        const std::string command = "convert '" + source + "' \\( '" + source +
                                    "' -negate \\) -colors 200 '" + gif + "' 2>/dev/null";
        QFile file(QString::fromStdString(gif));
        if (std::system(command.c_str()) == 0 && file.open(QIODevice::ReadOnly))
            pictures.push_back({"animated.gif", file.readAll()});
        // JPEGs of other layouts: chroma at full resolution and halved across only, CMYK.
        const std::pair<const char*, const char*> layouts[] = {
            {"full-chroma.jpg", "-sampling-factor 1x1"},
            {"half-chroma.jpg", "-sampling-factor 2x1"},
            {"cmyk.jpg", "-colorspace CMYK"},
        };
        for (const auto& [name, options] : layouts) {
            const std::string jpeg = folder.Path(name);
            const std::string make =
                "convert '" + source + "' " + options + " '" + jpeg + "' 2>/dev/null";
            QFile made(QString::fromStdString(jpeg));
            if (std::system(make.c_str()) == 0 && made.open(QIODevice::ReadOnly))
                pictures.push_back({name, made.readAll()});
        }
    }
    return pictures;
}

// The zooms as device mappings at ratio 1: mag device pixels a picture pixel, or every min-th.
struct Zoom {
    double factor;
    int mag;
    int min;
};
constexpr Zoom kZooms[] = {{1.0 / 8, 1, 8}, {0.5, 1, 2}, {1, 1, 1}, {2, 2, 1}};
// In picture pixels, visited in this order by one view: the top left, a place inside away from
// any block's edge, the far end (held there), and back up to a part the others left out.
const QPoint kScrolls[] = {{0, 0}, {133, 101}, {5000, 5000}, {301, 17}};
// Client points for the readout, off its strip.
const QPoint kCursors[] = {{0, 45}, {77, 130}, {160, 239}, {319, 41}};

long long CeilDiv(long long a, long long b) {
    return (a + b - 1) / b;
}

using view_probe::Paint;
using view_probe::ReadoutAt;

// The picture as the view shows it decoded whole (a client that holds all of it), with its
// trace and its readout at each pixel asked for.
struct Whole {
    QImage pixels;
    std::string trace;
    CPixpeekView view;
};

class DecodedParts : public testing::Test {
protected:
    void SetUp() override { g_szFilePath[0] = '\0'; }
    void TearDown() override { g_szFilePath[0] = '\0'; }
    TestFolder folder_;
};

TEST_F(DecodedParts, EveryZoomAndScrollShowsAndReadsWhatTheWholeDecodeGives) {
    const std::vector<Picture> pictures = Pictures(folder_);
    for (const Picture& picture : pictures) {
        ASSERT_FALSE(picture.bytes.isEmpty()) << picture.name;
        folder_.Write(picture.name,
                      std::vector<unsigned char>(picture.bytes.begin(), picture.bytes.end()));
    }
    // Past the timestamp step: the view keeps what it decoded from one paint to the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const std::string path = folder_.Path(picture.name);
        std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
        const bool animated = std::string(picture.name) == "animated.gif";
        const bool turned = std::string(picture.name) == "turned.jpg";
        const int width = turned ? kHeight : kWidth, height = turned ? kWidth : kHeight;

        Whole whole;
        whole.view.Create(nullptr, nullptr);
        whole.view.ResizeClient(1200, 1100);
        // An animated picture's frames are known from its first paint.
        if (animated) {
            Paint(whole.view);
            whole.view.StepFrame(1);
        }
        whole.trace = Paint(whole.view);
        ASSERT_NE(whole.trace.find("read as"), std::string::npos) << whole.trace;
        whole.pixels = whole.view.Surface().copy(0, 0, width, height);
        // Decoded whole, a complete picture is what Qt's reader gives, upright.
        if (std::string(picture.name) != "cut.jpg") {
            QImageReader reader(QString::fromStdString(path));
            reader.setAutoTransform(true);
            if (animated)
                reader.read();  // the first frame
            const QImage qt = reader.read().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(qt.size(), QSize(width, height));
            ASSERT_TRUE(whole.pixels.convertToFormat(QImage::Format_RGB32) == qt);
        }

        for (const Zoom& z : kZooms) {
            SCOPED_TRACE(testing::Message() << "zoom " << z.factor);
            CPixpeekView view;
            view.Create(nullptr, nullptr);
            view.ResizeClient(kClientWidth, kClientHeight);
            if (animated) {
                Paint(view);
                view.StepFrame(1);
            }
            const QPointF top_left(0, 0);
            view.SetZoom(z.factor, &top_left);
            bool first = true;
            for (const QPoint& s : kScrolls) {
                SCOPED_TRACE(testing::Message() << "scroll " << s.x() << "," << s.y());
                view.ScrollToPosition(CPoint(s.x(), s.y()));
                const std::string trace = Paint(view);
                if (first) {
                    EXPECT_EQ(trace, whole.trace);
                }
                first = false;
                const QImage& surface = view.Surface();
                const long long whole_x = CeilDiv(1LL * width * z.mag, z.min);
                const long long whole_y = CeilDiv(1LL * height * z.mag, z.min);
                const long long sx = std::max(
                    0LL, std::min(CeilDiv(1LL * s.x() * z.mag, z.min), whole_x - kClientWidth));
                const long long sy = std::max(
                    0LL, std::min(CeilDiv(1LL * s.y() * z.mag, z.min), whole_y - kClientHeight));
                int wrong = 0;
                for (int y = 40; y < kClientHeight; ++y)  // below the readout strip
                    for (int x = 0; x < kClientWidth; ++x) {
                        const long long px = (x + sx) * z.min / z.mag;
                        const long long py = (y + sy) * z.min / z.mag;
                        const QRgb want =
                            px < width && py < height
                                ? whole.pixels.pixel(static_cast<int>(px), static_cast<int>(py))
                                : qRgb(255, 255, 255);
                        if ((surface.pixel(x, y) | 0xff000000u) != (want | 0xff000000u) &&
                            ++wrong <= 3)
                            ADD_FAILURE() << "device (" << x << "," << y << ") shows " << std::hex
                                          << surface.pixel(x, y) << " for picture (" << std::dec
                                          << px << "," << py << ")";
                    }
                EXPECT_EQ(wrong, 0);
                for (const QPoint& at : kCursors) {
                    const long long px = (at.x() + sx) * z.min / z.mag;
                    const long long py = (at.y() + sy) * z.min / z.mag;
                    if (px >= width || py >= height)
                        continue;
                    const std::string shown = ReadoutAt(view, at);
                    EXPECT_EQ(shown, ReadoutAt(whole.view,
                                               QPoint(static_cast<int>(px), static_cast<int>(py))));
                }
            }
        }
    }
}

// The kept picture's pixel (x, y), from the whole picture or the part that holds it.
QRgb KeptPixel(const DecodedPicture& kept, int x, int y) {
    if (!kept.image.isNull())
        return kept.image.pixel(x, y) | 0xff000000u;
    for (const DecodedPicture::Part& part : kept.parts)
        if (part.place.contains(x, y))
            return part.pixels.pixel(x - part.place.left(), y - part.place.top()) | 0xff000000u;
    ADD_FAILURE() << "(" << x << "," << y << ") is not decoded";
    return 0;
}

// The first paint of a JPEG decodes only what it shows, unless that is half the picture or more;
// a later paint that needs more decodes it whole, once. A PNG, whose reader cannot decode a part,
// is decoded whole at once.
TEST_F(DecodedParts, TheFirstPaintDecodesOnlyWhatItShows) {
    const QImage photo = Photo(kWidth, kHeight);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool parts;
    };
    const Case cases[] = {{"p.jpg", Encoded(photo, "jpeg"), true},
                          {"p.png", Encoded(photo, "png"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            folder_.Write(c.name, std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // past the timestamp step
        std::uint64_t length = 0;
        StreamOwner stream(OpenRegularFile(path.c_str(), &length));
        ASSERT_TRUE(stream);
        PictureCache kept;
        const int fd = ::fileno(stream.get());
        const QRect whole(0, 0, kWidth, kHeight);
        const QRect view(100, 50, 160, 120), below(100, 300, 160, 120);
        for (const QRect& needed : {view, below, whole, view}) {
            OpenedPicture opened(path.c_str(), stream.get(), length);
            ASSERT_EQ(opened.way(), OpenedPicture::kDecoded);
            EXPECT_EQ(KeepOtherPicture(opened, fd, needed, &kept), "");
            EXPECT_EQ(kept.reads(), 1u);
        }
        // Step by step: the first part, then the whole for the next one.
        PictureCache stepped;
        const std::vector<QRegion> decoded =
            c.parts ? std::vector<QRegion>{QRegion(view), QRegion(view), QRegion(whole)}
                    : std::vector<QRegion>(3, QRegion(whole));
        const QRect asked[] = {view, view.adjusted(0, 5, 0, -5), below};
        for (int i = 0; i < 3; ++i) {
            OpenedPicture opened(path.c_str(), stream.get(), length);
            ASSERT_EQ(KeepOtherPicture(opened, fd, asked[i], &stepped), "");
            EXPECT_EQ(stepped.Picture().decoded, decoded[static_cast<std::size_t>(i)]) << i;
            // What is decoded is the picture's own pixels.
            const QRect check = asked[i] & whole;
            for (int y = check.top(); y <= check.bottom(); y += 7)
                for (int x = check.left(); x <= check.right(); x += 5)
                    ASSERT_EQ(KeptPixel(stepped.Picture(), x, y), KeptPixel(kept.Picture(), x, y))
                        << x << "," << y;
        }
    }
}

}  // namespace

namespace {

// A large PNG is decoded while its structure scan runs beside: the outcome is still the scan's
// first (a refusal, the rows that data cut short gives) and then the reader's pixels.
TEST_F(DecodedParts, ALargePngDecodedBesideItsScanGivesWhatTheScanThenTheReaderGive) {
    using namespace hostile_pictures;
    const int width = 1200, height = 1000;  // over a million pixels
    const Bytes whole = Png(width, height);
    Bytes surplus_rows = PngRows(width, height, false);
    surplus_rows.resize(surplus_rows.size() + (1 << 20), 0);
    const Bytes surplus = Deflate(surplus_rows);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"whole.png", whole},
        {"cut.png", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
        {"surplus.png", Png(width, height, false, &surplus)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Write(c.name, c.bytes);
        PictureDecoder decoder(path.c_str());
        ASSERT_TRUE(decoder.Recognised());
        QImage image;
        std::string error;
        const bool read = decoder.ReadImage(&image, 0xFFFFFF, &error);

        StreamOwner stream(OpenRegularFile(path.c_str()));
        ASSERT_TRUE(stream);
        const StructureScan scan =
            ScanStructure(::fileno(stream.get()), c.bytes.size(), "PNG", width, height);
        if (!scan.refusal.empty()) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, scan.refusal);
            continue;
        }
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(decoder.RowsGiven(), scan.Whole() ? height : scan.RowsGiven());
        // Qt's reader keeps the rows it read when the data ends early.
        QImage qt;
        QImageReader(QString::fromStdString(path)).read(&qt);
        ASSERT_EQ(qt.size(), QSize(width, height));
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            const bool given = scan.Whole() || scan.rows_given[static_cast<std::size_t>(y)];
            for (int x = 0; x < width; x += 7) {
                const QRgb want = given ? qt.pixel(x, y) : qRgb(255, 255, 255);
                if ((image.pixel(x, y) | 0xff000000u) != (want | 0xff000000u) && ++wrong <= 3)
                    ADD_FAILURE() << "(" << x << "," << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // The three outcomes are there: whole, cut short and refused.
    PictureDecoder cut(folder_.Path("cut.png").c_str());
    QImage image;
    std::string error;
    EXPECT_TRUE(cut.ReadImage(&image, 0xFFFFFF, &error)) << error;
    EXPECT_GT(cut.RowsGiven(), 0);
    EXPECT_LT(cut.RowsGiven(), height);
    PictureDecoder refused(folder_.Path("surplus.png").c_str());
    EXPECT_FALSE(refused.ReadImage(&image, 0xFFFFFF, &error));
}

}  // namespace
