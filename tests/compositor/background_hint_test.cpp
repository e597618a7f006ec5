// discblend's status-bar hint names the background of an installation laid out as PREFIX/bin and
// PREFIX/share/discblend, when there is one.
#include "compositor/background_hint.h"

#include <gtest/gtest.h>

#include <QDir>

#include "tests/integration/test_files.h"

// The two states are checked in this order in one prefix: first with only bin present, then with
// the background file added.
TEST(BackgroundHint, NamesTheFolderAndTheInstalledBackgroundWhenThereIsOne) {
    TestFolder prefix;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(prefix.Path("bin"))));
    const std::string bin = prefix.Path("bin");
    // No installed file gives an empty string, and an empty path leaves the copy advice out of the
    // hint.
    EXPECT_EQ(InstalledBackground("vorla.bmp", bin), "");
    EXPECT_EQ(BackgroundHintText("vorla.bmp", "/pictures", ""),
              "当前文件夹 /pictures 中没有背景图片 vorla.bmp，无法合成。");

    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(prefix.Path("share/discblend"))));
    // Two bytes are enough here, as the lookup is expected to name the file though it holds no
    // whole picture.
    const std::string installed = prefix.Write("share/discblend/vorla.bmp", {'B', 'M'});
    EXPECT_EQ(InstalledBackground("vorla.bmp", bin), installed);
    // A trailing slash on the bin folder must still lead to the same path, compared as text.
    EXPECT_EQ(InstalledBackground("vorla.bmp", bin + "/"), installed);
    EXPECT_EQ(BackgroundHintText("vorla.bmp", "/pictures", installed),
              "当前文件夹 /pictures 中没有背景图片 vorla.bmp，无法合成；可将 " + installed +
                  " 复制到该文件夹。");
}
