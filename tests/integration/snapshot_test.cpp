// pixpeek's headless one-shot mode, run as a black box.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QProcess>

#include "tests/integration/test_files.h"

namespace {

struct ProcessResult {
    int exit_code;
    std::string out, err;
};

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
