// The view in its frame: scroll bars exactly while the content exceeds the client area, a file
// dropped on the window opened as File > Open opens it, and a rewrite of the opened file on disk
// repainting the view once by itself, watched or, where no watch can be set up, polled.
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>
#include <cstdio>

#include "framework/document.h"
#include "framework/file_watch.h"
#include "framework/recent_file_list.h"
#include "framework/view.h"
#include "tests/shell/shell_fixture.h"
#include "tests/unit/stdout_capture.h"

namespace {

void Settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// pixpeek's content is its picture; discblend's is the background (400 x 400 in these tests).
constexpr int kPicture = 300;
constexpr int kContent = std::string_view(PROGRAM_NAME) == "pixpeek" ? kPicture : 400;

TEST_F(ShellTest, ScrollBarsShowExactlyWhileTheContentExceedsTheClientArea) {
    const std::string picture = Path("disc.bmp");
    WriteDiscPicture(picture, kPicture);
    ASSERT_TRUE(Start({picture}));
    Window()->show();
    CView* view = Frame()->GetActiveView();
    auto* area = qobject_cast<QAbstractScrollArea*>(view->GetOuterWidget());
    ASSERT_NE(area, nullptr);
    for (const QSize size :
         {QSize(250, 250), QSize(900, 330), QSize(330, 900), QSize(1000, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        Window()->resize(size);
        Settle(100);
        view->UpdateWindow();
        Settle(50);
        EXPECT_EQ(view->GetContentSize(), QSize(kContent, kContent));
        const QSize client = view->Surface().size();
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), kContent > client.width());
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), kContent > client.height());
    }
    // Scrolled to the end, the content's last pixels meet the client area's edge.
    Window()->resize(250, 250);
    Settle(100);
    view->ScrollToPosition(CPoint(10000, 10000));
    const QSize client = view->Surface().size();
    EXPECT_EQ(view->GetScrollPosition(),
              CPoint(kContent - client.width(), kContent - client.height()));
}

TEST_F(ShellTest, DroppedFileOpensAndARewriteRepaintsOnce) {
    const std::string first = Path("first.bmp");
    const std::string dropped = Path("dropped.bmp");
    WriteDiscPicture(first, 40);
    WriteDiscPicture(dropped, 60);
    ASSERT_TRUE(Start({first}));
    Window()->show();
    Settle(50);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_NE(Frame()->GetActiveDocument(), nullptr);
    EXPECT_EQ(Frame()->GetActiveDocument()->GetPathName(), dropped);
    const CRecentFileList* recent = AfxGetApp()->GetRecentFileList();
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->GetSize(), 1);
    EXPECT_EQ((*recent)[0], dropped) << "the dropped file heads the recent-file list";
    Settle(300);

    // The opened file replaced by another (a new file renamed over it): one repaint by itself
    // within half a second, and nothing more after it.
    StdoutCapture trace;
    WriteDiscPicture(Path("new.bmp"), 60);
    ASSERT_EQ(std::rename(Path("new.bmp").c_str(), dropped.c_str()), 0);
    Settle(500);
    const std::string painted = trace.Take();
    Settle(400);
    const std::string later = trace.Take();
    size_t paints = 0;
    for (size_t at = 0; (at = painted.find("Header reads end.", at)) != std::string::npos; ++at)
        ++paints;
    // Every pass traces the end of the picture's header once.
    EXPECT_EQ(paints, 1u) << painted;
    EXPECT_EQ(later.find("Header reads end."), std::string::npos) << later;
}

// Runs where no inotify watch can be set (ctest runs it only so, in a user namespace that allows
// none; elsewhere it is skipped): the view polls its files, follows a change all the same, and
// the status bar says so once.
TEST_F(ShellTest, WithoutWatchesTheViewPollsItsFilesAndSaysSoOnce) {
    const int probe = inotify_init1(IN_CLOEXEC);
    if (probe >= 0) {
        const bool watched = inotify_add_watch(probe, Path("").c_str(), IN_CREATE) >= 0;
        ::close(probe);
        if (watched)
            GTEST_SKIP() << "watches can be set up here";
    }
    const std::string picture = Path("disc.bmp");
    WriteDiscPicture(picture, 40);
    ASSERT_TRUE(Start({picture}));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    // The note comes with the first look at the files, once the frame is there.
    QStatusBar* bar = Frame()->m_wndStatusBar.GetStatusBar();
    QElapsedTimer waited;
    waited.start();
    while (bar->currentMessage().isEmpty() && waited.elapsed() < 1500)
        Settle(20);
    EXPECT_EQ(bar->currentMessage().toStdString(), FileWatch::kPollingNote);
    bar->clearMessage();
    Settle(100);

    StdoutCapture trace;
    WriteDiscPicture(Path("new.bmp"), 60);
    ASSERT_EQ(std::rename(Path("new.bmp").c_str(), picture.c_str()), 0);
    waited.start();
    std::string painted;
    while (painted.find("Header reads end.") == std::string::npos && waited.elapsed() < 3000) {
        Settle(20);
        painted += trace.Take();
    }
    EXPECT_NE(painted.find("Header reads end."), std::string::npos) << "no repaint after 3 s";
    EXPECT_LT(waited.elapsed(), 1500) << "polled every half second";

    // Another file, polled as well: the note is not shown again.
    const std::string other = Path("other.bmp");
    WriteDiscPicture(other, 40);
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(other.c_str()), nullptr);
    Settle(700);
    EXPECT_EQ(bar->currentMessage().toStdString(), "");
}

}  // namespace
