#include "compositor/pass/pass_stages.h"
#include "compositor/picture_reading.h"
#include "shell/pass_report.h"
#include "shell/path_buffer.h"

PassStep PaintPicture(PassState& pass) {
    pass.paint->Picture(PixelRect{kPictureX, kPictureY, pass.width, pass.height},
                        PixelRect{kWindowLeft, kWindowTop, pass.width, pass.height}, pass.picture,
                        pass.format);
    // A decoded picture whose data ended early is shown as far as it goes, never composited.
    if (PassStep end = IncompleteEnd(*pass.opened, g_szFilePath))
        return end;
    // The two reads must agree. A file rewritten between them may differ in every byte: one box
    // says so for the whole pass. Its text, "mem not same", is intended word for word and stays
    // untranslated.
    if (!pass.same)
        pass.report.Box("mem not same");
    return std::nullopt;
}
