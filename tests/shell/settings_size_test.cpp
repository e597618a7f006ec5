// A settings file far larger than any the programs write is read only as far as its first MiB.
#include <time.h>

#include <QDir>
#include <QFileInfo>

#include "framework/docview/recent_file_list.h"
#include "framework/files/settings_file.h"
#include "tests/shell/shell_fixture.h"

namespace {

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

// 60 MB of settings: a recent file within the first MiB, a line that crosses it, and after it a
// setting and a million recent-file entries. Start-up reads the first part only, says so once on
// standard error, and costs far less than reading it all (several seconds); the next write keeps
// what was read.
TEST_F(ShellTest, ASettingsFileIsReadUpToItsFirstMebibyte) {
    const std::string picture = WriteFile("first.bmp");
    std::string text = "[Recent File List]\nFile1=" + picture + "\n";
    text += "Crossing=" + std::string(kMostSettingsBytes, 'x') + "\n";
    text += "[Settings]\nPreviewPages=3\n[More]\n";
    for (int i = 0; text.size() < 60u << 20; ++i)
        text += "File" + std::to_string(i) + "=/home/someone/pictures/holiday/picture.png\n";
    const std::string file = SettingsFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(file)).path()));
    ASSERT_TRUE(WriteFile(file.substr(Path("").size() + 1), text) == file);

    testing::internal::CaptureStderr();
    const double before = ProcessorSeconds();
    const bool started = Start();
    const double spent = ProcessorSeconds() - before;
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_LT(spent, 1.0) << "start-up took " << spent << " s of processor time";
    const CRecentFileList* recent = AfxGetApp()->GetRecentFileList();
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->GetSize(), 1);
    EXPECT_EQ((*recent)[0], picture);
    EXPECT_EQ(AfxGetApp()->m_nNumPreviewPages, 0) << "a setting past the first MiB was read";
    const std::string line = "大于 1048576 字节";
    const std::size_t at = said.find(line);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said more than once: " << said;

    End();
    const qint64 size = QFileInfo(QString::fromStdString(file)).size();
    EXPECT_LT(size, kMostSettingsBytes) << "the ignored part was written back";
    ASSERT_TRUE(Start());
    ASSERT_GE(AfxGetApp()->GetRecentFileList()->GetSize(), 1);
    EXPECT_EQ((*AfxGetApp()->GetRecentFileList())[0], picture);
}
