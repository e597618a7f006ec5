// The discblend program run as a black box in its headless mode, on the committed samples.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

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
        QProcess p;
        p.setWorkingDirectory(work.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");  // the headless mode needs no display
        env.insert("XDG_CONFIG_HOME", work.filePath("config"));
        p.setProcessEnvironment(env);
        if (size_limit > 0) {
            p.start("/bin/sh",
                    QStringList{"-c", QString("ulimit -f %1 && exec \"$0\" \"$@\"").arg(size_limit),
                                DISCBLEND_BINARY} +
                        args);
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

TEST_F(DiscblendSnapshot, PictureWithoutDiscShowsTheLocatorsMessage) {
    const RunResult r = Start({"-snapshot", "shot.png", "nodisc.bmp"});
    ASSERT_EQ(r.exit_code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("message box: can't find top\n")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.filePath("mid.bmp")));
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

}  // namespace
