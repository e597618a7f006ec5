// File and folder names are shown as they are: never read as markup (Qt would open and read the
// file that <img src="..."> names, and wait forever on a FIFO), nor as the marks of a window title
// or a menu item.
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QWindow>

#include "framework/core/command_ids.h"
#include "framework/docview/status_bar.h"
#include "framework/window/message_box_qt.h"
#include "framework/window/plain_text.h"
#include "tests/shell/fifo_watch.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Names that Qt would take for markup: a picture read from "fifo" in the current folder, and a
// heading.
const char* const kMarkupNames[] = {"<img src=\"fifo\">", "<h1>BIG<"};

}  // namespace

TEST_F(ShellTest, NamesWithMarkupShowAsTheirTextInMessageBoxes) {
    FifoWatch fifo(Path("fifo"));
    ASSERT_TRUE(fifo.Made());
    ASSERT_TRUE(Start());
    InstallInteractiveMessageBox();
    for (const char* name : kMarkupNames) {
        // The box of a file that cannot be opened names it.
        const std::string missing = Path(std::string(name) + ".bmp");
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        WhenModal([&](QWidget* modal) {
            auto* label = modal->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            shown = label->text();
            format = label->textFormat();
        });
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(missing.c_str()), nullptr);
        EXPECT_TRUE(shown.contains(QString::fromStdString(missing))) << shown.toStdString();
        EXPECT_EQ(format, Qt::PlainText) << name;
    }
    EXPECT_FALSE(fifo.Opened());
}

// discblend names its working folder in the status bar while the folder has no background;
// pixpeek has no such hint, so the same text is set as the hint sets it.
TEST_F(ShellTest, NamesWithMarkupShowAsTheirTextInTheStatusBar) {
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 8);
    ASSERT_TRUE(Start({picture}));
    Window()->show();
    CView* view = Frame()->GetActiveView();
    for (const char* name : kMarkupNames) {
        const QString folder = QString::fromStdString(Path(name));
        ASSERT_TRUE(QDir().mkpath(folder) && QDir::setCurrent(folder));
        FifoWatch fifo(Path(std::string(name) + "/fifo"));
        ASSERT_TRUE(fifo.Made());
        if (PROGRAM_HINTS_BACKGROUND) {
            view->OnMouseMove(0, CPoint(10, 10));
            view->UpdateWindow();
        } else {
            // pixpeek's pass sets the idle text of its own: let pending paints run first.
            view->UpdateWindow();
            QApplication::processEvents();
            fw::SetIdleMessage(("当前文件夹 " + Path(name) + " 中没有背景图片").c_str());
        }
        QApplication::processEvents();
        const std::string text = Frame()->m_wndStatusBar.GetPaneText(0);
        EXPECT_NE(text.find(Path(name)), std::string::npos) << text;
        int shown = 0;
        for (QLabel* label : Window()->statusBar()->findChildren<QLabel*>()) {
            if (!label->text().contains(QString::fromUtf8(name)))
                continue;
            ++shown;
            label->adjustSize();  // lays the text out
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
        }
        EXPECT_EQ(shown, 1) << name;
        EXPECT_FALSE(fifo.Opened()) << name;
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Path(""))));
    }
}

// "[*]" is the place of a title's modified mark; "&" marks a menu item's mnemonic and a tab starts
// its shortcut column.
TEST_F(ShellTest, NamesShowAsTheirTextInTheCaptionAndTheRecentFileMenu) {
    ASSERT_TRUE(Start());
    Window()->show();
    const std::string path = WriteFile("a[*]&b\tc.bmp");
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_NE(Window()->windowHandle(), nullptr);
    EXPECT_EQ(Window()->windowHandle()->title().toStdString(), "a[*]&b\tc.bmp - " PROGRAM_NAME);
    Frame()->OnIdleUpdateCmdUI();
    const QString entry = Action(ID_FILE_MRU_FILE1)->text();
    EXPECT_TRUE(entry.startsWith("&1 ") && entry.endsWith("a[*]&&b c.bmp")) << entry.toStdString();
}

// A tooltip is read as rich text when it looks like markup, as Qt's tooltips read it: what is
// shown is the text itself.
TEST(PlainText, ToolTipsShowTheirText) {
    for (const QString& text : {QString("打开一个现有文档\n打开"), QString("<h1>BIG<"),
                                QString("<img src=\"fifo\"> & <b>")}) {
        const QString tip = PlainToolTip(text);
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText(), text) << text.toStdString();
    }
}
