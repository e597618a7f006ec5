// The discblend program run as a black box in its headless mode, on the committed samples.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "tests/address_sanitizer.h"

namespace {

struct RunResult {
    int exit_code = -1;
    QString out;
    QString err;
};

class DiscblendSnapshot : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        for (const char* name : {"vorla.bmp", "disc_r24.bmp", "nodisc.bmp"}) {
            ASSERT_TRUE(QFile::copy(QString(SAMPLES_DIR "/") + name, work.filePath(name)));
        }
    }

    // Runs the program with args; with a file-size limit (in KiB) when one is given.
    RunResult Start(const QStringList& args, int size_limit = 0) {
        return size_limit > 0 ? StartThrough(QString("ulimit -f %1").arg(size_limit), args)
                              : StartThrough("", args);
    }

    // Runs the program with args after the shell command `before` (limits), and through
    // `wrapper` (a command that runs the program as another user) when one is given.
    RunResult StartThrough(const QString& before, const QStringList& args,
                           const QStringList& wrapper = {}) {
        QProcess p;
        p.setWorkingDirectory(work.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");  // the headless mode needs no display
        env.insert("XDG_CONFIG_HOME", work.filePath("config"));
        p.setProcessEnvironment(env);
        if (!before.isEmpty() || !wrapper.isEmpty()) {
            const QString run = (before.isEmpty() ? QString() : before + " && ") + "exec \"$@\"";
            p.start("/bin/sh",
                    QStringList{"-c", run, "sh"} + wrapper + QStringList{DISCBLEND_BINARY} + args);
        } else {
            p.start(DISCBLEND_BINARY, args);
        }
        RunResult r;
        if (!p.waitForFinished(60000))
            return r;
        r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QTemporaryDir work;
};

TEST_F(DiscblendSnapshot, PaintsMovesAndWritesMid) {
    const RunResult r = Start({"-snapshot", "shot.png", "-move", "10,10", "disc_r24.bmp"});
    ASSERT_EQ(r.exit_code, 0) << r.err.toStdString();
    // The first paint and the repaint after the move each read both headers and write mid.bmp.
    EXPECT_EQ(r.out.count("Header reads end.\n"), 2);
    EXPECT_EQ(r.out.count("Write the bmp file header...\nHeader finished.\n"), 2);
    EXPECT_FALSE(r.err.contains("message box:")) << r.err.toStdString();

    QFile mid(work.filePath("mid.bmp"));
    ASSERT_TRUE(mid.open(QIODevice::ReadOnly));
    const QByteArray bytes = mid.readAll();
    ASSERT_EQ(bytes.size(), 54 + 64 * 64 * 3);

    const QImage shot(work.filePath("shot.png"));
    ASSERT_EQ(shot.size(), QSize(800, 600));
    // The composite on screen at (290, 300) is mid.bmp's pixels, bottom row first.
    for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 64; x += 5) {
            const int at = 54 + ((63 - y) * 64 + x) * 3;
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
            ASSERT_EQ(shot.pixel(290 + x, 300 + y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }
    }
    // The readout strip at the top right holds text.
    bool text = false;
    for (int y = 0; y < 20 && !text; ++y) {
        for (int x = 650; x < 800 && !text; ++x)
            text = shot.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_TRUE(text);
}

// Without a disc the locator's message is said, and the run fails with one line naming why.
TEST_F(DiscblendSnapshot, PictureWithoutDiscShowsTheLocatorsMessage) {
    const RunResult r = Start({"-snapshot", "shot.png", "-move", "10,10", "nodisc.bmp"});
    EXPECT_EQ(r.exit_code, 4) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("message box: can't find top\n")) << r.err.toStdString();
    EXPECT_EQ(r.err.split('\n').filter("snapshot:"),
              QStringList{
                  "snapshot: painting stopped: 打开的图片中没有圆盘（can't find top），无法合成。"})
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.filePath("mid.bmp")));
    EXPECT_TRUE(QFile::exists(work.filePath("shot.png")));
}

TEST_F(DiscblendSnapshot, FileThatCannotBeOpenedEndsTheStartWithAnError) {
    const RunResult r = Start({"-snapshot", "shot.png", "missing.bmp"});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_FALSE(QFile::exists(work.filePath("shot.png")));
}

// A paint that a file exception stops (no background in the folder) is said in one line on
// standard error, and the run ends with its own exit code.
TEST_F(DiscblendSnapshot, APaintThatFailsExitsWithItsOwnCode) {
    ASSERT_TRUE(QFile::remove(work.filePath("vorla.bmp")));
    const RunResult r = Start({"-snapshot", "shot.png", "-move", "10,10", "disc_r24.bmp"});
    EXPECT_EQ(r.exit_code, 4);
    const QStringList said = r.err.split('\n').filter("snapshot:");
    EXPECT_EQ(said, QStringList{"snapshot: painting stopped: 找不到文件“vorla.bmp”。"})
        << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(work.filePath("shot.png")));
}

// A file that is no picture ends the run with 4 and one line that names it, and no message box.
TEST_F(DiscblendSnapshot, AFileThatIsNoPictureExitsFourWithOneLine) {
    QFile text(work.filePath("pic.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("text, not a picture\n");
    text.close();
    const RunResult r = Start({"-snapshot", "shot.png", "-move", "10,10", "pic.bmp"});
    EXPECT_EQ(r.exit_code, 4);
    const QString path = work.filePath("pic.bmp");
    EXPECT_TRUE(r.err.endsWith("snapshot: painting stopped: " + path +
                               "：不是可识别的图片（既不是 BMP，也不是其他可读的图片格式）。\n"))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n') - r.err.count("QStandardPaths"), 1) << r.err.toStdString();
}

// A write that fails half way (here at a file-size limit, which would otherwise end the
// process) leaves the previous mid.bmp as it was; the failure is said in one line, the view is
// saved, and the run ends with the code of a paint that failed.
TEST_F(DiscblendSnapshot, AWriteThatFailsLeavesThePreviousCompositeWhole) {
    QFile old(work.filePath("mid.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    const QByteArray before(1000, 'm');
    old.write(before);
    old.close();
    const RunResult r = Start({"-snapshot", "shot.png", "-size", "10x10", "disc_r24.bmp"}, 4);
    EXPECT_EQ(r.exit_code, 4) << r.err.toStdString();
    const QStringList said = r.err.split('\n').filter("snapshot:");
    ASSERT_EQ(said.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(said[0].startsWith("snapshot: painting stopped: 无法写入“mid.bmp”："))
        << r.err.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"disc_r24.bmp", "mid.bmp", "nodisc.bmp", "shot.png", "vorla.bmp"}));
}

// The headless run neither reads nor writes the settings: a recent-file list there stays as it
// was, byte for byte, and nothing is added beside it.
TEST_F(DiscblendSnapshot, LeavesTheSettingsAsItFoundThem) {
    const QString folder = work.filePath("config/Local AppWizard-Generated Applications");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile settings(folder + "/discblend.conf");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    const QByteArray before = "[Recent%20File%20List]\nFile1=/elsewhere/picture.bmp\n";
    settings.write(before);
    settings.close();
    const RunResult r = Start({"-snapshot", "shot.png", "disc_r24.bmp"});
    ASSERT_EQ(r.exit_code, 0) << r.err.toStdString();
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"discblend.conf"});
}

// A sound 54-byte header of a width x height 24-bit picture.
QByteArray Header(int width, int height) {
    QByteArray h(54, '\0');
    const auto put32 = [&](int at, quint32 v) {
        for (int k = 0; k < 4; ++k)
            h[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, 54 + 3u * width * height);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    h[26] = 1;
    h[28] = 24;
    put32(34, 3u * width * height);
    return h;
}

// Writes a side x side disc (every pixel blue 1, none in the key colour) as `picture` and a
// background just large enough for it as vorla.bmp (sparse: all zero, nothing on disk).
void WriteScene(const QString& folder, const QString& picture, int side) {
    QFile disc(folder + "/" + picture);
    ASSERT_TRUE(disc.open(QIODevice::WriteOnly));
    disc.write(Header(side, side) + QByteArray(3 * side * side, '\1'));
    disc.close();
    const int width = 290 + side + 2, height = 300 + side;
    QFile background(folder + "/vorla.bmp");
    ASSERT_TRUE(background.open(QIODevice::WriteOnly | QIODevice::Truncate));
    background.write(Header(width, height));
    ASSERT_TRUE(background.resize(54 + 3LL * width * height));
}

// The one line that a failed paint says on standard error.
QStringList Said(const RunResult& r) {
    return r.err.split('\n').filter("snapshot:");
}

// A readout wider than its 150-pixel strip, "circle at (1000,1000) with R 8 ", shows whole: its
// opaque box starts as far left of the view's right edge as the text is wide.
TEST_F(DiscblendSnapshot, AFourDigitReadoutShowsWhole) {
    // A 16 x 16 disc square at (1000, 1000) on the key colour, and a background just large enough.
    constexpr int kSide = 2016;
    QByteArray pixels;
    pixels.reserve(3 * kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool disc = x >= 1000 && x < 1016 && y >= 1000 && y < 1016;
            pixels.append(disc ? "\0\0\xFF" : "\0\xFF\xFF", 3);
        }
    QFile picture(work.filePath("disc.bmp"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(Header(kSide, kSide) + pixels);
    picture.close();
    WriteScene(work.path(), "unused.bmp", kSide);
    const RunResult r = Start({"-snapshot", "shot.png", "-size", "400x300", "disc.bmp"});
    ASSERT_EQ(r.exit_code, 0) << r.err.toStdString();
    const QImage shot(work.filePath("shot.png"));
    ASSERT_EQ(shot.size(), QSize(400, 300));
    // The text in the programs' system font: the application's, 12 pixels high.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    const int wide = QFontMetrics(font).horizontalAdvance("circle at (1000,1000) with R 8 ");
    ASSERT_GT(wide, 150);
    // The background there is black: the box is what is not.
    int first = -1;
    for (int x = 0; x < 400 && first < 0; ++x)
        first = shot.pixel(x, 6) != qRgb(0, 0, 0) ? x : -1;
    EXPECT_EQ(first, 400 - wide);
    EXPECT_EQ(shot.pixel(399, 6), qRgb(255, 255, 255)) << "the box reaches the right edge";
}

// mid.bmp that cannot be written fails the run: exit 4, one line naming the file and the reason,
// and the view saved all the same.
TEST_F(DiscblendSnapshot, ACompositeThatCannotBeWrittenExits4) {
    ASSERT_TRUE(QDir(work.path()).mkdir("mid.bmp"));
    const RunResult folder = Start({"-snapshot", "shot.png", "disc_r24.bmp"});
    EXPECT_EQ(folder.exit_code, 4) << folder.err.toStdString();
    EXPECT_EQ(Said(folder).size(), 1) << folder.err.toStdString();
    EXPECT_TRUE(folder.err.contains("snapshot: painting stopped: 无法写入“mid.bmp”："))
        << folder.err.toStdString();
    EXPECT_FALSE(folder.err.contains("message box:")) << folder.err.toStdString();
    EXPECT_TRUE(QFile::exists(work.filePath("shot.png")));
    ASSERT_TRUE(QDir(work.path()).rmdir("mid.bmp"));

    // A folder the user cannot write, without mid.bmp in it. Root writes anywhere: there the
    // program runs as nobody.
    const QString readonly = work.filePath("readonly");
    ASSERT_TRUE(QDir().mkpath(readonly));
    for (const char* name : {"vorla.bmp", "disc_r24.bmp"})
        ASSERT_TRUE(QFile::copy(work.filePath(name), readonly + "/" + name));
    ASSERT_EQ(chmod(work.path().toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(chmod(readonly.toLocal8Bit().constData(), 0555), 0);
    QStringList as_another_user;
    if (geteuid() == 0)
        as_another_user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    const RunResult locked =
        StartThrough("cd readonly", {"-snapshot", "/dev/null", "disc_r24.bmp"}, as_another_user);
    chmod(readonly.toLocal8Bit().constData(), 0755);
    EXPECT_EQ(locked.exit_code, 4) << locked.err.toStdString();
    EXPECT_EQ(Said(locked).size(), 1) << locked.err.toStdString();
    EXPECT_TRUE(locked.err.contains("snapshot: painting stopped: 无法写入“mid.bmp”："))
        << locked.err.toStdString();
}

// Memory that runs out during a pass fails the run alike, in one line that names the memory. The
// limit lets the program start and read the 4096 x 4096 scene (about 200 MB of address space)
// but not have the alpha plane's 128 MiB on top (about 330 MB in all).
TEST_F(DiscblendSnapshot, MemoryThatRunsOutExits4) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
    WriteScene(work.path(), "big.bmp", 4096);
    const RunResult r = StartThrough("ulimit -v 260000", {"-snapshot", "shot.png", "big.bmp"});
    EXPECT_EQ(r.exit_code, 4) << r.err.toStdString();
    EXPECT_EQ(Said(r).size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("snapshot: painting stopped: 内存不足：")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.filePath("mid.bmp")));
}

// The PNG is written whole or not at all: at a file-size limit below its size nothing of it is
// left, under its name or any other.
TEST_F(DiscblendSnapshot, APngThatCannotBeWrittenLeavesNothing) {
    const RunResult r = Start({"-snapshot", "shot.png", "disc_r24.bmp"}, 8);
    EXPECT_EQ(r.exit_code, 3) << r.err.toStdString();
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
              "disc_r24.bmp nodisc.bmp vorla.bmp");
}

// SIGTERM or SIGINT while mid.bmp of a large scene is written: the program ends by the signal, the
// new file is gone, and the previous mid.bmp is whole. The program is killed as soon as its new
// file appears.
TEST_F(DiscblendSnapshot, ATerminatingSignalDuringTheWriteLeavesNoWorkingFile) {
    WriteScene(work.path(), "big.bmp", 2048);
    const QByteArray before(1000, 'm');
    for (const int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        bool interrupted = false;
        for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
            QFile old(work.filePath("mid.bmp"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write(before);
            old.close();
            const int watch = inotify_init1(IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(inotify_add_watch(watch, work.path().toLocal8Bit().constData(), IN_CREATE),
                      0);
            QProcess p;
            p.setWorkingDirectory(work.path());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove("DISPLAY");
            env.insert("XDG_CONFIG_HOME", work.filePath("config"));
            p.setProcessEnvironment(env);
            p.setStandardOutputFile(QProcess::nullDevice());
            // The program keeps both cores busy while it writes: at a lower priority it leaves
            // one to this test as soon as the new file wakes it, so the signal comes mid-write.
            p.setChildProcessModifier([] { ::setpriority(PRIO_PROCESS, 0, 10); });
            // The program gets the signal's default action, which a test run in the background
            // may have inherited as ignored.
            const auto previous = std::signal(signal_number, SIG_DFL);
            p.start(DISCBLEND_BINARY, {"-snapshot", "shot.png", "big.bmp"});
            std::signal(signal_number, previous);
            ASSERT_TRUE(p.waitForStarted());
            // Wait for the new file beside mid.bmp.
            bool seen = false;
            alignas(inotify_event) char events[4096];
            while (!seen) {
                const ssize_t got = read(watch, events, sizeof events);
                ASSERT_GT(got, 0);
                for (char* at = events; at < events + got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    seen =
                        seen || (event->len > 0 && QByteArray(event->name).startsWith(".mid.bmp."));
                    at += sizeof(inotify_event) + event->len;
                }
            }
            kill(static_cast<pid_t>(p.processId()), signal_number);
            close(watch);
            ASSERT_TRUE(p.waitForFinished(60000));
            QFile now(work.filePath("mid.bmp"));
            ASSERT_TRUE(now.open(QIODevice::ReadOnly));
            // A write that ended before the signal came proves nothing: try again.
            interrupted = p.exitStatus() == QProcess::CrashExit && now.readAll() == before;
            if (!interrupted)
                continue;
            EXPECT_EQ(
                QDir(work.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
                "big.bmp disc_r24.bmp mid.bmp nodisc.bmp vorla.bmp");
        }
        EXPECT_TRUE(interrupted) << "every write ended before the signal";
    }
}

// Every pass that ends without its composite fails the run: exit 4, one line on standard error
// that names the cause, no mid.bmp, and the view saved.
TEST_F(DiscblendSnapshot, EveryPassWithoutItsCompositeExits4WithOneLine) {
    QFile sample(work.filePath("disc_r24.bmp"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray disc = sample.readAll();
    sample.close();
    // A 60 x 60 picture on the key colour with red where `in` holds.
    const auto picture = [](const auto& in) {
        QByteArray bytes = Header(60, 60);
        for (int stored = 0; stored < 60; ++stored)
            for (int x = 0; x < 60; ++x)
                bytes += in(x, 59 - stored) ? QByteArray("\x00\x00\xff", 3)
                                            : QByteArray("\x00\xff\xff", 3);
        return bytes;
    };
    const QByteArray none = picture([](int, int) { return false; });
    // A bounding box 21 high and 20 wide.
    const QByteArray odd =
        picture([](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y <= 30; });
    struct Case {
        const char* name;
        QByteArray background;  // empty: the sample
        QByteArray picture;
        QString line;  // what the line after "snapshot: painting stopped: " starts or ends with
    };
    const QString folder = QDir(work.path()).canonicalPath();
    const Case cases[] = {
        {"background is text", "not a picture\n", disc,
         "当前文件夹 " + folder +
             " 中的背景图片 vorla.bmp 不是可识别的图片（既不是 "
             "BMP，也不是其他可读的图片格式），无法合成。"},
        {"background cut short", Header(356, 364) + QByteArray(100, '\0'), disc,
         "当前文件夹 " + folder +
             " 中的背景图片 vorla.bmp 不是完整的未压缩 24 位 BMP 图片，无法合成。"},
        {"background too small", Header(300, 320) + QByteArray(3 * 300 * 320, '\0'), disc,
         "图片太大：64 × 64 的图片在背景的 (290, 300) 处合成，需要至少 354 × 364 的 "
         "vorla.bmp，而它只有 300 × 320。"},
        {"picture cut short",
         {},
         disc.left(54 + 1000),
         "文件不完整：64 × 64 的图片需要 12288 字节像素数据，文件中只有 1000 字节。"},
        {"no disc", {}, none, "打开的图片中没有圆盘（can't find top），无法合成。"},
        {"disc of the wrong shape",
         {},
         odd,
         "打开的图片中的圆盘不合要求（height value is not an even number），无法合成。"},
    };
    const QByteArray sample_background = [&] {
        QFile f(work.filePath("vorla.bmp"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(work.filePath("mid.bmp"));
        QFile background(work.filePath("vorla.bmp"));
        ASSERT_TRUE(background.open(QIODevice::WriteOnly | QIODevice::Truncate));
        background.write(c.background.isEmpty() ? sample_background : c.background);
        background.close();
        QFile picture(work.filePath("pic.bmp"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
        picture.write(c.picture);
        picture.close();

        const RunResult r = Start({"-snapshot", "shot.png", "-move", "10,10", "pic.bmp"});
        EXPECT_EQ(r.exit_code, 4) << r.err.toStdString();
        const QStringList said = Said(r);
        ASSERT_EQ(said.size(), 1) << r.err.toStdString();
        const QString reason = said[0].mid(QString("snapshot: painting stopped: ").size());
        EXPECT_TRUE(said[0].startsWith("snapshot: painting stopped: ")) << r.err.toStdString();
        EXPECT_TRUE(reason.startsWith(c.line) || reason.endsWith(c.line)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(work.filePath("mid.bmp")));
        EXPECT_TRUE(QFile::exists(work.filePath("shot.png")));
    }
}

}  // namespace
