// The view in its frame: scroll bars exactly while the content exceeds the client area, a file
// dropped on the window opened as File > Open opens it, a rewrite of the opened file on disk
// repainting the view once by itself (watched or, where no watch can be set up, polled),
// pixpeek's readout in the status bar, and another picture opening at the top left.
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QColorDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>
#include <cstdio>
#include <string_view>

#include "framework/core/command_ids.h"
#include "framework/docview/document.h"
#include "framework/docview/file_watch.h"
#include "framework/docview/recent_file_list.h"
#include "framework/docview/view.h"
#include "tests/shell/shell_fixture.h"
#include "tests/unit/stdout_capture.h"

// The readout line that the view paints: both programs have it.
extern char g_szReadout[256];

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

    // The opened file replaced by another (a new file renamed over it): one repaint by itself,
    // and nothing more after it. It comes within half a second on an idle machine; the wait for
    // it allows for a machine that other tests keep busy.
    StdoutCapture trace;
    WriteDiscPicture(Path("new.bmp"), 60);
    ASSERT_EQ(std::rename(Path("new.bmp").c_str(), dropped.c_str()), 0);
    std::string painted;
    QElapsedTimer waited;
    waited.start();
    do {
        Settle(100);
        painted += trace.Take();
    } while (painted.find("Header reads end.") == std::string::npos && waited.elapsed() < 3000);
    Settle(200);
    painted += trace.Take();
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

TEST_F(ShellTest, TheStatusBarShowsTheReadoutAsSelectableTextOverThePictureOnly) {
    if (std::string_view(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "discblend's readout is its disc's, not the cursor's";
    const std::string picture = Path("disc.bmp");
    WriteDiscPicture(picture, kPicture);
    ASSERT_TRUE(Start({picture}));
    Window()->resize(600, 600);
    Window()->show();
    Settle(100);
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    auto pane = [this]() -> QLabel* {
        return Window()->statusBar()->findChild<QLabel*>(QStringLiteral("readout"));
    };
    struct Move {
        CPoint at;
        const char* shown;  // in the pane
    };
    // Yellow key colour, the red disc, then beyond the picture's right edge.
    const Move moves[] = {{CPoint(2, 3), "(2,3) [255,255,0]"},
                          {CPoint(150, 151), "(150,151) [255,0,0]"},
                          {CPoint(kPicture + 5, 10), ""},
                          {CPoint(kPicture - 1, kPicture - 1), "(299,299) [255,255,0]"}};
    for (const Move& move : moves) {
        view->OnMouseMove(0, move.at);
        ASSERT_NE(pane(), nullptr);
        EXPECT_EQ(pane()->text().toStdString(), move.shown);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(pane());
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), move.shown);
    }
    pane()->setSelection(0, static_cast<int>(pane()->text().size()));
    EXPECT_EQ(pane()->selectedText().toStdString(), "(299,299) [255,255,0]");
    // The cursor leaves the view: the pane goes blank.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->GetWidget(), &leave);
    EXPECT_EQ(pane()->text().toStdString(), "");
}

// A PNG of grey-with-alpha pixels (colour type 4, 8 bits), which Qt cannot write: one row of
// (value, alpha) pairs, its data in a stored deflate block.
std::string GreyAlphaPng(const std::vector<std::pair<int, int>>& row) {
    std::string png = "\x89PNG\r\n\x1a\n";
    const auto chunk = [&png](const char* type, const std::string& data) {
        const auto u32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 8), static_cast<char>(v)};
        };
        const std::string body = type + data;
        std::uint32_t crc = 0xFFFFFFFF;
        for (const unsigned char c : body) {
            crc ^= c;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        png += u32(static_cast<std::uint32_t>(data.size())) + body + u32(crc ^ 0xFFFFFFFF);
    };
    const auto width = static_cast<std::uint32_t>(row.size());
    chunk("IHDR", std::string{0, 0, 0, static_cast<char>(width), 0, 0, 0, 1, 8, 4, 0, 0, 0});
    std::string raw(1, '\0');  // filter: none
    for (const auto& [value, alpha] : row)
        raw += {static_cast<char>(value), static_cast<char>(alpha)};
    std::uint32_t a = 1, b = 0;  // Adler-32 of the raw data
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const auto n = static_cast<std::uint16_t>(raw.size());
    std::string z = {0x78,
                     0x01,
                     0x01,
                     static_cast<char>(n & 0xFF),
                     static_cast<char>(n >> 8),
                     static_cast<char>(~n & 0xFF),
                     static_cast<char>((~n >> 8) & 0xFF)};
    z += raw;
    const std::uint32_t adler = (b << 16) | a;
    z += {static_cast<char>(adler >> 24), static_cast<char>(adler >> 16),
          static_cast<char>(adler >> 8), static_cast<char>(adler)};
    chunk("IDAT", z);
    chunk("IEND", "");
    return png;
}

TEST_F(ShellTest, TheStatusBarReadsTheValueStoredInTheFileAtItsPrecision) {
    if (std::string_view(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "discblend's readout is its disc's, not the cursor's";
    // Two pixels a picture, each with the pane's text for them.
    struct Kind {
        const char* name;
        QImage image;  // saved as PNG; null for the grey-with-alpha file written by hand
        const char* first;
        const char* second;
    };
    QImage rgb16(2, 1, QImage::Format_RGBX64);
    rgb16.setPixelColor(0, 0, QColor::fromRgba64(32893, 31608, 30837));
    rgb16.setPixelColor(1, 0, QColor::fromRgba64(0, 65535, 257));
    QImage rgba16(2, 1, QImage::Format_RGBA64);
    rgba16.setPixelColor(0, 0, QColor::fromRgba64(1000, 2000, 3000, 19661));
    rgba16.setPixelColor(1, 0, QColor::fromRgba64(4, 5, 6, 0));
    QImage grey16(2, 1, QImage::Format_Grayscale16);
    reinterpret_cast<quint16*>(grey16.scanLine(0))[0] = 40000;
    reinterpret_cast<quint16*>(grey16.scanLine(0))[1] = 3;
    QImage grey8(2, 1, QImage::Format_Grayscale8);
    grey8.scanLine(0)[0] = 77;
    grey8.scanLine(0)[1] = 255;
    QImage rgba8(2, 1, QImage::Format_ARGB32);
    rgba8.setPixel(0, 0, qRgba(200, 100, 50, 77));  // 30 % opaque
    rgba8.setPixel(1, 0, qRgba(1, 2, 3, 0));
    QImage palette(2, 1, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(10, 20, 30)});
    palette.setPixel(0, 0, 2);
    palette.setPixel(1, 0, 0);
    const Kind kinds[] = {
        {"rgb16", rgb16, "(0,0) [32893,31608,30837]/65535", "(1,0) [0,65535,257]/65535"},
        {"rgba16", rgba16, "(0,0) [1000,2000,3000,19661]/65535", "(1,0) [4,5,6,0]/65535"},
        {"grey16", grey16, "(0,0) [40000]/65535", "(1,0) [3]/65535"},
        {"grey8", grey8, "(0,0) [77]", "(1,0) [255]"},
        {"greyalpha", QImage(), "(0,0) [120,200]", "(1,0) [9,0]"},
        {"rgba8", rgba8, "(0,0) [200,100,50,77]", "(1,0) [1,2,3,0]"},
        {"palette", palette, "(0,0) #2 [10,20,30]", "(1,0) #0 [255,0,0]"},
    };
    ASSERT_TRUE(Start({}));
    Window()->resize(400, 300);
    Window()->show();
    Settle(50);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = Path(std::string(kind.name) + ".png");
        if (kind.image.isNull())
            WriteFile(std::string(kind.name) + ".png", GreyAlphaPng({{120, 200}, {9, 0}}));
        else
            ASSERT_TRUE(kind.image.save(QString::fromStdString(path), "PNG"));
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
        CView* view = Frame()->GetActiveView();
        StdoutCapture trace;
        view->UpdateWindow();
        trace.Take();
        QLabel* pane = nullptr;
        for (const auto& [x, shown] : {std::pair{0, kind.first}, std::pair{1, kind.second}}) {
            view->OnMouseMove(0, CPoint(x, 0));
            pane = Window()->statusBar()->findChild<QLabel*>(QStringLiteral("readout"));
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->text().toStdString(), shown);
            EXPECT_EQ(std::string(g_szReadout), shown) << "the painted readout says the same";
        }
    }
}

// A GIF of 2 x 1 pixels a frame, one frame for each pair of colour indexes into a palette of
// four colours.
std::string AnimatedGif(const std::vector<std::pair<int, int>>& frames, const QRgb (&palette)[4]) {
    std::string gif = "GIF89a";
    gif += {2, 0, 1, 0, static_cast<char>(0x81), 0, 0};  // 2 x 1, a palette of 4 colours
    for (const QRgb c : palette)
        gif +=
            {static_cast<char>(qRed(c)), static_cast<char>(qGreen(c)), static_cast<char>(qBlue(c))};
    for (const auto& [left, right] : frames) {
        gif += {0x21, static_cast<char>(0xF9), 4, 0, 10, 0, 0, 0};  // 0.1 s, no transparency
        gif += {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0};                   // the whole picture
        // LZW with 2-bit codes: clear (4), the two indexes, end (5), 3 bits each.
        const unsigned codes = 4u | (unsigned(left) << 3) | (unsigned(right) << 6) | (5u << 9);
        gif += {2, 2, static_cast<char>(codes & 0xFF), static_cast<char>(codes >> 8), 0};
    }
    gif += ';';
    return gif;
}

TEST_F(ShellTest, AnAnimatedPictureStepsThroughItsFrames) {
    if (std::string_view(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "discblend composites the first frame";
    const QRgb palette[4] = {qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    const std::string path = WriteFile("three.gif", AnimatedGif({{0, 1}, {2, 3}, {1, 0}}, palette));
    ASSERT_TRUE(Start({path}));
    CView* view = Frame()->GetActiveView();
    auto paint = [&] {
        StdoutCapture trace;
        view->UpdateWindow();
        return trace.Take();
    };
    auto pane = [this](const char* name) {
        QLabel* label = Window()->statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text().toStdString() : std::string("(no pane)");
    };
    auto enabled = [this](UINT id) {
        CCmdUI ui(id);
        Frame()->UpdateCmdUI(&ui);
        return ui.IsEnabled();
    };
    // What each frame shows at its two pixels, and the moves through them.
    const char* const shown[3][2] = {{"(0,0) #0 [255,0,0]", "(1,0) #1 [0,200,0]"},
                                     {"(0,0) #2 [0,0,255]", "(1,0) #3 [9,9,9]"},
                                     {"(0,0) #1 [0,200,0]", "(1,0) #0 [255,0,0]"}};
    const int frames[] = {0, 1, 2, 1, 0};
    for (std::size_t step = 0; step < std::size(frames); ++step) {
        const int frame = frames[step];
        SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
        if (step > 0) {
            Frame()->OnIdleUpdateCmdUI();  // as the event loop does before the menu opens
            Action(frame > frames[step - 1] ? ID_VIEW_NEXT_FRAME : ID_VIEW_PREV_FRAME)->trigger();
        }
        const std::string trace = paint();
        const std::string of = "frame " + std::to_string(frame + 1) + " of 3";
        EXPECT_NE(trace.find("read as GIF, 2 x 1, " + of + "\n"), std::string::npos) << trace;
        EXPECT_EQ(pane("frame"), "第 " + std::to_string(frame + 1) + " 帧，共 3 帧");
        for (int x = 0; x < 2; ++x) {
            view->OnMouseMove(0, CPoint(x, 0));
            EXPECT_EQ(pane("readout"), shown[frame][x]);
        }
        EXPECT_EQ(enabled(ID_VIEW_NEXT_FRAME), frame < 2);
        EXPECT_EQ(enabled(ID_VIEW_PREV_FRAME), frame > 0);
    }
    // Another picture starts at its first frame; a still one has no frames to step through.
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_NE(paint().find("frame 1 of 3"), std::string::npos);
    const std::string still = Path("still.bmp");
    WriteDiscPicture(still, 20);
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(still.c_str()), nullptr);
    paint();
    EXPECT_EQ(pane("frame"), "");
    EXPECT_FALSE(enabled(ID_VIEW_NEXT_FRAME));
}

// Values that Qt's readers turn into colours: a GIF's indexes (also where two indexes stand for
// the same colour, and in a later frame) and a CMYK JPEG's C, M, Y and K as ImageMagick reads
// them, each before the colour shown.
TEST_F(ShellTest, TheReadoutNamesAGifsIndexesAndACmykJpegsValues) {
    if (std::string_view(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "discblend's readout is its disc's, not the cursor's";
    const QRgb twice[4] = {qRgb(99, 114, 23), qRgb(1, 2, 3), qRgb(99, 114, 23), qRgb(7, 8, 9)};
    QImage photo(12, 9, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 20, y * 25, 200 - x * 10));
    ASSERT_TRUE(photo.save(QString::fromStdString(Path("photo.png"))));
    QProcess magick;
    magick.start(CONVERT, {QString::fromStdString(Path("photo.png")), "-colorspace", "CMYK",
                           QString::fromStdString(Path("cmyk.jpg"))});
    ASSERT_TRUE(magick.waitForFinished()) << "ImageMagick's convert did not end";
    ASSERT_EQ(magick.exitCode(), 0) << magick.readAllStandardError().toStdString();
    // ImageMagick's own reading of the CMYK values at (5,4) and (11,0).
    const auto magick_cmyk = [this](int x, int y) {
        QProcess read;
        read.start(CONVERT, {QString::fromStdString(Path("cmyk.jpg")), "-format",
                             QString("%[fx:int(255*p{%1,%2}.c+.5)],%[fx:int(255*p{%1,%2}.m+.5)],"
                                     "%[fx:int(255*p{%1,%2}.y+.5)],%[fx:int(255*p{%1,%2}.k+.5)]")
                                 .arg(x)
                                 .arg(y),
                             "info:"});
        read.waitForFinished();
        return read.readAllStandardOutput().toStdString();
    };
    const auto shown = [this](const std::string& file, int x, int y) {
        const QRgb c = QImage(QString::fromStdString(Path(file))).pixel(x, y);
        return "[" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," +
               std::to_string(qBlue(c)) + "]";
    };
    struct Case {
        std::string file;
        int frame;  // steps to take with View > Next Frame
        int x;
        std::string want;
    };
    WriteFile("still.gif", AnimatedGif({{2, 0}}, twice));
    WriteFile("frames.gif", AnimatedGif({{0, 1}, {3, 2}}, twice));
    const Case cases[] = {
        {"still.gif", 0, 0, "(0,0) #2 [99,114,23]"},
        {"still.gif", 0, 1, "(1,0) #0 [99,114,23]"},
        {"frames.gif", 1, 0, "(0,0) #3 [7,8,9]"},
        {"frames.gif", 1, 1, "(1,0) #2 [99,114,23]"},
        {"cmyk.jpg", 0, 5, ""},
    };
    ASSERT_TRUE(Start({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " at " + std::to_string(c.x));
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(Path(c.file).c_str()), nullptr);
        CView* view = Frame()->GetActiveView();
        {
            StdoutCapture trace;
            view->UpdateWindow();  // the paint that finds the frames
            for (int step = 0; step < c.frame; ++step) {
                Frame()->OnIdleUpdateCmdUI();
                Action(ID_VIEW_NEXT_FRAME)->trigger();
                view->UpdateWindow();
            }
        }
        const int y = c.want.empty() ? 4 : 0;
        view->OnMouseMove(0, CPoint(c.x, y));
        const std::string want =
            !c.want.empty() ? c.want
                            : "(5,4) CMYK [" + magick_cmyk(5, 4) + "] " + shown(c.file, 5, 4);
        EXPECT_EQ(std::string(g_szReadout), want);
    }
}

TEST_F(ShellTest, AnotherPictureOpensAtTheTopLeftAtTheChosenZoomOrFitted) {
    const std::string first = Path("first.bmp");
    const std::string second = Path("second.bmp");
    const std::string third = Path("third.bmp");
    WriteDiscPicture(first, kPicture);
    WriteDiscPicture(second, kPicture + 40);
    WriteDiscPicture(third, 700);
    ASSERT_TRUE(Start({first}));
    Window()->resize(250, 250);
    Window()->show();
    Settle(100);
    CView* view = Frame()->GetActiveView();
    const bool zooms = view->CanZoom();
    if (zooms)
        view->SetZoom(2);
    view->UpdateWindow();
    view->ScrollToPosition(CPoint(120, 100));
    ASSERT_NE(view->GetScrollPosition(), CPoint(0, 0));

    ASSERT_NE(AfxGetApp()->OpenDocumentFile(second.c_str()), nullptr);
    Settle(50);
    view->UpdateWindow();
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(view->GetZoom(), zooms ? 2.0 : 1.0) << "the zoom the user chose stays";
    if (!zooms)
        return;

    // Fitted last: the next picture is fitted too, its larger side filling the window exactly.
    Action(ID_VIEW_ZOOM_FIT)->trigger();
    Settle(50);
    view->ScrollToPosition(CPoint(30, 30));
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(third.c_str()), nullptr);
    Settle(100);
    view->UpdateWindow();
    Settle(100);
    EXPECT_TRUE(view->IsZoomFitted());
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    const QSize client = view->Surface().size();
    EXPECT_EQ(DeviceOfView(view->Scale(), 700), std::min(client.width(), client.height()));
    EXPECT_LT(view->GetZoom(), 1.0);
}

}  // namespace

namespace {

// The colour a fully transparent pixel at picture (0, 0) shows in the view.
QRgb ShownAtCorner(CView* view) {
    StdoutCapture trace;
    view->Invalidate(true);
    view->UpdateWindow();
    trace.Take();
    return view->Surface().pixel(0, 0) | 0xff000000u;
}

}  // namespace

// View > 透明背景: checkerboard by default, white, or a colour from the dialog; the choice is
// checked in the menu, shown at once and kept in the settings for the next start.
TEST_F(ShellTest, TheBackdropOfTransparentPicturesIsChosenAndKept) {
    if (std::string_view(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "discblend mixes transparency over its key colour";
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(qRgba(0, 0, 0, 0));
    const std::string picture = Path("clear.png");
    ASSERT_TRUE(clear.save(QString::fromStdString(picture), "PNG"));
    const auto checked = [this] {
        Frame()->OnIdleUpdateCmdUI();
        std::string which;
        for (const auto& [id, name] : {std::pair{ID_VIEW_BACKDROP_CHECKER, "checker"},
                                       std::pair{ID_VIEW_BACKDROP_WHITE, "white"},
                                       std::pair{ID_VIEW_BACKDROP_COLOUR, "colour"}}) {
            EXPECT_TRUE(Action(id)->isEnabled()) << name;
            if (Action(id)->isChecked())
                which += name;
        }
        return which;
    };
    ASSERT_TRUE(Start({picture}));
    EXPECT_EQ(checked(), "checker");
    CView* view = Frame()->GetActiveView();
    // The light square at the picture's corner.
    EXPECT_EQ(ShownAtCorner(view), qRgb(255, 255, 255));
    EXPECT_EQ(
        view->Surface().pixel(static_cast<int>(std::lround(8 * view->DevicePixelRatio())), 0) |
            0xff000000u,
        qRgb(0xcc, 0xcc, 0xcc));

    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(10, 120, 230));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_VIEW_BACKDROP_COLOUR));
    EXPECT_EQ(checked(), "colour");
    EXPECT_EQ(ShownAtCorner(view), qRgb(10, 120, 230));
    // A dialog cancelled leaves the choice as it was.
    WhenModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
    EXPECT_TRUE(Frame()->OnCommand(ID_VIEW_BACKDROP_COLOUR));
    EXPECT_EQ(ShownAtCorner(view), qRgb(10, 120, 230));

    Start({picture});
    EXPECT_EQ(checked(), "colour") << "kept in " << SettingsFile();
    EXPECT_EQ(ShownAtCorner(Frame()->GetActiveView()), qRgb(10, 120, 230));
    EXPECT_TRUE(Frame()->OnCommand(ID_VIEW_BACKDROP_WHITE));
    EXPECT_EQ(checked(), "white");
    EXPECT_EQ(ShownAtCorner(Frame()->GetActiveView()), qRgb(255, 255, 255));
    Start({picture});
    EXPECT_EQ(checked(), "white");
    EXPECT_TRUE(Frame()->OnCommand(ID_VIEW_BACKDROP_CHECKER));
    Start({picture});
    EXPECT_EQ(checked(), "checker");
}
