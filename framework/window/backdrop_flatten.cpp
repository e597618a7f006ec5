#include "framework/window/backdrop_flatten.h"

#include <vector>

QImage FlattenedOnBackdrop(const QImage& picture, const Backdrop& backdrop, int square) {
    if (!picture.hasAlphaChannel())
        return picture;
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    if (straight.isNull() || flat.isNull())
        return QImage();
    std::vector<unsigned char> bgra(static_cast<std::size_t>(picture.width()) * 4);
    std::vector<unsigned char> bgr(static_cast<std::size_t>(picture.width()) * 3);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            unsigned char* q = &bgra[static_cast<std::size_t>(x) * 4];
            q[0] = static_cast<unsigned char>(qBlue(in[x]));
            q[1] = static_cast<unsigned char>(qGreen(in[x]));
            q[2] = static_cast<unsigned char>(qRed(in[x]));
            q[3] = static_cast<unsigned char>(qAlpha(in[x]));
        }
        FlattenRow(bgra.data(), picture.width(), 0, y, 1, backdrop, square, bgr.data());
        auto* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const unsigned char* p = &bgr[static_cast<std::size_t>(x) * 3];
            out[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    return flat;
}
