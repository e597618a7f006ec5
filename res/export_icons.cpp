// Writes the document icon as PNG files for the desktop's icon theme: OUTDIR/document-32.png and
// document-16.png. The programs' own icons are drawn by draw_icons.
#include <QImage>
#include <QString>
#include <cstdio>

namespace {
#include "res/doc_icon.xpm"

bool Save(const char* const* xpm, const QString& path) {
    const QImage image(xpm);
    if (image.isNull() || !image.save(path, "PNG")) {
        std::fprintf(stderr, "export_icons: cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_icons OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const bool ok = Save(doc_icon_32_xpm, dir + "/document-32.png") &&
                    Save(doc_icon_16_xpm, dir + "/document-16.png");
    return ok ? 0 : 1;
}
