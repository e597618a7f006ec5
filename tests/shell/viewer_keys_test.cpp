// A viewer's single keys: F fits, 1 shows the actual size, + and - zoom, Space and Backspace step
// through the folder's pictures by name, skipping what no reader takes, and F11 fills the screen.
#include <QImage>
#include <QTest>

#include "framework/core/command_ids.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "shell/folder_neighbour.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Sends key to the main window as a user's press, through its shortcuts.
void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    window->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

TEST_F(ShellTest, FolderPicturesGoByNameAndSkipWhatNoReaderTakes) {
    // In a folder of their own: the test's folder holds the background.
    QDir().mkpath(QString::fromStdString(Path("pics")));
    WriteStripes(Path("pics/a.bmp"), 4, 4);
    WriteFile("pics/b.txt", "plain text, no picture");
    WriteFile("pics/c.png", "\x89PNG but nothing after");  // a PNG's name, not a PNG's header
    QImage(3, 3, QImage::Format_RGB32).save(QString::fromStdString(Path("pics/d.png")));
    WriteStripes(Path("pics/e.bmp"), 4, 4);
    QDir().mkpath(QString::fromStdString(Path("pics/f.bmp")));  // a folder
    struct Case {
        const char* from;
        int step;
        const char* want;  // "" for none
    };
    const Case cases[] = {
        {"pics/a.bmp", 1, "pics/d.png"},
        {"pics/d.png", 1, "pics/e.bmp"},
        {"pics/e.bmp", 1, ""},
        {"pics/e.bmp", -1, "pics/d.png"},
        {"pics/d.png", -1, "pics/a.bmp"},
        {"pics/a.bmp", -1, ""},
        {"pics/a.bmp", 2, "pics/e.bmp"},
        {"pics/c.png", 1, "pics/d.png"},
        {"pics/gone.bmp", -1, "pics/e.bmp"},
        {"pics/b.txt", -1, "pics/a.bmp"},
    };
    for (const Case& c : cases) {
        const std::string want = c.want[0] ? Path(c.want) : std::string();
        EXPECT_EQ(NeighbourPicture(Path(c.from), c.step), want)
            << "from " << c.from << ", step " << c.step;
    }
}

TEST_F(ShellTest, SingleKeysZoomFitAndStepThroughTheFolder) {
    if (std::string(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "only the inspector's view zooms and steps through a folder";
    QDir().mkpath(QString::fromStdString(Path("pics")));
    WriteStripes(Path("pics/a.bmp"), 40, 30);
    WriteStripes(Path("pics/b.bmp"), 40, 30);
    WriteFile("pics/c.txt", "no picture");
    WriteStripes(Path("pics/d.bmp"), 40, 30);
    ASSERT_TRUE(Start({Path("pics/b.bmp")}));
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    CView* view = Frame()->GetActiveView();
    ASSERT_NE(view, nullptr);
    view->SetZoom(1);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        double zoom;  // the zoom after it; 0 for fitted
        const char* what;
    };
    const Case zooms[] = {
        {Qt::Key_Plus, Qt::NoModifier, 2, "+ zooms in"},
        {Qt::Key_Plus, Qt::KeypadModifier, 4, "the keypad's + zooms in"},
        {Qt::Key_Minus, Qt::NoModifier, 2, "- zooms out"},
        {Qt::Key_1, Qt::NoModifier, 1, "1 shows the actual size"},
        {Qt::Key_Equal, Qt::NoModifier, 2, "= (+ without Shift) zooms in"},
        {Qt::Key_F, Qt::NoModifier, 0, "F fits"},
    };
    for (const Case& c : zooms) {
        Press(Window(), c.key, c.modifiers);
        if (c.zoom == 0)
            EXPECT_TRUE(view->IsZoomFitted()) << c.what;
        else
            EXPECT_EQ(view->GetZoom(), c.zoom) << c.what;
    }
    // Space and Backspace: the next and previous picture by name, c.txt skipped.
    const std::pair<int, const char*> steps[] = {
        {Qt::Key_Space, "d.bmp"},     {Qt::Key_Space, "d.bmp"},     {Qt::Key_Backspace, "b.bmp"},
        {Qt::Key_Backspace, "a.bmp"}, {Qt::Key_Backspace, "a.bmp"},
    };
    for (const auto& [key, shown] : steps) {
        Press(Window(), key);
        CDocument* doc = Frame()->GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetPathName(), Path(std::string("pics/") + shown))
            << "after " << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(ShellTest, F11FillsTheScreenAndGivesItBack) {
    ASSERT_TRUE(Start());
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    Press(Window(), Qt::Key_F11);
    EXPECT_TRUE(Window()->windowState() & Qt::WindowFullScreen);
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(Action(ID_VIEW_FULL_SCREEN)->isChecked());
    Press(Window(), Qt::Key_F11);
    EXPECT_FALSE(Window()->windowState() & Qt::WindowFullScreen);
}

}  // namespace
