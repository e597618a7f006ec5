// Ctrl+wheel zoom in a real window on a real X server: the real pointer rests on the view, xdotool
// turns the real wheel with Ctrl held, and after each notch the screen pixel under the pointer must
// show the picture pixel it showed before (zoomed out: one of the pixels that the device pixel
// samples). The screen is read back from the X server; the picture gives every pixel its own
// colour, so the colour names the pixel. The view sits below a menu bar and a toolbar, and then
// without them, in a window at odd and even device positions. Run under Xvfb by e2e_run.sh, once
// for each QT_SCALE_FACTOR. Exits 0 when the point stayed put at every notch, 1 otherwise, 77
// when there is no X server or no xdotool.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/e2e/coloured_picture.h"
// After Qt: X11's headers define macros (Bool, Status, None) that Qt's would trip over.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1400;

using coloured_picture::Colour;
using coloured_picture::Settle;

// Runs xdotool with args while the event loop goes on; false when it could not run or failed.
bool Xdotool(const QStringList& args) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (xdotool.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        xdotool.waitForFinished(5);
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

struct Shown {
    bool ok = false;
    int x = 0, y = 0;
};

// The picture pixel that the screen shows at root device position (sx, sy).
Shown ScreenPixel(Display* x, int sx, int sy) {
    XImage* shot = XGetImage(x, DefaultRootWindow(x), sx, sy, 1, 1, AllPlanes, ZPixmap);
    if (!shot)
        return {};
    const unsigned long p = XGetPixel(shot, 0, 0) & 0xFFFFFF;
    XDestroyImage(shot);
    const int r = static_cast<int>((p >> 16) & 255), g = static_cast<int>((p >> 8) & 255),
              b = static_cast<int>(p & 255);
    Shown s;
    s.x = r + ((b >> 4) << 8);
    s.y = g + ((b & 15) << 8);
    s.ok = s.x < kWidth && s.y < kHeight;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != "xcb") {
        std::printf("SKIP: not on an X server\n");
        return 77;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return 77;
    if (!Xdotool({QStringLiteral("version")})) {
        std::printf("SKIP: no xdotool\n");
        return 77;
    }
    QTemporaryDir folder;
    const std::string path = folder.filePath("distinct.bmp").toStdString();
    if (!coloured_picture::WritePicture(path, kWidth, kHeight)) {
        std::printf("cannot write %s\n", path.c_str());
        return 1;
    }
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);

    // The view below a menu bar and a toolbar, as in the programs' frame.
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("A"));
    tools->addAction(QStringLiteral("B"));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    CPixpeekView view;
    view.Create(central, nullptr);
    view.GetOuterWidget()->setGeometry(3, 5, 600, 420);
    window.resize(640, 520);
    window.show();
    Settle(400);
    const double ratio = view.DevicePixelRatio();
    std::printf("device-pixel ratio %g\n", ratio);

    const auto top = static_cast<Window>(window.winId());
    int failures = 0;
    int notches = 0;
    // Each run: with or without the bars, the window's device position, the pointer's logical
    // position in the view.
    struct Run {
        bool bars;
        QPoint place;
        QPointF pointer;
    };
    const Run runs[] = {{true, {100, 80}, {173, 141}},
                        {true, {101, 83}, {402.5, 297.5}},
                        {false, {211, 91}, {240, 200}},
                        {false, {60, 47}, {91.5, 333}}};
    // From zoom 1 three notches in, then four out (to 1/2).
    const bool steps[] = {true, true, true, false, false, false, false};
    for (const Run& run : runs) {
        window.menuBar()->setVisible(run.bars);
        tools->setVisible(run.bars);
        XMoveWindow(x, top, run.place.x(), run.place.y());
        XSync(x, False);
        Settle(300);
        view.SetZoom(1);
        view.ScrollToPosition(CPoint(700, 500));
        view.UpdateWindow();
        Settle(200);
        // The pointer's device position on the root window. (The view's own widget stays
        // without a native window, as in the programs: its winId would make one.)
        int ox = 0, oy = 0;
        Window child;
        XTranslateCoordinates(x, top, DefaultRootWindow(x), 0, 0, &ox, &oy, &child);
        const QPointF at = QPointF(view.GetWidget()->mapTo(&window, QPoint(0, 0))) + run.pointer;
        const int sx = ox + static_cast<int>(std::floor(at.x() * ratio));
        const int sy = oy + static_cast<int>(std::floor(at.y() * ratio));
        if (!Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(sx),
                      QString::number(sy)})) {
            std::printf("xdotool mousemove failed\n");
            return 1;
        }
        Settle(200);
        view.UpdateWindow();
        Settle(100);
        Shown before = ScreenPixel(x, sx, sy);
        if (!before.ok) {
            std::printf(
                "bars %d, window at (%d,%d): the pointer at device (%d,%d) is not on the "
                "picture\n",
                run.bars, run.place.x(), run.place.y(), sx, sy);
            ++failures;
            continue;
        }
        for (const bool in : steps) {
            const double zoom = view.GetZoom();
            if (!Xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl"),
                          QStringLiteral("click"), in ? QStringLiteral("4") : QStringLiteral("5"),
                          QStringLiteral("keyup"), QStringLiteral("ctrl")})) {
                std::printf("xdotool click failed\n");
                return 1;
            }
            QElapsedTimer waited;
            waited.start();
            while (view.GetZoom() == zoom && waited.elapsed() < 3000)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            ++notches;
            if (view.GetZoom() == zoom) {
                std::printf("bars %d, window at (%d,%d): a notch %s left the zoom at %g\n",
                            run.bars, run.place.x(), run.place.y(), in ? "up" : "down", zoom);
                ++failures;
                break;
            }
            view.UpdateWindow();
            Settle(100);
            const Shown after = ScreenPixel(x, sx, sy);
            // Zoomed out, a device pixel shows one of the min / mag view pixels it covers.
            const ViewScale& s = view.Scale();
            const int slack = (s.min + s.mag - 1) / s.mag - 1;
            if (!after.ok || std::abs(after.x - before.x) > slack ||
                std::abs(after.y - before.y) > slack) {
                std::printf(
                    "bars %d, window at (%d,%d), pointer at device (%d,%d): zoom %g -> "
                    "%g moved the picture pixel under the pointer from (%d,%d) to "
                    "(%d,%d)\n",
                    run.bars, run.place.x(), run.place.y(), sx, sy, zoom, view.GetZoom(), before.x,
                    before.y, after.x, after.y);
                ++failures;
            }
            if (after.ok)
                before = after;
        }
    }
    XCloseDisplay(x);
    std::printf("%d notches, %d times the point under the pointer moved\n", notches, failures);
    return failures == 0 && notches > 0 ? 0 : 1;
}
