// Each command-line switch, started as the entry point starts the program.
#include <QDir>

#include "framework/app/headless.h"
#include "framework/core/afx_messages.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/docview/recent_file_list.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Starts the program in process with one argument list after another and compares the exit code,
// the messages and what is left behind: a window, a settings file or print jobs. Tables of cases
// drive most tests, with a null pointer standing for a result that must not occur. Messages gather
// in the fixture's messages_, so each table loop clears them before Start. A start that leaves the
// program running is paired with End, which must come before the next start and before the
// settings are compared.
struct StartCase {
    const char* name;
    std::vector<std::string> args;  // "FILE" stands for a file that exists, "GONE" for none
    bool starts;
    const char* caption;  // when it starts
    // The value expected from AfxOleGetUserCtrl; it is false for the automation switches, but it
    // is not compared for a case that does not start.
    bool user_control;
};

}  // namespace

TEST_F(ShellTest, SwitchesThatStartTheProgram) {
    const std::string file = WriteFile("a.bmp");
    const StartCase cases[] = {
        {"no arguments", {}, true, "无标题 - " PROGRAM_NAME, true},
        {"a file", {"FILE"}, true, "a.bmp - " PROGRAM_NAME, true},
        {"a file that cannot be opened", {"GONE"}, false, nullptr, true},
        {"dde", {"-dde"}, true, "无标题 - " PROGRAM_NAME, true},
        {"dde with a file", {"/dde", "FILE"}, true, "a.bmp - " PROGRAM_NAME, true},
        {"dde compared with case", {"-DDE"}, true, "无标题 - " PROGRAM_NAME, true},
        {"Embedding", {"-Embedding"}, true, "无标题 - " PROGRAM_NAME, false},
        {"Automation without case", {"/AUTOMATION"}, true, "无标题 - " PROGRAM_NAME, false},
    };
    for (const StartCase& c : cases) {
        std::vector<std::string> args;
        // The placeholders become paths here because the fixture's folder is known only at run
        // time; switches pass through unchanged.
        for (const std::string& a : c.args)
            args.push_back(a == "FILE" ? file : a == "GONE" ? Path("gone.bmp") : a);
        messages_.clear();
        EXPECT_EQ(Start(args), c.starts) << c.name;
        // A failed start leaves no main window, so the checks below would dereference null; the
        // loop moves on without calling End.
        if (!c.starts) {
            EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr) << c.name;
            EXPECT_EQ(exit_code_, 1) << c.name;
            EXPECT_EQ(messages_.size(), 1u) << c.name << ": the file error";
            continue;
        }
        EXPECT_TRUE(Window()->isVisible()) << c.name;
        EXPECT_EQ(Caption().toStdString(), c.caption) << c.name;
        EXPECT_EQ(AfxOleGetUserCtrl(), c.user_control) << c.name;
        End();
    }
}

TEST_F(ShellTest, UnregisterRemovesTheSettingsReportsAndWritesNothingBack) {
    struct Case {
        std::vector<std::string> args;
        bool settings_removable;
        const char* message;  // null: none
        int exit_code;
    };
    // The first two rows differ in spelling and prefix, the third adds -Embedding, which drops the
    // message but still removes the settings, and the last makes the removal fail.
    const Case cases[] = {
        {{"-Unregister"}, true, kAfxUnregisterDone, 0},
        {{"/unregserver"}, true, kAfxUnregisterDone, 0},
        {{"-Unregister", "-Embedding"}, true, nullptr, 0},
        {{"-Unregister"}, false, kAfxUnregisterFailed, 1},
    };
    for (const Case& c : cases) {
        const std::string settings = SettingsFile();
        // The case before may have left a folder or a file at this path, and each needs its own
        // call to remove it.
        QDir(QString::fromStdString(settings)).removeRecursively();
        QFile::remove(QString::fromStdString(settings));
        if (c.settings_removable) {
            // The QSettings object writes its file when it is destroyed at the end of this block,
            // so the file exists before Start.
            QSettings s(QString::fromStdString(settings), QSettings::IniFormat);
            s.setValue("Recent File List/File1", QString::fromStdString(WriteFile("old.bmp")));
        } else {
            QDir().mkpath(QString::fromStdString(settings));  // a folder where the file goes
        }
        messages_.clear();
        // Start returns false even when unregistering succeeds, because the program ends without
        // running; the exit code tells success from failure.
        EXPECT_FALSE(Start(c.args)) << c.args[0];
        EXPECT_EQ(exit_code_, c.exit_code) << c.args[0];
        if (c.message) {
            EXPECT_EQ(messages_, std::vector<std::string>{c.message}) << c.args[0];
        } else {
            EXPECT_TRUE(messages_.empty()) << c.args[0];
        }
        if (c.settings_removable) {
            // The recent-file list read at start is not written back at exit.
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(settings))) << c.args[0];
        }
    }
    // The last case leaves a folder where the settings file belongs.
    QDir(QString::fromStdString(SettingsFile())).removeRecursively();
}

// A headless run is not the user's session: it starts with an empty recent-file list and the
// default preview page count, and writes nothing back.
TEST_F(ShellTest, HeadlessRunNeitherReadsNorWritesTheSettings) {
    const QString settings = QString::fromStdString(SettingsFile());
    {
        QSettings s(settings, QSettings::IniFormat);
        s.setValue("Recent File List/File1", QString::fromStdString(WriteFile("old.bmp")));
        s.setValue("Settings/PreviewPages", 2);
    }
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    struct Headless {
        Headless() { fw::SetHeadless(true); }
        ~Headless() { fw::SetHeadless(false); }
    } headless;
    ASSERT_TRUE(Start({WriteFile("new.bmp")}));
    const CRecentFileList* recent = AfxGetApp()->GetRecentFileList();
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ((*recent)[0], AfxGetApp()->GetDocTemplate()->GetDocument()->GetPathName());
    EXPECT_EQ((*recent)[1], "");
    EXPECT_EQ(AfxGetApp()->m_nNumPreviewPages, 0);
    End();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ShellTest, PrintSwitchesPrintOnePageHiddenAndEnd) {
    const std::string picture = Path("disc.bmp");
    WriteDiscPicture(picture, 64);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> printers;
        // An empty string is not the same as null: it is the name of the printer set up as "",
        // which -p prints to.
        const char* printed_on;             // null: nothing printed
        std::vector<std::string> messages;  // besides the path that the inspector shows
    };
    const Case cases[] = {
        {"p", {"-p", picture}, {""}, "", {}},
        {"pt", {"/pt", picture, "Office", "drv", "port"}, {"", "Office"}, "Office", {}},
        {"pt to a printer that is not there",
         {"-pt", picture, "Nowhere", "drv", "port"},
         {""},
         nullptr,
         {"找不到打印机“Nowhere”。"}},
        {"p without any printer", {"-p", picture}, {}, nullptr, {kAfxNoPrinters}},
    };
    for (const Case& c : cases) {
        // The printers must be in place before Start, which prints and ends within the call. An
        // empty list stands for a machine without printers.
        PdfPrinters printers(Path(""), c.printers);
        messages_.clear();
        EXPECT_FALSE(Start(c.args)) << c.name;
        EXPECT_EQ(exit_code_, c.printed_on ? 0 : 1) << c.name;
        std::vector<std::string> expected;
        // The path message comes first, so with PROGRAM_SHOWS_PATH the "Nowhere" case expects two
        // messages: the picture's path, then the missing printer.
        if (PROGRAM_SHOWS_PATH)
            expected.push_back(picture);
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(messages_, expected) << c.name;
        if (!c.printed_on) {
            EXPECT_TRUE(printers.Jobs().empty()) << c.name;
            continue;
        }
        // The ASSERT guards the index below and also fails when one switch prints twice.
        ASSERT_EQ(printers.Jobs().size(), 1u) << c.name;
        const PdfPrinters::Job& job = printers.Jobs()[0];
        EXPECT_EQ(job.printer, c.printed_on) << c.name;
        EXPECT_FALSE(job.main_window_visible) << c.name;
        EXPECT_EQ(PdfPageCount(job.file), 1) << c.name;
        EXPECT_TRUE(PdfHasImage(job.file)) << c.name;
    }
}

// A file that cannot be opened: the file error, no print job, no window, and the program ends
// with a failure code.
TEST_F(ShellTest, PrintSwitchWithAFileThatCannotBeOpened) {
    // A printer is present, so the empty job list at the end comes from the file and not from a
    // lack of printers.
    PdfPrinters printers(Path(""), {""});
    EXPECT_FALSE(Start({"-p", Path("gone.bmp")}));
    EXPECT_EQ(exit_code_, 1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("gone.bmp"), std::string::npos) << messages_[0];
    EXPECT_TRUE(printers.Jobs().empty());
}
