#include "inspector/picture_target.h"

#include "framework/window/dc.h"

void ScreenTarget::Row(int x, int y, const unsigned char* bgr, int count) {
    dc_->SetPixelRow(x, y, bgr, count);
}

void ScreenTarget::SampledRow(int x, int y, int step, const unsigned char* bgr, int count) {
    dc_->SetSampledRow(x, y, step, bgr, count);
}

void ScreenTarget::RowOver(int x, int y, int step, const unsigned char* bgra, int count,
                           const Backdrop& backdrop) {
    if (step == 1)
        return dc_->SetPixelRowOver(x, y, bgra, count, backdrop);
    dc_->SetSampledRowOver(x, y, step, bgra, count, backdrop);
}

void OverBackdropRows::Hand(int x, int y, int step, const unsigned char* bgr, int count) {
    if (count <= 0 || y < 0 || y >= picture_.height() || x < 0 ||
        x + static_cast<long long>(count - 1) * step >= picture_.width())
        return target_.SampledRow(x, y, step, bgr, count);
    bgra_.resize(static_cast<std::size_t>(count) * 4);
    const auto* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
    for (int i = 0; i < count; ++i) {
        const QRgb p = line[x + i * step];
        unsigned char* q = &bgra_[static_cast<std::size_t>(i) * 4];
        q[0] = static_cast<unsigned char>(qBlue(p));
        q[1] = static_cast<unsigned char>(qGreen(p));
        q[2] = static_cast<unsigned char>(qRed(p));
        q[3] = static_cast<unsigned char>(qAlpha(p));
    }
    target_.RowOver(x, y, step, bgra_.data(), count, backdrop_);
}
