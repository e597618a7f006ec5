// Accelerators, the caption and the recent-file list, driven as the user drives them.
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include "framework/core/command_ids.h"
#include "framework/docview/document.h"
#include "framework/docview/recent_file_list.h"
#include "framework/docview/view.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The File menu's texts from the recent-file placeholder to the separator after the list.
std::vector<std::string> RecentEntries(QMainWindow* window) {
    std::vector<std::string> entries;
    bool in_list = false;
    // Separators above the list are passed over because in_list is still false; the first one
    // after the placeholder ends the walk. The placeholder's own text is included, so an empty
    // list still yields one entry.
    for (QAction* a : window->menuBar()->actions().value(0)->menu()->actions()) {
        if (a->data().toUInt() == ID_FILE_MRU_FILE1)
            in_list = true;
        if (in_list && a->isSeparator())
            break;
        if (in_list)
            entries.push_back(a->text().toStdString());
    }
    return entries;
}

}  // namespace

// Sends real key clicks to the window and watches the actions. The disabled keys come first, while
// the untitled document leaves their commands unavailable.
TEST_F(ShellTest, AcceleratorsFireTheirCommandsOrDoNothingWhenDisabled) {
    ASSERT_TRUE(Start());
    Window()->show();
    Window()->activateWindow();
    // Qt delivers shortcuts only to the active window, so without this wait a count of zero would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    // The enabled state of the actions is brought up to date here, before any key is sent.
    Frame()->OnIdleUpdateCmdUI();

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT id;
    };
    // Undo, cut, copy and paste appear twice because each has two keys, such as Ctrl+Z and
    // Alt+Backspace for undo.
    const Key disabled[] = {
        {Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
        {Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
        {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
        {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
        {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
        {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
        {Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
        {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
    };
    for (const Key& k : disabled) {
        QAction* action = Action(k.id);
        ASSERT_NE(action, nullptr);
        // Shows that the key is bound to the action, so that the zero count below means disabled
        // and not merely unassigned.
        EXPECT_TRUE(action->shortcuts().contains(QKeySequence(k.key | k.modifiers))) << k.id;
        QSignalSpy fired(action, &QAction::triggered);
        QTest::keyClick(Window(), k.key, k.modifiers);
        EXPECT_EQ(fired.count(), 0) << k.id;
    }

    // Ctrl+O brings the Open dialog; Ctrl+N makes a new untitled document after an open.
    QString dialog_class;
    // Set before the key click, which does not return until the dialog has ended.
    WhenModal([&](QWidget* modal) { dialog_class = modal->metaObject()->className(); });
    QTest::keyClick(Window(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialog_class, "QFileDialog");

    // A named document has to be open first, or the untitled caption after Ctrl+N would look the
    // same as before it.
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(WriteFile("a.bmp").c_str()), nullptr);
    EXPECT_EQ(Caption(), "a.bmp - " PROGRAM_NAME);
    // The dialog and the open may have moved the activation, and Ctrl+N needs the window active
    // again.
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::keyClick(Window(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Caption(), "无标题 - " PROGRAM_NAME);
}

TEST_F(ShellTest, CaptionNamesTheDocumentThenTheProgram) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Caption(), "无标题 - " PROGRAM_NAME);
    // The folder and the space check that the caption takes the last path component whole, with
    // its extension.
    const std::string path = WriteFile("sub/picture one.bmp");
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(Caption(), "picture one.bmp - " PROGRAM_NAME);
    // A file that cannot be opened leaves the caption alone.
    EXPECT_EQ(AfxGetApp()->OpenDocumentFile(Path("missing.bmp").c_str()), nullptr);
    EXPECT_EQ(Caption(), "picture one.bmp - " PROGRAM_NAME);
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_NEW));
    EXPECT_EQ(Caption(), "无标题 - " PROGRAM_NAME);
}

// A picture that the compositor cannot use: its box shows over the view painted for that file,
// not over the previous picture's composite, while the caption names the file.
TEST_F(ShellTest, ABadPicturesBoxShowsOverTheViewPaintedForIt) {
    if (!PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "pixpeek's paint shows no message box";
    const std::string good = Path("good.bmp");
    WriteDiscPicture(good, 8);
    const std::string bad = Path("bad.bmp");
    WriteDiscPicture(bad, 1);  // a disc of one pixel: its height is not even
    // The good picture comes first so that there is a previous composite that could wrongly stay
    // on the screen.
    ASSERT_TRUE(Start({good}));
    CView* view = Frame()->GetActiveView();
    // Paints still pending for the good picture are delivered before the recorder is installed;
    // otherwise they would count as paints of the bad one.
    view->UpdateWindow();
    QCoreApplication::processEvents();

    // The view's paints on the screen from the open on.
    struct PaintRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            // False passes the event on, so the view still paints; the recorder only watches.
            return false;
        }
    } recorder;
    view->GetWidget()->installEventFilter(&recorder);
    bool shown_painted = false;
    QString caption;
    // The sink runs while the box would be up, so what it records is what the user would see
    // behind the box. Should several boxes come, the last one's values remain.
    SetMessageBoxSink([&](const char* text) {
        messages_.emplace_back(text);
        QCoreApplication::processEvents();  // as the box's own event loop does
        const CRect client(0, 0, view->Surface().width(), view->Surface().height());
        shown_painted = recorder.painted.contains(QRect(0, 0, client.Width(), client.Height()));
        caption = Caption();
        return IDOK;
    });
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(bad.c_str()), nullptr);
    view->UpdateWindow();
    // Without a message the sink never ran, and the two checks below would compare only initial
    // values.
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(caption, "bad.bmp - " PROGRAM_NAME);
    EXPECT_TRUE(shown_painted);
}

TEST_F(ShellTest, RecentFilesKeepTheFourLatestAcrossARestart) {
    ASSERT_TRUE(Start());
    std::vector<std::string> paths;
    for (const char* name : {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"}) {
        paths.push_back(WriteFile(name));
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(paths.back().c_str()), nullptr);
    }
    // Opening one again moves it to the head instead of listing it twice.
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(paths[2].c_str()), nullptr);
    // Indices into paths, latest first. Opening five files leaves 4, 3, 2, 1, with 0 pushed out;
    // opening 2 again moves it to the head and gives 2, 4, 3, 1.
    const std::vector<int> order = {2, 4, 3, 1};
    // Builds the menu texts, such as "&1 " and the shortened path, where the ampersand makes the
    // digit the mnemonic. The length is counted in UTF-16 units, not bytes.
    auto expected = [&] {
        std::vector<std::string> texts;
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string shown = AbbreviatePath(paths[order[i]], 30);
            EXPECT_LE(QString::fromStdString(shown).size(), 30);
            texts.push_back("&" + std::to_string(i + 1) + " " + shown);
        }
        return texts;
    };
    // The menu texts are refreshed by the idle update, so it must run before the entries are read,
    // here and after each later change.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(RecentEntries(Window()), expected());
    for (UINT id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + 4; ++id)
        EXPECT_TRUE(Action(id)->isEnabled()) << id;

    // The list is saved at exit, so the settings are read only after End.
    End();
    QSettings settings(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
    // The head and the tail of the order above, paths[2] and paths[1]; a fifth key would mean that
    // the limit of four is not kept.
    EXPECT_EQ(settings.value("Recent File List/File1").toString().toStdString(), paths[2]);
    EXPECT_EQ(settings.value("Recent File List/File4").toString().toStdString(), paths[1]);
    EXPECT_FALSE(settings.contains("Recent File List/File5"));

    ASSERT_TRUE(Start());
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(RecentEntries(Window()), expected());

    // Choosing an entry opens it; an entry whose file is gone is removed after the message.
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_MRU_FILE1 + 1));
    // The second entry was index 4, which is 5.bmp. Opening it moves it to the head, so the list
    // is now 4, 2, 3, 1.
    EXPECT_EQ(Caption(), "5.bmp - " PROGRAM_NAME);
    // Index 3 is 4.bmp, which now stands third, so the command below is the first entry's id plus
    // 2.
    std::remove(paths[3].c_str());
    messages_.clear();
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_MRU_FILE1 + 2));
    ASSERT_EQ(messages_.size(), 1u);
    Frame()->OnIdleUpdateCmdUI();
    const std::vector<std::string> left = RecentEntries(Window());
    // Dropping index 3 leaves 4, 2, 1, and the remaining entries are numbered again without a gap.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0], "&1 " + AbbreviatePath(paths[4], 30));
    EXPECT_EQ(left[2], "&3 " + AbbreviatePath(paths[1], 30));
}

// A name that is not valid UTF-8 is kept as its bytes and opens from the list after a restart;
// valid UTF-8 names are kept as text, as settings written before hold them.
TEST_F(ShellTest, RecentFilesKeepNamesThatAreNotUtf8) {
    const std::string older = WriteFile("图片.bmp");
    {
        // Written as text before the start, in the form of an older settings file, and saved when
        // the block ends.
        QSettings settings(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
        settings.setValue("Recent File List/File1", QString::fromStdString(older));
    }
    ASSERT_TRUE(Start());
    // The bytes FF and FE never occur in valid UTF-8, so this name would not survive a conversion
    // to text and back.
    const std::string raw = WriteFile("\xFF\xFE.bmp");
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(raw.c_str()), nullptr);
    End();
    {
        QSettings settings(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
        EXPECT_EQ(settings.value("Recent File List/File1").toByteArray().toStdString(), raw);
        // The type is checked as well as the value, since a byte array holding the same UTF-8 name
        // would also convert to the right string.
        EXPECT_EQ(settings.value("Recent File List/File2").typeId(), QMetaType::QString);
        EXPECT_EQ(settings.value("Recent File List/File2").toString().toStdString(), older);
    }

    ASSERT_TRUE(Start());
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(RecentEntries(Window()).size(), 2u);
    // The order matters: raw is already at the head, so opening it moves nothing and older stays
    // second. Opening older first would move it to the head and make the entry for raw wrong.
    for (const std::string& path : {raw, older}) {
        messages_.clear();
        const UINT entry = path == raw ? ID_FILE_MRU_FILE1 : ID_FILE_MRU_FILE1 + 1;
        EXPECT_TRUE(Frame()->OnCommand(entry));
        EXPECT_EQ(Frame()->GetActiveDocument()->GetPathName(), path);
        // With PROGRAM_SHOWS_PATH the one message is the path itself, so a second would be an
        // error.
        EXPECT_EQ(messages_.size(), PROGRAM_SHOWS_PATH ? 1u : 0u) << "no error: " << path;
    }
}

TEST(RecentFileNames, AreShortenedToThirtyCharacters) {
    // Folders after the first give way to "..." until the whole fits in 30. The 2024 path has 33
    // characters; keeping "pictures" beside the dots would make 32, so it goes too and 23 remain.
    // A file name too long by itself loses its folders and is cut to 27 characters plus three
    // dots.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/a.bmp", "/tmp/a.bmp"},
        {"/home/user/pictures/2024/disc.bmp", "/home/.../2024/disc.bmp"},
        {"/home/user/pictures/holiday/in/the/mountains/disc.bmp", "/home/.../mountains/disc.bmp"},
        {"/a-very-long-folder-name/x/y/disc.bmp", "/.../x/y/disc.bmp"},
        {"/srv/a-file-name-that-is-far-too-long-to-show.bmp", "a-file-name-that-is-far-too..."},
        {"/home/user/图片/二〇二四年/夏天/圆盘图片一.bmp",
         "/home/.../二〇二四年/夏天/圆盘图片一.bmp"},
        {"/home/图片/二〇二四年/夏天/圆盘图片一.bmp", "/home/图片/二〇二四年/夏天/圆盘图片一.bmp"},
        {"/home/user/图片/二〇二四年/夏天的假期里/在山上/圆盘图片一.bmp",
         "/home/.../夏天的假期里/在山上/圆盘图片一.bmp"},
    };
    for (const auto& [path, shown] : cases) {
        EXPECT_EQ(AbbreviatePath(path, 30), shown) << path;
        // The limit counts characters, not bytes: the Chinese path under /home/图片 has 27
        // characters in 55 bytes and stays whole.
        EXPECT_LE(QString::fromUtf8(AbbreviatePath(path, 30).c_str()).size(), 30);
    }
}
