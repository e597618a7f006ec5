// Save As writes what the view shows: the picture upright, the frame shown, discblend's composite;
// it refuses a picture whose data ends early and a name that is not a regular file, and names the
// system's reason for a failed write in every format.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <csignal>
#include <cstring>

#include "framework/core/command_ids.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "framework/window/backdrop_flatten.h"
#include "tests/shell/shell_fixture.h"

namespace {

bool WriteBytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture whose every row and column differs: a turn or a flip shows in every pixel.
QImage Distinct(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(4 * x, 4 * y, 255 - 2 * (x + y)));
    }
    return image;
}

// A JPEG of picture with an EXIF segment holding only the orientation tag, after its JFIF segment.
QByteArray OrientedJpeg(const QImage& picture, int orientation) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(95);
    if (!writer.write(picture))
        return {};
    const QByteArray exif = QByteArray(
                                "\xFF\xE1\x00\x22"
                                "Exif\0\0MM\0\x2A\0\0\0\x08"
                                "\0\x01\x01\x12\0\x03\0\0\0\x01\0",
                                29) +
                            QByteArray(1, static_cast<char>(orientation)) + QByteArray(6, '\0');
    // After SOI and the APP0 segment, whose length follows its marker.
    const int app0 =
        4 + ((static_cast<unsigned char>(jpeg[4]) << 8) | static_cast<unsigned char>(jpeg[5]));
    return jpeg.left(app0) + exif + jpeg.mid(app0);
}

// The picture in a file as Qt's readers give it upright, in 32-bit RGB.
QImage Upright(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage Read(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// A JPEG turned by its orientation tag is saved as the view shows it, upright: as a PNG pixel for
// pixel, as a JPEG re-encoded upright with no tag to turn it again. A turned JPEG's own bytes would
// be read unturned by a reader that ignores the tag.
TEST_F(ShellTest, SaveAsWritesATurnedPictureUpright) {
    if (PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "discblend saves its composite";
    const QImage stored = Distinct(64, 48);
    ASSERT_TRUE(Start());
    for (const int orientation : {3, 6, 8}) {
        const std::string name = "turned" + std::to_string(orientation);
        const std::string jpeg = Path(name + ".jpg");
        ASSERT_TRUE(WriteBytes(jpeg, OrientedJpeg(stored, orientation)));
        const QImage shown = Upright(jpeg);
        ASSERT_EQ(shown.width(), orientation == 3 ? 64 : 48) << "the reader did not turn it";
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(jpeg.c_str()), nullptr);
        messages_.clear();
        const std::string png = Path(name + "-saved.png");
        EXPECT_TRUE(Frame()->GetActiveDocument()->DoSave(png.c_str())) << orientation;
        EXPECT_TRUE(messages_.empty()) << (messages_.empty() ? "" : messages_[0]);
        EXPECT_TRUE(Read(png) == shown)
            << "orientation " << orientation << ": the PNG is not the picture the view shows";

        ASSERT_NE(AfxGetApp()->OpenDocumentFile(jpeg.c_str()), nullptr);
        const std::string again = Path(name + "-saved.jpg");
        EXPECT_TRUE(Frame()->GetActiveDocument()->DoSave(again.c_str())) << orientation;
        // Read without the tag's turn: upright already, close to the view (JPEG is lossy).
        const QImage rewritten = Read(again);
        ASSERT_EQ(rewritten.width(), shown.width()) << "orientation " << orientation;
        ASSERT_EQ(rewritten.height(), shown.height()) << "orientation " << orientation;
        long long off = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                off += std::abs(qRed(rewritten.pixel(x, y)) - qRed(shown.pixel(x, y))) > 24;
        }
        EXPECT_LT(off, shown.width() * shown.height() / 50) << "orientation " << orientation;
    }
}

// Pixel data that ends before the last row: the view shows the missing rows in its background
// colour, which Save As does not pass off as the picture's, in another format or its own.
TEST_F(ShellTest, SaveAsRefusesAPictureWhoseDataEndsEarly) {
    if (PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "discblend saves its composite";
    // Noise compresses badly, so that half the file holds about half the rows.
    QImage noise(96, 96, QImage::Format_RGB888);
    unsigned seed = 1;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            seed = seed * 1103515245 + 12345;
            noise.setPixel(x, y, seed >> 8);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(noise.save(&buffer, "png"));
    const std::string cut = Path("cut.png");
    ASSERT_TRUE(WriteBytes(cut, png.left(png.size() / 2)));
    ASSERT_TRUE(Start({cut}));
    for (const std::string name : {"cut-saved.bmp", "cut-saved.png"}) {
        messages_.clear();
        EXPECT_FALSE(Frame()->GetActiveDocument()->DoSave(Path(name).c_str())) << name;
        ASSERT_EQ(messages_.size(), 1u) << name;
        EXPECT_NE(messages_[0].find("图片不完整"), std::string::npos) << messages_[0];
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path(name)))) << name;
    }
}

// A name that is not a regular file is refused, saying what it is, and left as it was; a link to a
// regular file writes that file and stays a link.
TEST_F(ShellTest, SaveAsWritesOnlyRegularFilesNamingWhatElseIsThere) {
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 40);
    ASSERT_TRUE(Start({picture}));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    QCoreApplication::processEvents();

    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("folder.png"))));
    ASSERT_EQ(::mkfifo(Path("pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("loop.png", Path("loop.png").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere/x.png", Path("dangling.png").c_str()), 0);
    const struct {
        std::string name, said;
    } refused[] = {
        {Path("folder.png"), "一个文件夹"},
        {Path("pipe.png"), "一个命名管道（FIFO）"},
        {Path("loop.png"), "一个循环的符号链接"},
        {Path("dangling.png"), "指向不存在的文件"},
    };
    for (const auto& c : refused) {
        messages_.clear();
        EXPECT_FALSE(Frame()->GetActiveDocument()->DoSave(c.name.c_str())) << c.name;
        ASSERT_EQ(messages_.size(), 1u) << c.name;
        EXPECT_NE(messages_[0].find(c.said), std::string::npos) << messages_[0];
        EXPECT_NE(messages_[0].find("不是普通文件"), std::string::npos) << messages_[0];
    }
    struct stat status {};
    EXPECT_TRUE(::lstat(Path("pipe.png").c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
    EXPECT_TRUE(::lstat(Path("loop.png").c_str(), &status) == 0 && S_ISLNK(status.st_mode));
    EXPECT_TRUE(::lstat(Path("dangling.png").c_str(), &status) == 0 && S_ISLNK(status.st_mode));

    // A device, under a name with a writable format's extension.
    const std::string device = Path("full.png");
    ASSERT_EQ(::symlink("/dev/full", device.c_str()), 0);
    messages_.clear();
    EXPECT_FALSE(Frame()->GetActiveDocument()->DoSave(device.c_str()));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("一个设备"), std::string::npos) << messages_[0];

    const std::string target = Path("real.png");
    ASSERT_TRUE(WriteBytes(target, "old"));
    const std::string link = Path("link.png");
    ASSERT_EQ(::symlink("real.png", link.c_str()), 0);
    messages_.clear();
    EXPECT_TRUE(Frame()->GetActiveDocument()->DoSave(link.c_str()))
        << (messages_.empty() ? "" : messages_[0]);
    EXPECT_TRUE(::lstat(link.c_str(), &status) == 0 && S_ISLNK(status.st_mode));
    EXPECT_FALSE(QImage(QString::fromStdString(target)).isNull()) << "the link's file holds no PNG";
}

// A write that fails names the system's reason, the same for every format a writer takes: here a
// file-size limit of 100 bytes (EFBIG) that no picture's file fits in.
TEST_F(ShellTest, AFailedWriteNamesTheSystemsReasonInEveryFormat) {
    const std::string picture = Path("p.bmp");
    WriteCheckeredDisc(picture, 40);
    ASSERT_TRUE(Start({picture}));
    Frame()->GetActiveView()->UpdateWindow();
    QCoreApplication::processEvents();

    struct Limit {
        rlimit before{};
        void (*handler)(int) = SIG_DFL;
        Limit() {
            ::getrlimit(RLIMIT_FSIZE, &before);
            handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = before;
            small.rlim_cur = 100;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        ~Limit() {
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, handler);
        }
    };
    const std::string reason = std::strerror(EFBIG);
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const std::string name = Path("limited." + format.toStdString());
        messages_.clear();
        bool saved = false;
        {
            const Limit limit;
            saved = Frame()->GetActiveDocument()->DoSave(name.c_str());
        }
        if (saved) {
            // A format whose file of this picture fits in 100 bytes (XBM of few colours may).
            EXPECT_LE(QFileInfo(QString::fromStdString(name)).size(), 100) << format.constData();
            continue;
        }
        ASSERT_EQ(messages_.size(), 1u) << format.constData();
        EXPECT_EQ(messages_[0], "没有写入“" + name + "”：" + reason) << format.constData();
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(name))) << format.constData();
    }
}

// On a full file system (a 64 KiB tmpfs that tests/e2e/full_disk.sh mounts and fills, named by
// FULL_FOLDER), every format names "No space left on device" as the system words it.
TEST_F(ShellTest, AFullDiskIsNamedInEveryFormat) {
    const QByteArray full = qgetenv("FULL_FOLDER");
    if (full.isEmpty())
        GTEST_SKIP() << "no full file system (run through tests/e2e/full_disk.sh)";
    const std::string picture = Path("p.bmp");
    WriteCheckeredDisc(picture, 100);  // its files larger than what the full disk has left
    ASSERT_TRUE(Start({picture}));
    Frame()->GetActiveView()->Invalidate();
    Frame()->GetActiveView()->UpdateWindow();
    const std::string reason = std::strerror(ENOSPC);
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const std::string name = full.toStdString() + "/saved." + format.toStdString();
        messages_.clear();
        if (Frame()->GetActiveDocument()->DoSave(name.c_str()))
            continue;  // small enough for what is left
        ASSERT_EQ(messages_.size(), 1u) << format.constData();
        EXPECT_EQ(messages_[0], "没有写入“" + name + "”：" + reason) << format.constData();
    }
}

// pixpeek saves the frame it shows of an animated picture.
TEST_F(ShellTest, SaveAsWritesTheFrameShown) {
    if (PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "discblend saves its composite";
    const std::string first = Path("f1.png"), second = Path("f2.png");
    ASSERT_TRUE(Distinct(20, 10).save(QString::fromStdString(first)));
    ASSERT_TRUE(Distinct(20, 10).mirrored(true, false).save(QString::fromStdString(second)));
    const std::string gif = Path("two.gif");
    QProcess magick;
    magick.start(CONVERT, {QString::fromStdString(first), QString::fromStdString(second),
                           QString::fromStdString(gif)});
    ASSERT_TRUE(magick.waitForFinished()) << "ImageMagick did not finish";
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(gif)))
        << magick.readAllStandardError().toStdString();
    QImageReader frames(QString::fromStdString(gif));
    frames.read();
    const QImage expected = frames.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());

    ASSERT_TRUE(Start({gif}));
    CView* view = Frame()->GetActiveView();
    view->Invalidate();
    view->UpdateWindow();
    ASSERT_TRUE(view->CanStepFrame(1)) << "the view does not know the frames";
    view->StepFrame(1);
    view->UpdateWindow();
    const std::string saved = Path("frame2.png");
    EXPECT_TRUE(Frame()->GetActiveDocument()->DoSave(saved.c_str()))
        << (messages_.empty() ? "" : messages_[0]);
    EXPECT_TRUE(Read(saved) == expected) << "not the second frame, which the view shows";
}

// discblend saves the composite that its view shows (mid.bmp's picture) in the format the name
// asks for; with no composite made (a picture without a disc) it says so and writes nothing.
TEST_F(ShellTest, DiscblendSavesTheComposite) {
    if (!PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "pixpeek saves the opened picture";
    const std::string picture = Path("disc.bmp");
    WriteCheckeredDisc(picture, 40);
    ASSERT_TRUE(Start({picture}));
    Frame()->GetActiveView()->UpdateWindow();
    QCoreApplication::processEvents();
    const QImage composite = BmpImage(Path("mid.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(composite.isNull()) << "the paint wrote no mid.bmp";
    for (const std::string name : {"result.png", "result.bmp", "result.ppm"}) {
        messages_.clear();
        EXPECT_TRUE(Frame()->GetActiveDocument()->DoSave(Path(name).c_str()))
            << (messages_.empty() ? "" : messages_[0]);
        EXPECT_TRUE(Read(Path(name)) == composite) << name << " is not the composite";
    }

    const std::string plain = Path("plain.bmp");
    WriteDiscPicture(plain, 1);  // a disc of one pixel, whose height is not even
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(plain.c_str()), nullptr);
    Frame()->GetActiveView()->Invalidate();
    Frame()->GetActiveView()->UpdateWindow();
    messages_.clear();
    EXPECT_FALSE(Frame()->GetActiveDocument()->DoSave(Path("none.png").c_str()));
    ASSERT_FALSE(messages_.empty());
    EXPECT_NE(messages_.back().find("没有可以保存的合成结果"), std::string::npos)
        << messages_.back();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("none.png"))));
}

// A transparent picture saved in a format without transparency is mixed over the backdrop that
// pixpeek shows (the checkerboard at first); a format with transparency keeps it.
TEST_F(ShellTest, SaveAsMixesTransparencyOverTheBackdropShown) {
    if (PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "discblend saves its composite";
    QImage soft(24, 20, QImage::Format_ARGB32);
    for (int y = 0; y < soft.height(); ++y) {
        for (int x = 0; x < soft.width(); ++x)
            soft.setPixel(x, y, qRgba(200, 40 + 5 * x, 10 * y, 12 * x));
    }
    const std::string png = Path("soft.png");
    ASSERT_TRUE(soft.save(QString::fromStdString(png)));
    ASSERT_TRUE(Start({png}));
    Frame()->GetActiveView()->Invalidate();
    Frame()->GetActiveView()->UpdateWindow();
    const QImage over = FlattenedOnBackdrop(QImage(QString::fromStdString(png)), Backdrop{});
    for (const std::string name : {"flat.bmp", "flat.ppm"}) {
        messages_.clear();
        EXPECT_TRUE(Frame()->GetActiveDocument()->DoSave(Path(name).c_str()))
            << (messages_.empty() ? "" : messages_[0]);
        EXPECT_TRUE(Read(Path(name)) == over) << name << " is not mixed over the checkerboard";
    }
    if (!QImageWriter::supportedImageFormats().contains("tiff"))
        return;  // no TIFF writer installed
    ASSERT_TRUE(Frame()->GetActiveDocument()->DoSave(Path("kept.tiff").c_str()));
    // Its alpha as the file holds it (the colour under an alpha of 0 is no one's to keep).
    const QImage kept =
        QImage(QString::fromStdString(Path("kept.tiff"))).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(kept.size(), soft.size());
    int lost = 0;
    for (int y = 0; y < soft.height(); ++y) {
        for (int x = 0; x < soft.width(); ++x)
            lost += qAlpha(kept.pixel(x, y)) != qAlpha(soft.pixel(x, y));
    }
    EXPECT_EQ(lost, 0) << "the TIFF lost the transparency of " << lost << " pixels";
}
