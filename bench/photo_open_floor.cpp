// The floor of opening a photo: what any program on the same Qt must do to show the top-left
// 800 x 600 view of it and save that view as pixpeek's headless run saves it, and nothing else.
// It starts as the programs start (a QApplication on the same platform plugin) and reads only
// what the view shows: the clip at zoom 1, a scaled read at zoom 1/n, or the whole picture for a
// reader that can do neither.
//
//   photo_open_floor clip|scaled|whole N INPUT OUTPUT.png     (N: the view shows 1/N, 1 or 8)
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

// Every n-th pixel of every n-th row from the top left, as a view zoomed to 1/n shows them.
QImage EveryNth(const QImage& image, int n) {
    QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
    view.fill(Qt::white);
    for (int y = 0; y < kViewHeight && y * n < image.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(view.scanLine(y));
        for (int x = 0; x < kViewWidth && x * n < image.width(); ++x)
            out[x] = image.pixel(x * n, y * n);
    }
    return view;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s clip|scaled|whole N INPUT OUTPUT.png\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    const int n = std::atoi(argv[2]);
    QImageReader reader(QString::fromLocal8Bit(argv[3]));
    QImageReader::setAllocationLimit(0);  // the programs set their own limits from the size
    const QSize size = reader.size();
    QImage view;
    if (std::strcmp(mode, "clip") == 0) {
        reader.setClipRect(QRect(0, 0, kViewWidth, kViewHeight));
        view = reader.read();
    } else if (std::strcmp(mode, "scaled") == 0) {
        reader.setScaledSize(QSize((size.width() + n - 1) / n, (size.height() + n - 1) / n));
        reader.setScaledClipRect(QRect(0, 0, kViewWidth, kViewHeight));
        view = reader.read();
    } else {
        const QImage whole = reader.read();
        view = n > 1 ? EveryNth(whole, n) : whole.copy(0, 0, kViewWidth, kViewHeight);
    }
    if (view.isNull()) {
        std::fprintf(stderr, "photo_open_floor: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    QImageWriter png(QString::fromLocal8Bit(argv[4]), "png");
    // The compression of the programs' headless snapshots: zlib's fastest level.
    png.setCompression(11);
    return png.write(view) ? 0 : 3;
}
