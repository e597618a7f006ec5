#include "compositor/background_source.h"
#include "compositor/discblend_view.h"
#include "compositor/layered_paint.h"
#include "compositor/pass/background_read.h"
#include "compositor/pass/pass_ends.h"
#include "framework/core/interface_text.h"
#include "framework/files/file_stamp.h"
#include "framework/window/dc.h"
#include "shell/pass_report.h"

namespace {

// The background's size, checked against the file before anything is painted or read by it; a
// background in another format decoded, or taken as the last pass decoded it.
PassStep OpenTheBackground(PassState& pass) {
    LastPass& last = *pass.last;
    const BackgroundOpening opening =
        OpenBackground(*pass.background_file, kBackgroundFile, last.background,
                       pass.background_stamped, &pass.decoded_background, &last.layout);
    switch (opening.outcome) {
        case BackgroundOpening::kReady:
            break;
        case BackgroundOpening::kShort:
            return ShortBackgroundEnd();
        case BackgroundOpening::kRefused:
            return RefusedBackgroundEnd(
                opening.reason,
                fw::FormatText(QT_TRANSLATE_NOOP("Interface", "vorla.bmp 无法作为背景：%s。"),
                               opening.reason.c_str()));
        case BackgroundOpening::kNoMemory:
            return OutOfMemoryEnd(kBackgroundFile, opening.bytes);
    }
    last.decoded_background = pass.decoded_background.Kept();
    return std::nullopt;
}

}  // namespace

PassStep PaintBackground(PassState& pass) {
    // "vorla.bmp" stays open without sharing until the pass ends, so a pass entered again
    // meanwhile (from a message box's modal loop) fails here with a file exception.
    pass.background_file.emplace(kBackgroundFile);  // missing: the status bar says so
    pass.background_stamped = TakeStamp(pass.background_file->Handle(), &pass.last->background);
    if (PassStep end = OpenTheBackground(pass))
        return end;
    const BackgroundLayout& layout = pass.last->layout;
    pass.background.width = layout.width;
    pass.background.height = layout.height;
    // The background holds the picture and the composite: it is all there is to scroll over.
    pass.view.SetContentSize(layout.width, layout.height);

    // On screen the three pictures go through the view's own client-area DC, not through the
    // paint's, each pixel painted once, with the picture over the background and the composite
    // over both; on a printer page through the paint's DC, at their places in the view. Of the
    // background only the part inside that DC's clip box is read and painted.
    if (pass.dc.IsPrinting()) {
        pass.shown_part = ShownPart(pass.dc, layout);
        pass.paint = std::make_unique<PagePaint>(pass.dc);
    } else {
        pass.shown_part = ShownPart(CClientDC(&pass.view), layout);
        pass.paint = std::make_unique<LayeredPaint>(&pass.view);
    }
    pass.report.BeforeEachBox([paint = pass.paint.get()] { paint->PayOwed(); });
    if (pass.shown_part.width > 0) {
        if (PassStep end = ReadBackgroundPart(pass, pass.shown_part, &pass.shown))
            return end;
        pass.paint->Background(pass.shown_part, pass.shown.get(), layout.format);
    }
    return std::nullopt;
}
