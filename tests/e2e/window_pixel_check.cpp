// The readout in a real window on a real X server: for each zoom and window position (odd and
// even device positions included), the real pointer is put on device pixels of the view and the
// readout must name the picture pixel that the screen shows under it. The screen's pixel is read
// back from the X server; the picture gives every pixel its own colour, so the colour names the
// pixel. Run under Xvfb by e2e_run.sh, once for each QT_SCALE_FACTOR. Exits 0 when every readout
// was right, 1 otherwise, 77 when there is no X server.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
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

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

using coloured_picture::Colour;
using coloured_picture::Settle;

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
    QTemporaryDir folder;
    const std::string path = folder.filePath("distinct.bmp").toStdString();
    if (!coloured_picture::WritePicture(path, kWidth, kHeight))
        return 1;
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);

    // The view at an odd place inside its window, as a frame's bars would put it.
    QWidget window;
    window.resize(420, 330);
    CPixpeekView view;
    view.Create(&window, nullptr);
    view.GetOuterWidget()->setGeometry(7, 13, 400, 300);
    window.show();
    Settle(300);
    const double ratio = view.DevicePixelRatio();
    std::printf("device-pixel ratio %g\n", ratio);

    const Window root = DefaultRootWindow(x);
    const auto top = static_cast<Window>(window.winId());
    int failures = 0;
    int checked = 0;
    // Device positions of the window: even and odd in each direction.
    const QPoint places[] = {{100, 80}, {101, 81}, {211, 90}, {60, 407}};
    const double zooms[] = {1, 3, 1.0 / 3};
    for (const double zoom : zooms) {
        const QPointF top_left(0, 0);
        view.SetZoom(zoom, &top_left);
        view.ScrollToPosition(CPoint(33, 21));
        for (const QPoint& place : places) {
            XMoveWindow(x, top, place.x(), place.y());
            XSync(x, False);
            Settle(200);
            view.UpdateWindow();
            Settle(100);
            // The device origin of the view's surface on the screen.
            int ox = 0, oy = 0;
            Window child;
            XTranslateCoordinates(x, top, root, 0, 0, &ox, &oy, &child);
            // Device pixels of the view, off the readout strip, odd and even.
            const int inside[][2] = {{3, 90},    {4, 91},    {101, 150}, {102, 151},
                                     {203, 250}, {204, 251}, {17, 260},  {18, 261}};
            for (const auto& d : inside) {
                const int sx = ox + static_cast<int>(7 * ratio) + d[0];
                const int sy = oy + static_cast<int>(13 * ratio) + d[1];
                g_szReadout[0] = '\0';
                XWarpPointer(x, 0, root, 0, 0, 0, 0, sx, sy);
                XSync(x, False);
                QElapsedTimer waited;
                waited.start();
                while (g_szReadout[0] == '\0' && waited.elapsed() < 2000)
                    QApplication::processEvents(QEventLoop::AllEvents, 5);
                view.UpdateWindow();
                Settle(30);
                XImage* shot = XGetImage(x, root, sx, sy, 1, 1, AllPlanes, ZPixmap);
                if (!shot)
                    return 1;
                const unsigned long p = XGetPixel(shot, 0, 0) & 0xFFFFFF;
                XDestroyImage(shot);
                const int r = static_cast<int>((p >> 16) & 255),
                          g = static_cast<int>((p >> 8) & 255), b = static_cast<int>(p & 255);
                const int px = r + ((b >> 4) << 8), py = g + ((b & 15) << 8);
                int rx = -1, ry = -1;
                std::sscanf(g_szReadout, "(%d,%d)", &rx, &ry);
                ++checked;
                // White is the view beyond the picture: the readout names the position alone.
                const bool beyond = p == 0xFFFFFF;
                const bool right = beyond ? (rx >= kWidth || ry >= kHeight) &&
                                                std::strchr(g_szReadout, '[') == nullptr
                                          : rx == px && ry == py;
                if (!right) {
                    ++failures;
                    std::printf(
                        "zoom %g, window at (%d,%d), pointer at device (%d,%d): screen "
                        "shows picture (%d,%d), readout says \"%s\"\n",
                        zoom, place.x(), place.y(), sx, sy, px, py, g_szReadout);
                }
            }
            // Under the readout's own boxes (top right of the view) the readout names the
            // picture's pixel and its colour, not the box's. The screen shows the pixel's
            // column below the strip and its row left of it.
            const int under[][2] = {{262, 4}, {300, 9}, {331, 25}, {287, 30}};
            for (const auto& u : under) {
                const int sx = ox + static_cast<int>(7 * ratio) + static_cast<int>(u[0] * ratio);
                const int sy = oy + static_cast<int>(13 * ratio) + static_cast<int>(u[1] * ratio);
                auto shown = [&](int at_x, int at_y, int* px, int* py) {
                    XImage* shot = XGetImage(x, root, at_x, at_y, 1, 1, AllPlanes, ZPixmap);
                    if (!shot)
                        return false;
                    const unsigned long p = XGetPixel(shot, 0, 0) & 0xFFFFFF;
                    XDestroyImage(shot);
                    const int r = static_cast<int>((p >> 16) & 255),
                              g = static_cast<int>((p >> 8) & 255), b = static_cast<int>(p & 255);
                    *px = r + ((b >> 4) << 8);
                    *py = g + ((b & 15) << 8);
                    return p != 0xFFFFFF;
                };
                int column = -1, unused = -1, row = -1;
                const bool known =
                    shown(sx, oy + static_cast<int>(13 * ratio) + static_cast<int>(60 * ratio),
                          &column, &unused) &&
                    shown(ox + static_cast<int>(7 * ratio) + static_cast<int>(100 * ratio), sy,
                          &unused, &row);
                if (!known)
                    continue;  // beyond the picture at this zoom
                g_szReadout[0] = '\0';
                XWarpPointer(x, 0, root, 0, 0, 0, 0, sx, sy);
                XSync(x, False);
                QElapsedTimer waited;
                waited.start();
                while (g_szReadout[0] == '\0' && waited.elapsed() < 2000)
                    QApplication::processEvents(QEventLoop::AllEvents, 5);
                view.UpdateWindow();
                Settle(30);
                unsigned char bgr[3];
                Colour(column, row, bgr);
                char want[64];
                std::snprintf(want, sizeof want, "(%d,%d) [%d,%d,%d]", column, row, bgr[2], bgr[1],
                              bgr[0]);
                ++checked;
                if (std::strcmp(g_szReadout, want) != 0) {
                    ++failures;
                    std::printf(
                        "zoom %g, window at (%d,%d), pointer at device (%d,%d) under the "
                        "readout: want \"%s\", readout says \"%s\"\n",
                        zoom, place.x(), place.y(), sx, sy, want, g_szReadout);
                }
            }
        }
    }
    XCloseDisplay(x);
    std::printf("%d of %d readouts named the pixel under the pointer\n", checked - failures,
                checked);
    return failures == 0 && checked > 0 ? 0 : 1;
}
