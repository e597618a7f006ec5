// Where the settings are kept and what is read as settings.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "framework/core/afx_messages.h"
#include "tests/shell/fifo_watch.h"
#include "tests/shell/shell_fixture.h"

namespace {

bool IsFifo(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

}  // namespace

// Settings are read only from a regular file: a FIFO at the settings file's path would block the
// start forever. It is neither read nor written nor removed; the program starts with the defaults.
TEST_F(ShellTest, SettingsAreReadOnlyFromARegularFile) {
    const std::string settings = SettingsFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(settings)).path()));
    FifoWatch fifo(settings);
    ASSERT_TRUE(fifo.Made());

    ASSERT_TRUE(Start());
    EXPECT_EQ(AfxGetApp()->m_nNumPreviewPages, 0);
    const std::string picture = WriteFile("p.bmp");
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(picture.c_str()), nullptr);
    End();

    messages_.clear();
    EXPECT_FALSE(Start({"-Unregister"}));
    EXPECT_EQ(exit_code_, 1);
    EXPECT_EQ(messages_, std::vector<std::string>{kAfxUnregisterFailed});

    EXPECT_FALSE(fifo.Opened());
    EXPECT_TRUE(IsFifo(settings));
}

// By the XDG base-directory rule a relative XDG_CONFIG_HOME is ignored: the settings go to
// ~/.config, and nothing is made in the current folder.
TEST_F(ShellTest, ARelativeConfigFolderIsIgnored) {
    struct Home {
        QByteArray before = qgetenv("HOME");
        ~Home() { qputenv("HOME", before); }
    } home;
    qputenv("HOME", QByteArray::fromStdString(Path("home")));
    qputenv("XDG_CONFIG_HOME", "relative");
    ASSERT_TRUE(Start());
    const std::string picture = WriteFile("p.bmp");
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(picture.c_str()), nullptr);
    End();

    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("relative"))));
    QSettings settings(QString::fromStdString(Path("home/.config/Local AppWizard-Generated "
                                                   "Applications/" PROGRAM_NAME ".conf")),
                       QSettings::IniFormat);
    EXPECT_EQ(settings.value("Recent File List/File1").toString().toStdString(), picture);
}
