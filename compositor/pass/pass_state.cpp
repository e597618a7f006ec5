#include "compositor/pass/pass_state.h"

#include <cstring>

#include "compositor/discblend_view.h"
#include "framework/files/file_stamp.h"
#include "shell/pass_report.h"
#include "shell/path_buffer.h"

PassState::PassState(CDiscblendView& view, CDC& dc, PassReport& report,
                     PictureCache& decoded_background, const PaintedView& painted)
    : view(view),
      dc(dc),
      report(report),
      decoded_background(decoded_background),
      last(std::make_unique<LastPass>()) {
    last->view = painted;
    last->picture_path = g_szFilePath;
    picture_stamped = TakeStamp(g_szFilePath, true, &last->picture);
}

std::unique_ptr<LastPass> PassState::Kept() {
    if (!same || !written || !picture_stamped || !background_stamped || report.BoxAsked())
        return nullptr;
    last->radius = radius;
    last->readout = g_szReadout;
    last->width = width;
    last->height = height;
    if (format != last->format)
        std::memcpy(last->format, format, sizeof last->format);
    last->picture_pixels = picture;
    last->composite = std::move(composite);
    last->composite_bytes = pixel_bytes;
    last->padded_composite = padded_composite;
    return std::move(last);
}
