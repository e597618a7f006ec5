// Status-bar texts longer than their pane: cut with "…" at the pane's edge, whole in the
// tooltip, and whole in a box with selectable text that a click on the cut text opens.
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include "framework/docview/status_bar.h"
#include "framework/docview/status_text.h"
#include "tests/shell/shell_fixture.h"

namespace {

class StatusTextTest : public ShellTest {
protected:
    // The main window at width, laid out.
    void ResizeWindow(int width) {
        Window()->show();
        Window()->resize(width, 400);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    // The box that shows a status text whole; null while none is open.
    static QMessageBox* WholeTextBox() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top);
                box && box->objectName() == "wholeStatusText" && box->isVisible())
                return box;
        }
        return nullptr;
    }
    static void CloseBoxes() {
        while (QMessageBox* box = WholeTextBox()) {
            box->close();
            QApplication::processEvents();
        }
    }
    void TearDown() override {
        CloseBoxes();
        ShellTest::TearDown();
    }
};

// The text that widget paints, without any background, as an image.
QImage Painted(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The message pane. The view's paints set the idle text again: the pane is checked with no
// events processed after a text is set.
StatusPaneLabel* MessagePane(QMainWindow* window) {
    return dynamic_cast<StatusPaneLabel*>(window->statusBar()->findChildren<QLabel*>().value(0));
}

}  // namespace

// The idle text in a narrow window, then a wide one: cut, it paints exactly what a pane showing
// the cut line paints, has the whole text as its tooltip, and a click opens it whole and
// selectable; whole again, it has no tooltip and a click opens nothing.
TEST_F(StatusTextTest, ALongIdleTextIsCutWithItsWholeTextInTheTooltipAndABox) {
    ASSERT_TRUE(Start());
    const QString whole = QString::fromUtf8(
        "/home/someone/Pictures/holiday/2026/a rather long folder name/beach.jpg: not a "
        "recognisable picture (neither a BMP nor any other readable picture format).");
    struct Case {
        const char* what;
        QString text;
        bool ellipsis;  // the line painted ends in "…"
    };
    const Case cases[] = {
        {"one long line", whole, true},
        {"two short lines", QString::fromUtf8("第一行\n第二行"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResizeWindow(360);
        fw::SetIdleMessage(c.text.toUtf8().constData());
        StatusPaneLabel* pane = MessagePane(Window());
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->text(), c.text);
        EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), c.text.toLocal8Bit().toStdString());
        ASSERT_TRUE(pane->IsCut()) << "pane width " << pane->width();
        EXPECT_EQ(pane->toolTip(), c.text);

        const QString line =
            CutStatusText(pane->fontMetrics(), c.text, pane->contentsRect().width());
        EXPECT_EQ(line.endsWith(QChar(0x2026)), c.ellipsis) << line.toStdString();
        EXPECT_FALSE(line.contains('\n'));
        EXPECT_LE(pane->fontMetrics().horizontalAdvance(line), pane->contentsRect().width());
        // As a label of the same bar and place showing just that line.
        QLabel reference(line, pane->parentWidget());
        reference.setTextFormat(Qt::PlainText);
        reference.setGeometry(pane->geometry());
        EXPECT_TRUE(Painted(pane) == Painted(&reference))
            << "the cut pane does not paint \"" << line.toStdString() << "\"";

        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(10, pane->height() / 2));
        QMessageBox* box = WholeTextBox();
        ASSERT_NE(box, nullptr) << "a click on the cut text opened no box";
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        CloseBoxes();
    }

    // A short text, and the long one in a window wide enough for it: whole, no tooltip, no box.
    ResizeWindow(360);
    fw::SetIdleMessage("short");
    StatusPaneLabel* pane = MessagePane(Window());
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->IsCut());
    EXPECT_EQ(pane->toolTip(), "");
    fw::SetIdleMessage(whole.toUtf8().constData());
    EXPECT_EQ(pane->toolTip(), whole);
    ResizeWindow(pane->fontMetrics().horizontalAdvance(whole) + 400);
    fw::SetIdleMessage(whole.toUtf8().constData());
    ASSERT_EQ(pane->text(), whole);
    EXPECT_FALSE(pane->IsCut()) << "pane width " << pane->width();
    EXPECT_EQ(pane->toolTip(), "") << "the tooltip stayed after the window was widened";
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(10, pane->height() / 2));
    EXPECT_EQ(WholeTextBox(), nullptr) << "a click on a whole text opened a box";
}

// A note shown over the idle text (as the file watch's note) is painted cut where it does not fit,
// stays whole for the frame, has its whole text as the bar's tooltip, and a click on it opens it.
TEST_F(StatusTextTest, ALongNoteIsCutWithItsWholeTextInTheTooltipAndABox) {
    ASSERT_TRUE(Start());
    ResizeWindow(360);
    QStatusBar* bar = Window()->statusBar();
    const QString note = QString::fromUtf8(
        "The system cannot report changes to files (no watches are left, or the file system does "
        "not support them); the shown file is checked every half second instead.");
    ASSERT_TRUE(fw::ShowStatusNote(note.toUtf8().constData(), 60000));
    EXPECT_EQ(bar->currentMessage(), note);
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), note.toStdString());
    EXPECT_EQ(bar->toolTip(), note);

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, bar->height() / 2));
    QMessageBox* box = WholeTextBox();
    ASSERT_NE(box, nullptr) << "a click on the cut note opened no box";
    EXPECT_EQ(box->text(), note);
    CloseBoxes();

    // A short note: no tooltip, and a click opens nothing.
    ASSERT_TRUE(fw::ShowStatusNote("short", 60000));
    EXPECT_EQ(bar->toolTip(), "");
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, bar->height() / 2));
    EXPECT_EQ(WholeTextBox(), nullptr);
    // A long prompt given to the bar directly (as a highlighted command's), then none.
    bar->showMessage(note);
    EXPECT_EQ(bar->toolTip(), note);
    bar->clearMessage();
    EXPECT_EQ(bar->toolTip(), "");
}
