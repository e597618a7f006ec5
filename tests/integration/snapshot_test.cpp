// pixpeek's headless one-shot mode, run as a black box.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <cstdlib>
#include <string>

#include "tests/hostile_pictures.h"
#include "tests/integration/test_files.h"

namespace {

struct ProcessResult {
    int exit_code;
    std::string out, err;
};

// Appends a PNG chunk.
void Chunk(std::vector<unsigned char>& b, const char* type, std::vector<unsigned char> data) {
    const std::uint32_t size = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(size >> shift));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFF;  // over the chunk's type and data
    for (std::size_t i = start; i < b.size(); ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(crc >> shift));
}

// A PNG file that says it holds a width x height RGB picture and holds no pixel data.
std::vector<unsigned char> PngHead(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>(v >> shift));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(b, "IHDR", header);
    Chunk(b, "IDAT", {});
    Chunk(b, "IEND", {});
    return b;
}

ProcessResult Pixpeek(const QStringList& args) {
    QProcess p;
    p.start(PIXPEEK_BINARY, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

TEST(PixpeekSnapshot, PaintsMovesAndSaves) {
    TestFolder folder;
    // 2 x 2: blue, green / red, white (top row first on screen).
    const std::string picture =
        folder.Write("p.bmp", PictureBytes(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
    const QString out = QString::fromStdString(folder.Path("out.png"));
    const ProcessResult r = Pixpeek(
        {"-snapshot", out, "-size", "300x60", "-move", "1,0", QString::fromStdString(picture)});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("message box: " + picture + "\n"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Header reads end.\n"), std::string::npos);
    EXPECT_NE(r.out.find("read 3 bytes(24 bits) 4 times, final read got 0 bytes"),
              std::string::npos);

    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(300, 60));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    // The readout "(1,0) [255,255,255]" is drawn in the strip at x = 150.
    bool dark = false;
    for (int x = 150; x < 300; ++x)
        for (int y = 0; y < 40; ++y)
            dark = dark || qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
}

TEST(PixpeekSnapshot, StartUpFailuresExitNonZero) {
    TestFolder folder;
    const QString out = QString::fromStdString(folder.Path("out.png"));
    const ProcessResult missing =
        Pixpeek({"-snapshot", out, QString::fromStdString(folder.Path("missing.bmp"))});
    EXPECT_NE(missing.exit_code, 0);
    EXPECT_NE(missing.err.find("message box: "), std::string::npos);
    EXPECT_TRUE(QImage(out).isNull());  // nothing saved

    const ProcessResult bad_size = Pixpeek({"-snapshot", out, "-size", "0x10"});
    EXPECT_NE(bad_size.exit_code, 0);
    EXPECT_NE(bad_size.err.find("-size"), std::string::npos);
}

// A headless run on a file that shows nothing of a picture (a text named pic.bmp, a PNG too large
// for the view) exits 4 with one line that names the file and the reason; a PNG that fits is
// shown and exits 0.
TEST(PixpeekSnapshot, AFileThatShowsNoPictureExitsFour) {
    TestFolder folder;
    const QString out = QString::fromStdString(folder.Path("out.png"));
    const std::string text = folder.Write("pic.bmp", {'t', 'e', 'x', 't', '\n'});
    folder.Write("large.png", PngHead(9000, 8000));
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(small.save(QString::fromStdString(folder.Path("small.png"))));
    const struct {
        std::string file;
        int code;
        std::string said;
    } cases[] = {
        {text, 4,
         "snapshot: painting stopped: " + text +
             "：不是可识别的图片（既不是 BMP，也不是其他可读的图片格式）。\n"},
        {folder.Path("large.png"), 4,
         "snapshot: painting stopped: " + folder.Path("large.png") +
             "：图片太大（9000 × 8000），最多可显示 67108864 个像素（8192 × 8192）。\n"},
        {folder.Path("small.png"), 0, ""},
    };
    for (const auto& c : cases) {
        const ProcessResult r =
            Pixpeek({"-snapshot", out, "-size", "20x10", QString::fromStdString(c.file)});
        EXPECT_EQ(r.exit_code, c.code) << c.file;
        // The open's path box, then the one line.
        EXPECT_EQ(r.err.substr(r.err.find("message box: " + c.file + "\n")),
                  "message box: " + c.file + "\n" + c.said);
    }
    EXPECT_EQ(QImage(out).pixel(2, 1), qRgb(10, 20, 30));
}

// Printed into a PDF, a picture that is not shown, or not whole, prints no page: the run writes no
// PDF and exits 4 with the one line of its paints (the view's and the page's say the same); a
// picture shown whole prints.
TEST(PixpeekSnapshot, APictureNotShownWholePrintsNoPdf) {
    TestFolder folder;
    const std::string text = folder.Write("pic.bmp", {'t', 'e', 'x', 't', '\n'});
    hostile_pictures::Bytes cut = hostile_pictures::BmpV5(8, 6);
    cut.resize(14 + 124 + 2 * 4 * 8 + 5);  // two rows and a part of the third
    const std::string incomplete = folder.Write("cut.bmp", cut);
    const std::string whole = folder.Write("whole.bmp", hostile_pictures::BmpV5(8, 6));
    const struct {
        std::string file;
        std::string reason;  // empty: shown whole
    } cases[] = {
        {text, "不是可识别的图片（既不是 BMP，也不是其他可读的图片格式）"},
        {incomplete, "图片不完整：只有 2 行（共 6 行）"},
        {whole, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string pdf = folder.Path("out.pdf");
        std::remove(pdf.c_str());
        const ProcessResult r = Pixpeek({"-snapshot", QString::fromStdString(pdf), "-size", "40x30",
                                         QString::fromStdString(c.file)});
        // The open's path box, then the one line.
        const std::string said =
            c.reason.empty() ? ""
                             : "snapshot: painting stopped: " + c.file + "：" + c.reason + "。\n";
        const std::size_t box = r.err.find("message box: " + c.file + "\n");
        ASSERT_NE(box, std::string::npos) << r.err;
        EXPECT_EQ(r.err.substr(box), "message box: " + c.file + "\n" + said);
        EXPECT_EQ(r.exit_code, c.reason.empty() ? 0 : 4) << r.err;
        EXPECT_EQ(QFile::exists(QString::fromStdString(pdf)), c.reason.empty());
    }
}

// A file that nothing can read or decode is painted as such files always are, whether or not a
// reader recognised its kind: the triples from where the header check stopped, as packed rows of
// the size it read (none when it stopped before the width). The run exits 4 with one line that
// names the file and the reason.
TEST(PixpeekSnapshot, AFileThatNothingDecodesIsPaintedAsItsBytes) {
    TestFolder folder;
    // An 8 x 6 picture's 40-byte header with `bits` and `compression`, then `data` bytes.
    const auto bmp = [](int bits, int compression, int data) {
        std::vector<unsigned char> b = bmp_bytes::SoundHeader(8, 6);
        bmp_bytes::Put32(b, 2, 54 + data);
        bmp_bytes::Put16(b, 28, static_cast<std::uint16_t>(bits));
        bmp_bytes::Put32(b, 30, compression);
        bmp_bytes::Put32(b, 34, data);
        for (int i = 0; i < data; ++i)
            b.push_back(static_cast<unsigned char>(i * 37 + 11));
        return b;
    };
    const std::string text = "a text, not a picture\n";
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        int start;  // where the header check stops; -1: before the width
        const char* reason;
    } cases[] = {
        // Qt's reader takes the header and fails on the missing palette.
        {"8-bit.bmp", bmp(8, 0, 48), 30, "BMP 图片（8 × 6）无法解码："},
        // Run-length compression at 24 bits a pixel, which no reader takes.
        {"rle-24.bmp", bmp(24, 1, 144), 34, "不是可识别的图片"},
        {"text.bmp", std::vector<unsigned char>(text.begin(), text.end()), -1, "不是可识别的图片"},
    };
    const QString out = QString::fromStdString(folder.Path("out.png"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.bytes);
        const ProcessResult r = Pixpeek({"-snapshot", out, "-size", "20x10", path.c_str()});
        EXPECT_EQ(r.exit_code, 4);
        // The program's own lines (a decoder may add its own, such as libpng's).
        std::vector<std::string> said;
        for (std::size_t at = 0; (at = r.err.find("snapshot:", at)) != std::string::npos;) {
            const std::size_t end = r.err.find('\n', at);
            said.push_back(r.err.substr(at, end - at));
            at = end;
        }
        ASSERT_EQ(said.size(), 1u) << r.err;
        const std::string line = "snapshot: painting stopped: " + path + "：";
        EXPECT_EQ(said[0].rfind(line, 0), 0u) << r.err;
        EXPECT_NE(said[0].find(c.reason, line.size()), std::string::npos) << r.err;

        const QImage image(out);
        ASSERT_EQ(image.size(), QSize(20, 10));
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 9; ++x) {
                QRgb want = qRgb(255, 255, 255);
                const std::size_t at = c.start + ((5 - y) * std::size_t{8} + x) * 3;
                if (c.start >= 0 && x < 8 && y < 6 && at + 3 <= c.bytes.size())
                    want = qRgb(c.bytes[at + 2], c.bytes[at + 1], c.bytes[at]);
                ASSERT_EQ(image.pixel(x, y), want) << x << "," << y;
            }
        }
    }
}

// The PNG is compressed: a view of large flat areas takes a small part of its pixels' size, and
// decodes to the very pixels of the picture shown.
TEST(PixpeekSnapshot, TheSavedViewIsCompressedAndExact) {
    TestFolder folder;
    constexpr int kWidth = 1200, kHeight = 1000;
    std::vector<unsigned char> pixels(std::size_t{kWidth} * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = pixels.data() + (std::size_t(y) * kWidth + x) * 3;
            p[0] = static_cast<unsigned char>(x / 40 * 13);
            p[1] = static_cast<unsigned char>(y / 40 * 29);
            p[2] = static_cast<unsigned char>((x + y) / 40 * 7);
        }
    }
    const std::string picture = folder.Write("p.bmp", PictureBytes(kWidth, kHeight, pixels));
    const QString out = QString::fromStdString(folder.Path("out.png"));
    const ProcessResult r = Pixpeek({"-snapshot", out, "-size", "1200x1000", picture.c_str()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    struct stat st;
    ASSERT_EQ(stat(out.toLocal8Bit().constData(), &st), 0);
    EXPECT_LT(st.st_size, static_cast<off_t>(pixels.size() / 20)) << st.st_size << " bytes";
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p =
                pixels.data() + (std::size_t(kHeight - 1 - y) * kWidth + x) * 3;
            ASSERT_EQ(image.pixel(x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }
    }
}

TEST(PixpeekSnapshot, NoFileGivesAnEmptyView) {
    TestFolder folder;
    const QString out = QString::fromStdString(folder.Path("out.png"));
    const ProcessResult r = Pixpeek({"-snapshot", out, "-size", "20x10"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

}  // namespace

namespace {

// The PNG's name reaches the file system byte for byte, also when it is not valid text.
TEST(PixpeekSnapshot, WritesToANameThatIsNotText) {
    TestFolder folder;
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(folder.Path("")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.Path("config")));
    p.setProcessEnvironment(env);
    p.start("/bin/sh", {"-c", "exec \"$0\" -snapshot \"$(printf 'shot\\377.png')\" -size 8x8",
                        PIXPEEK_BINARY});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    struct stat st;
    ASSERT_EQ(stat(folder.Path("shot\xff.png").c_str(), &st), 0);
    EXPECT_GT(st.st_size, 0);
}

}  // namespace

namespace {

// -zoom and -scroll: the view at zoom 4 from view point (1, 0) on; a quarter written either way
// gives the same picture; a zoom that is not n or 1/n, or out of bounds, and a negative scroll
// are malformed.
TEST(PixpeekSnapshot, ZoomsAndScrolls) {
    TestFolder folder;
    // 3 x 20, every row red, green, blue. At zoom 4 it is 12 device pixels wide: in a client
    // 8 wide it scrolls by up to 4.
    std::vector<unsigned char> rows;
    for (int y = 0; y < 20; ++y)
        rows.insert(rows.end(), {0, 0, 255, 0, 255, 0, 255, 0, 0});
    const std::string picture = folder.Write("p.bmp", PictureBytes(3, 20, rows));
    const QString out = QString::fromStdString(folder.Path("out.png"));
    ProcessResult r = Pixpeek({"-snapshot", out, "-size", "8x120", "-zoom", "4", "-scroll", "1,0",
                               QString::fromStdString(picture)});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    QImage image(out);
    ASSERT_EQ(image.size(), QSize(8, 120));
    // Below the readout: green over client columns 0-3, blue over 4-7; white below the picture.
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(image.pixel(x, 60), x < 4 ? qRgb(0, 255, 0) : qRgb(0, 0, 255)) << x;
        EXPECT_EQ(image.pixel(x, 79), x < 4 ? qRgb(0, 255, 0) : qRgb(0, 0, 255)) << x;
        EXPECT_EQ(image.pixel(x, 80), qRgb(255, 255, 255)) << x;
    }

    for (const char* quarter : {"1/4", "0.25"}) {
        const QString q = QString::fromStdString(
            folder.Path(std::string("q") + (quarter[1] == '/' ? "a" : "b") + ".png"));
        r = Pixpeek(
            {"-snapshot", q, "-size", "200x10", "-zoom", quarter, QString::fromStdString(picture)});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    const QImage a(QString::fromStdString(folder.Path("qa.png")));
    EXPECT_EQ(a, QImage(QString::fromStdString(folder.Path("qb.png"))));
    // At a quarter only picture pixels 0 of rows 0, 4, ... show: red, each one device pixel.
    EXPECT_EQ(a.pixel(0, 4), qRgb(255, 0, 0));
    EXPECT_EQ(a.pixel(1, 4), qRgb(255, 255, 255));
    EXPECT_EQ(a.pixel(0, 5), qRgb(255, 255, 255));

    for (const QStringList& bad :
         {QStringList{"-zoom", "3/4"}, QStringList{"-zoom", "128"}, QStringList{"-zoom", "1/32"},
          QStringList{"-zoom", "x"}, QStringList{"-scroll", "-1,0"}, QStringList{"-scroll", "4"}}) {
        r = Pixpeek(QStringList{"-snapshot", out} + bad +
                    QStringList{QString::fromStdString(picture)});
        EXPECT_EQ(r.exit_code, 2) << bad.join(' ').toStdString();
    }
}

// Runs ImageMagick's convert with args; false when it failed.
bool Convert(const QStringList& args) {
    QProcess p;
    p.start(CONVERT_BINARY, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(PixpeekSnapshot, APictureShowsUprightAsItsOrientationTagSays) {
    if (std::string(CONVERT_BINARY).empty())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TestFolder folder;
    // 48 x 32, a colour for each quarter and a dark corner mark: every turn and mirror differs.
    QImage source(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            source.setPixel(x, y,
                            x < 8 && y < 8 ? qRgb(0, 0, 0)
                            : x < 24       ? (y < 16 ? qRgb(230, 40, 40) : qRgb(40, 200, 40))
                                           : (y < 16 ? qRgb(40, 40, 230) : qRgb(240, 220, 60)));
    const QString png = QString::fromStdString(folder.Path("source.png"));
    ASSERT_TRUE(source.save(png));
    const QString plain = QString::fromStdString(folder.Path("plain.jpg"));
    ASSERT_TRUE(Convert({png, "-quality", "100", "-sampling-factor", "1x1", plain}));
    QFile plain_file(plain);
    ASSERT_TRUE(plain_file.open(QIODevice::ReadOnly));
    const QByteArray base = plain_file.readAll();
    ASSERT_TRUE(base.startsWith("\xFF\xD8\xFF\xE0"));  // the JFIF segment first
    const int after_jfif = 4 + ((static_cast<unsigned char>(base[4]) << 8) | base[5]);
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(testing::Message() << "orientation " << tag);
        const QString n = QString::number(tag);
        const QString jpeg = QString::fromStdString(folder.Path("tag" + n.toStdString() + ".jpg"));
        const QString upright =
            QString::fromStdString(folder.Path("up" + n.toStdString() + ".png"));
        const QString shown =
            QString::fromStdString(folder.Path("shown" + n.toStdString() + ".png"));
        QFile file(jpeg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(base.left(after_jfif) + ExifOrientationSegment(tag) + base.mid(after_jfif));
        file.close();
        ASSERT_TRUE(Convert({jpeg, "-auto-orient", upright}));
        const ProcessResult r = Pixpeek({"-snapshot", shown, "-size", "200x100", jpeg});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const QImage want(upright);
        const QImage got(shown);
        ASSERT_EQ(want.size(), tag >= 5 ? QSize(32, 48) : QSize(48, 32));
        const std::string turned = ", turned by its EXIF orientation " + n.toStdString() + "\n";
        EXPECT_EQ(r.out.find(turned) != std::string::npos, tag != 1) << r.out;
        // The shown picture is ImageMagick's upright one, within what two JPEG decoders may
        // differ by, and white beyond it.
        int wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 50; ++x) {
                const QRgb g = got.pixel(x, y);
                const QRgb w = want.rect().contains(x, y) ? want.pixel(x, y) : qRgb(255, 255, 255);
                if ((std::abs(qRed(g) - qRed(w)) > 6 || std::abs(qGreen(g) - qGreen(w)) > 6 ||
                     std::abs(qBlue(g) - qBlue(w)) > 6) &&
                    ++wrong <= 3)
                    ADD_FAILURE() << "(" << x << "," << y << ") shows " << std::hex << g << " for "
                                  << w;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
