// The main frame's menus, toolbar, status bar and their states.
#include <sys/stat.h>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <optional>

#include "framework/core/afx_messages.h"
#include "framework/core/command_ids.h"
#include "framework/core/resources.h"
#include "tests/picture/bmp_bytes.h"
#include "tests/shell/shell_fixture.h"

namespace {

struct Item {
    UINT id;  // 0: separator
    const char* text;
};

void ExpectItems(QMenu* menu, const std::vector<Item>& expected) {
    const QList<QAction*> actual = menu->actions();
    ASSERT_EQ(actual.size(), static_cast<qsizetype>(expected.size()))
        << menu->title().toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        QAction* a = actual[static_cast<qsizetype>(i)];
        EXPECT_EQ(a->isSeparator() ? 0 : a->data().toUInt(), expected[i].id) << "item " << i;
        if (expected[i].id != 0) {
            EXPECT_EQ(a->text().toStdString(), expected[i].text) << "item " << i;
        }
    }
}

}  // namespace

TEST_F(ShellTest, MenuHasEveryTextAndId) {
    ASSERT_TRUE(Start());
    const QList<QAction*> popups = Window()->menuBar()->actions();
    ASSERT_EQ(popups.size(), 4);
    const char* titles[] = {"文件(&F)", "编辑(&E)", "查看(&V)", "帮助(&H)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(popups[i]->text().toStdString(), titles[i]);

    ExpectItems(popups[0]->menu(), {{ID_FILE_NEW, "新建(&N)\tCtrl+N"},
                                    {ID_FILE_OPEN, "打开(&O)...\tCtrl+O"},
                                    {ID_FILE_SAVE, "保存(&S)\tCtrl+S"},
                                    {ID_FILE_SAVE_AS, "另存为(&A)..."},
                                    {0, nullptr},
                                    {ID_FILE_PRINT, "打印(&P)...\tCtrl+P"},
                                    {ID_FILE_PRINT_PREVIEW, "打印预览(&V)"},
                                    {ID_FILE_PRINT_SETUP, "打印设置(&R)..."},
                                    {0, nullptr},
                                    {ID_FILE_MRU_FILE1, "最近文件"},
                                    {0, nullptr},
                                    {ID_APP_EXIT, "退出(&X)"}});
    ExpectItems(popups[1]->menu(), {{ID_EDIT_UNDO, "撤消(&U)\tCtrl+Z"},
                                    {0, nullptr},
                                    {ID_EDIT_CUT, "剪切(&T)\tCtrl+X"},
                                    {ID_EDIT_COPY, "复制(&C)\tCtrl+C"},
                                    {ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V"}});
    if (std::string(PROGRAM_NAME) == "pixpeek") {
        // The inspector's view zooms and steps through an animated picture's frames.
        ExpectItems(popups[2]->menu(), {{ID_VIEW_TOOLBAR, "工具栏(&T)"},
                                        {ID_VIEW_STATUS_BAR, "状态栏(&S)"},
                                        {0, nullptr},
                                        {ID_VIEW_RELOAD, "重新载入(&R)\tF5"},
                                        {0, nullptr},
                                        {ID_VIEW_ZOOM_IN, "放大(&I)\tCtrl++"},
                                        {ID_VIEW_ZOOM_OUT, "缩小(&O)\tCtrl+-"},
                                        {ID_VIEW_ZOOM_ACTUAL, "实际大小(&A)\tCtrl+0"},
                                        {ID_VIEW_ZOOM_FIT, "适合窗口(&W)"},
                                        {0, nullptr},
                                        {ID_VIEW_NEXT_FRAME, "下一帧(&N)"},
                                        {ID_VIEW_PREV_FRAME, "上一帧(&P)"},
                                        {0, nullptr},
                                        {ID_VIEW_BACKDROP_CHECKER, "透明背景：棋盘格(&C)"},
                                        {ID_VIEW_BACKDROP_WHITE, "透明背景：白色(&H)"},
                                        {ID_VIEW_BACKDROP_COLOUR, "透明背景：颜色(&L)..."},
                                        {0, nullptr},
                                        {ID_FILE_NEXT_PICTURE, "下一张图片(&E)\tSpace"},
                                        {ID_FILE_PREV_PICTURE, "上一张图片(&B)\tBackspace"},
                                        {0, nullptr},
                                        {ID_VIEW_FULL_SCREEN, "全屏(&U)\tF11"}});
    } else {
        ExpectItems(popups[2]->menu(), {{ID_VIEW_TOOLBAR, "工具栏(&T)"},
                                        {ID_VIEW_STATUS_BAR, "状态栏(&S)"},
                                        {0, nullptr},
                                        {ID_VIEW_RELOAD, "重新载入(&R)\tF5"},
                                        {0, nullptr},
                                        {ID_VIEW_FULL_SCREEN, "全屏(&U)\tF11"}});
    }
    ExpectItems(popups[3]->menu(), {{ID_APP_ABOUT, "关于 " PROGRAM_NAME "(&A)..."}});
}

// A command is enabled exactly when its route has a handler; the recent-file placeholder stays
// grayed while the list is empty, and the panes' commands find no second pane.
TEST_F(ShellTest, CommandsWithoutHandlerAreDisabled) {
    ASSERT_TRUE(Start());
    Frame()->OnIdleUpdateCmdUI();
    const std::pair<UINT, bool> states[] = {
        {ID_FILE_NEW, true},         {ID_FILE_OPEN, true},       {ID_FILE_SAVE, true},
        {ID_FILE_SAVE_AS, true},     {ID_FILE_PRINT, true},      {ID_FILE_PRINT_PREVIEW, true},
        {ID_FILE_PRINT_SETUP, true}, {ID_FILE_MRU_FILE1, false}, {ID_APP_EXIT, true},
        {ID_EDIT_UNDO, false},       {ID_EDIT_CUT, false},       {ID_EDIT_COPY, false},
        {ID_EDIT_PASTE, false},      {ID_VIEW_TOOLBAR, true},    {ID_VIEW_STATUS_BAR, true},
        {ID_APP_ABOUT, true},        {ID_NEXT_PANE, false},      {ID_PREV_PANE, false},
        {ID_VIEW_RELOAD, true},
    };
    for (const auto& [id, enabled] : states) {
        ASSERT_NE(Action(id), nullptr) << id;
        EXPECT_EQ(Action(id)->isEnabled(), enabled) << id;
        // A disabled command does nothing even when sent directly.
        if (!enabled) {
            EXPECT_FALSE(Frame()->OnCommand(id)) << id;
        }
    }
}

TEST_F(ShellTest, ViewMenuShowsAndHidesTheBarsWithCheckMarks) {
    ASSERT_TRUE(Start());
    QWidget* bars[] = {Frame()->m_wndToolBar.GetWidget(), Frame()->m_wndStatusBar.GetWidget()};
    const UINT ids[] = {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR};
    for (int i = 0; i < 2; ++i) {
        Frame()->OnIdleUpdateCmdUI();
        EXPECT_TRUE(Action(ids[i])->isChecked());
        EXPECT_TRUE(Frame()->OnCommand(ids[i]));
        EXPECT_TRUE(bars[i]->isHidden());
        EXPECT_FALSE(Action(ids[i])->isChecked());
        EXPECT_FALSE(bars[1 - i]->isHidden()) << "the other bar stays";
        EXPECT_TRUE(Frame()->OnCommand(ids[i]));
        EXPECT_FALSE(bars[i]->isHidden());
        EXPECT_TRUE(Action(ids[i])->isChecked());
    }
}

TEST_F(ShellTest, ToolbarHasElevenEntriesWithTooltipsAndPrompts) {
    ASSERT_TRUE(Start());
    Frame()->OnIdleUpdateCmdUI();
    QToolBar* bar = Frame()->m_wndToolBar.GetToolBar();
    struct Button {
        UINT id;
        const char* tooltip;
        const char* prompt;
        bool enabled;
    };
    const Button expected[] = {
        {ID_FILE_NEW, "新建", "建立新文档", true},
        {ID_FILE_OPEN, "打开", "打开一个现有文档", true},
        {ID_FILE_SAVE, "保存", "保存活动文档", true},
        {0, nullptr, nullptr, false},
        {ID_EDIT_CUT, "剪切", "剪切被选对象并将其置于剪贴板上", false},
        {ID_EDIT_COPY, "复制", "复制被选对象并将其置于剪贴板上", false},
        {ID_EDIT_PASTE, "粘贴", "插入剪贴板内容", false},
        {0, nullptr, nullptr, false},
        {ID_FILE_PRINT, "打印", "打印活动文档", true},
        {0, nullptr, nullptr, false},
        {ID_APP_ABOUT, "关于", "显示程序信息，版本号和版权", true},
    };
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 11);
    for (int i = 0; i < 11; ++i) {
        const Button& b = expected[i];
        QAction* a = actions[i];
        if (b.id == 0) {
            EXPECT_TRUE(a->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(a->data().toUInt(), b.id) << i;
        EXPECT_EQ(a->toolTip().toStdString(), b.tooltip) << i;
        EXPECT_EQ(a->statusTip().toStdString(), b.prompt) << i;
        EXPECT_EQ(a->isEnabled(), b.enabled) << i;
        EXPECT_EQ(a->icon().availableSizes().value(0), QSize(16, 15)) << i;
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), b.tooltip);
        EXPECT_EQ(button->isEnabled(), b.enabled);
    }
    // Docks on any edge, or floats.
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(Window()->toolBarArea(bar), Qt::TopToolBarArea);
    for (Qt::ToolBarArea area :
         {Qt::LeftToolBarArea, Qt::BottomToolBarArea, Qt::RightToolBarArea}) {
        Window()->addToolBar(area, bar);
        EXPECT_EQ(Window()->toolBarArea(bar), area);
    }
}

// Hovers the toolbar's Print button, checks that the status bar shows its prompt meanwhile, and
// gives what the status bar shows once the mouse has left it.
std::string HoverPrintButton(CFrameWnd* frame) {
    auto* main_frame = dynamic_cast<CMainFrame*>(frame);
    CStatusBar& bar = main_frame->m_wndStatusBar;
    QToolButton* button = qobject_cast<QToolButton*>(
        main_frame->m_wndToolBar.GetToolBar()->widgetForAction(frame->FindAction(ID_FILE_PRINT)));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(bar.GetPaneText(0), "打印活动文档");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    return bar.GetPaneText(0);
}

TEST_F(ShellTest, StatusBarShowsReadyAndThePromptOfTheHighlightedCommand) {
    ASSERT_TRUE(Start());
    CStatusBar& bar = Frame()->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 4);
    const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]);
    EXPECT_EQ(bar.GetPaneText(0), "就绪");

    // Highlighting a menu item or hovering a button shows the prompt; leaving brings back idle.
    Window()->show();
    QMenu* file = Window()->menuBar()->actions().value(0)->menu();
    file->popup(Window()->mapToGlobal(QPoint(0, 0)));
    file->setActiveAction(Action(ID_FILE_OPEN));
    EXPECT_EQ(bar.GetPaneText(0), "打开一个现有文档");
    file->hide();
    EXPECT_EQ(HoverPrintButton(Frame()), "就绪");
}

// While a paint finds no "vorla.bmp" in the current folder, discblend's idle text says so (a
// prompt still shows over it); once the background is there, the idle text is "就绪" again. No
// message box. pixpeek reads no background and keeps "就绪".
TEST_F(ShellTest, IdleTextTellsWhileTheBackgroundIsMissing) {
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 8);
    const QString background = QString::fromStdString(Path("vorla.bmp"));
    ASSERT_TRUE(QFile::remove(background));
    ASSERT_TRUE(Start({picture}));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();  // the paint after the open
    CStatusBar& bar = Frame()->m_wndStatusBar;
    const std::string hint = PROGRAM_HINTS_BACKGROUND
                                 ? "当前文件夹 " + QDir::currentPath().toStdString() +
                                       " 中没有背景图片 vorla.bmp，无法合成。"
                                 : "就绪";
    EXPECT_EQ(bar.GetPaneText(0), hint);
    EXPECT_EQ(messages_,
              PROGRAM_SHOWS_PATH ? std::vector<std::string>{picture} : std::vector<std::string>{});

    Window()->show();
    EXPECT_EQ(HoverPrintButton(Frame()), hint);

    // Each mouse move runs the pass again.
    WriteBackground(Path("vorla.bmp"));
    view->OnMouseMove(0, CPoint(10, 10));
    view->UpdateWindow();
    EXPECT_EQ(bar.GetPaneText(0), "就绪");
    ASSERT_TRUE(QFile::remove(background));
    view->OnMouseMove(0, CPoint(11, 10));
    view->UpdateWindow();
    EXPECT_EQ(bar.GetPaneText(0), hint);
}

// A file that is no picture, whatever its name, is named in the idle text with the reason; a
// picture in its place brings back "就绪". discblend also says it in a message box.
TEST_F(ShellTest, IdleTextNamesAFileThatIsNoPicture) {
    const std::string picture = WriteFile("pic.bmp", "this is text, not a picture\n");
    ASSERT_TRUE(Start({picture}));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    CStatusBar& bar = Frame()->m_wndStatusBar;
    const std::string reason = "不是可识别的图片（既不是 BMP，也不是其他可读的图片格式）";
    EXPECT_EQ(bar.GetPaneText(0), picture + "：" + reason + "。");
    EXPECT_EQ(messages_, PROGRAM_SHOWS_PATH
                             ? std::vector<std::string>{picture}
                             : std::vector<std::string>{"打开的文件无法合成：" + reason + "。"});

    WriteDiscPicture(picture, 8);
    view->OnMouseMove(0, CPoint(10, 10));
    view->UpdateWindow();
    EXPECT_EQ(bar.GetPaneText(0), "就绪");
}

// A background that is there but cannot be used (discblend), and an opened picture that has
// vanished or is no longer a file (both programs): the idle text names the file and the reason,
// and says "就绪" again once the file can be used.
TEST_F(ShellTest, IdleTextTellsWhyAFileCannotBeUsed) {
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 8);
    const std::string background = Path("vorla.bmp");
    ASSERT_TRUE(Start({picture}));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    CStatusBar& bar = Frame()->m_wndStatusBar;
    ASSERT_EQ(bar.GetPaneText(0), "就绪");
    int x = 10;
    const auto repaint = [&] {
        view->OnMouseMove(0, CPoint(++x, 10));
        view->UpdateWindow();
        return bar.GetPaneText(0);
    };
    const std::string folder = QDir::currentPath().toStdString();

    struct Case {
        const char* reason;
        std::function<void()> make;  // puts the unusable file in place of the background
    };
    const Case backgrounds[] = {
        {"是文件夹", [&] { ASSERT_EQ(mkdir(background.c_str(), 0755), 0); }},
        {"是管道（FIFO）", [&] { ASSERT_EQ(mkfifo(background.c_str(), 0644), 0); }},
        {"不是可识别的图片（既不是 BMP，也不是其他可读的图片格式）",
         [&] { WriteFile("vorla.bmp", "<html>"); }},
    };
    for (const Case& c : backgrounds) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(QFile::remove(QString::fromStdString(background)));
        c.make();
        EXPECT_EQ(repaint(), PROGRAM_HINTS_BACKGROUND
                                 ? "当前文件夹 " + folder + " 中的背景图片 vorla.bmp " + c.reason +
                                       "，无法合成。"
                                 : "就绪");
        ASSERT_TRUE(QDir().rmdir(QString::fromStdString(background)) ||
                    QFile::remove(QString::fromStdString(background)));
        WriteBackground(background);
        EXPECT_EQ(repaint(), "就绪");
    }

    const Case pictures[] = {
        {"已不存在", [] {}},
        {"是文件夹", [&] { ASSERT_EQ(mkdir(picture.c_str(), 0755), 0); }},
    };
    for (const Case& c : pictures) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(QFile::remove(QString::fromStdString(picture)));
        c.make();
        EXPECT_EQ(repaint(), "打开的图片 " + picture + " " + c.reason + "，无法显示。");
        QDir().rmdir(QString::fromStdString(picture));
        WriteDiscPicture(picture, 8);
        EXPECT_EQ(repaint(), "就绪");
    }
}

// A pass that ends without its composite names the cause in the idle text, beside its message
// box; the next pass that composites says "就绪" again.
TEST_F(ShellTest, IdleTextNamesWhyAPassEndedWithoutItsComposite) {
    if (!PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "pixpeek composites nothing";
    const std::string picture = Path("p.bmp");
    // 8 x 8 pixels of the key colour: no disc.
    std::string yellow(reinterpret_cast<const char*>(bmp_bytes::SoundHeader(8, 8).data()), 54);
    for (int i = 0; i < 64; ++i)
        yellow += std::string("\x00\xff\xff", 3);
    WriteFile("p.bmp", yellow);
    ASSERT_TRUE(Start({picture}));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    CStatusBar& bar = Frame()->m_wndStatusBar;
    EXPECT_EQ(bar.GetPaneText(0), "打开的图片中没有圆盘（can't find top），无法合成。");
    EXPECT_EQ(messages_, std::vector<std::string>{"can't find top"});

    WriteDiscPicture(picture, 8);
    view->OnMouseMove(0, CPoint(10, 10));
    view->UpdateWindow();
    EXPECT_EQ(bar.GetPaneText(0), "就绪");
}

TEST_F(ShellTest, LockKeyPanesShowTheirTextOnlyWhileTheKeyIsOn) {
    ASSERT_TRUE(Start());
    struct Case {
        std::optional<bool> caps, num, scroll;
        const char* texts[3];
    };
    const Case cases[] = {
        {true, false, false, {"大写", "", ""}},
        {false, true, true, {"", "数字", "滚动"}},
        {std::nullopt, std::nullopt, std::nullopt, {"", "", ""}},  // state cannot be read
    };
    for (const Case& c : cases) {
        fw::SetLockKeyReader([&c](LockKey key) {
            return key == LockKey::caps ? c.caps : key == LockKey::num ? c.num : c.scroll;
        });
        Frame()->OnIdleUpdateCmdUI();
        for (int pane = 1; pane <= 3; ++pane)
            EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(pane), c.texts[pane - 1]) << pane;
    }
}

// Each resource the frame's creation needs: without it the frame is not created, the framework
// says it cannot create the document, and start-up fails.
TEST_F(ShellTest, FrameCreationFailsWithoutItsToolbarOrIndicatorTexts) {
    const ResourceSet* program = fw::GetResources();
    StringTable strings = *program->strings;
    strings.erase(ID_INDICATOR_NUM);
    std::vector<std::function<void(ResourceSet&)>> breaks = {
        [](ResourceSet& r) { r.toolbars.clear(); },
        [](ResourceSet& r) { r.toolbars.begin()->second.bitmap = nullptr; },
        [&strings](ResourceSet& r) { r.strings = &strings; },
    };
    for (size_t i = 0; i < breaks.size(); ++i) {
        ResourceSet broken = *program;
        breaks[i](broken);
        fw::SetResources(&broken);
        messages_.clear();
        EXPECT_FALSE(Start()) << i;
        fw::SetResources(program);
        EXPECT_EQ(messages_, std::vector<std::string>{kAfxCannotCreateDocument}) << i;
        EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr) << i;
    }
    EXPECT_TRUE(Start());
}
