#include <algorithm>

#include "compositor/blend.h"
#include "compositor/composite_file.h"
#include "compositor/composite_write.h"
#include "compositor/pass/pass_stages.h"
#include "framework/files/file_stamp.h"
#include "framework/pass/pass_failure.h"
#include "shell/pass_report.h"

namespace {

// The composite blended band by band, from its bottom row up (the file's order), each band handed
// to the write once it is blended.
void BlendInBands(PassState& pass, CompositeWrite& write) {
    constexpr std::size_t kBandBytes = 256 * 1024;
    const int width = pass.width;
    const int height = pass.height;
    const int band = static_cast<int>(
        std::max<std::size_t>(1, kBandBytes / (3 * static_cast<std::size_t>(width))));
    for (int stored = 0; stored < height; stored += band) {
        const int rows = std::min(band, height - stored);
        const int first = height - stored - rows;  // the band's top row
        BlendThroughEdge(pass.composite_rows.get() + first, pass.picture_rows.get() + first,
                         pass.window_rows.get() + first, width, rows, pass.left, pass.top - first,
                         pass.edge);
        write.Ready(stored + rows);
    }
}

// The file is written beside this thread (a job of the row bands' workers) while the composite is
// blended and painted; nothing is printed or shown until the write is over. The stamp of the file
// written is taken as of the time before the write. A write that fails is shown, and the pass goes
// on.
void BlendWritingMid(PassState& pass) {
    const timespec before = CoarseClock();
    CompositeWrite write(kCompositeFile, pass.composite.get(), pass.width, pass.height,
                         pass.padded_composite);
    BlendInBands(pass, write);
    pass.paint->Composite(pass.composite.get());
    int error = 0;
    if (write.Finish(&error)) {
        pass.written = TakeStamp(kCompositeFile, false, &pass.last->composite_file);
        pass.last->composite_file.taken_at = before;
        return;
    }
    // Told here, not at the pass's top: the pass goes on to its readout after the box.
    pass.report.End(PassEnd::StatusOrBox(
                        fw::WriteFailureReason(kCompositeFile, error),
                        QT_TRANSLATE_NOOP("Interface", "无法写入 mid.bmp，合成结果没有保存。")),
                    &pass.dc);
    // The view may have been painted again while the box was open: the composite is painted once
    // more after it, as it is where the write comes first.
    pass.paint->CompositeAfterBox();
}

}  // namespace

PassStep BlendAndWrite(PassState& pass) {
    // "mid.bmp" is replaced with the composite, whole or not at all, unless it is the opened
    // picture itself, which is never overwritten. Over the window read on its own the composite
    // takes each window byte's place.
    if (NamesOpenFile(kCompositeFile, pass.stream.get())) {
        BlendThroughEdge(pass.composite_rows.get(), pass.picture_rows.get(), pass.window_rows.get(),
                         pass.width, pass.height, pass.left, pass.top, pass.edge);
        pass.report.Box(QT_TRANSLATE_NOOP(
            "Interface", "打开的图片就是 mid.bmp：合成结果不写入文件，以免覆盖这张图片。"));
        pass.paint->Composite(pass.composite.get());
        return std::nullopt;
    }
    BlendWritingMid(pass);
    return std::nullopt;
}
