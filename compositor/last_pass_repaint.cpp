#include <cstdio>

#include "compositor/background_hint.h"
#include "compositor/discblend_view.h"
#include "compositor/last_pass.h"
#include "compositor/pass/background_read.h"
#include "compositor/pass/pass_places.h"
#include "compositor/pass_paint.h"
#include "framework/docview/file_hint.h"
#include "framework/files/file.h"
#include "framework/files/file_stamp.h"
#include "framework/window/dc.h"
#include "framework/window/readout_strip.h"
#include "shell/path_buffer.h"

// What a whole pass would do, from what the last one kept: the background's part inside the DC's
// clip read again, the picture, the composite and the readout painted from memory, the trace
// written again. Nothing is painted, written or shown unless all of it can be done; false then.
bool CDiscblendView::RepaintFromLastPass(CDC* pDC) {
    if (!last_pass_ || last_pass_->view != ViewPainted())
        return false;
    LastPass& last = *last_pass_;
    // Both files opened as the whole pass opens them, and judged by what is open.
    FileStamp now;
    CFile picture_file;
    if (last.picture_path != g_szFilePath || !picture_file.Open(g_szFilePath, CFile::modeRead) ||
        !TakeStamp(picture_file.Handle(), &now) || !Unchanged(last.picture, now))
        return false;
    CFile background_file;
    if (!background_file.Open(kBackgroundFile, CFile::modeRead) ||
        !TakeStamp(background_file.Handle(), &now) || !Unchanged(last.background, now))
        return false;
    if (!CompositeStillWritten(kCompositeFile, last))
        return false;
    const PixelRect shown_part = ShownPart(*pDC, last.layout);
    Block<unsigned char> shown;
    if (shown_part.width > 0) {
        shown = ObtainBackgroundPart(PixelBytes(shown_part.width, shown_part.height));
        bool read = false;
        if (shown) {
            try {
                read = ReadBackgroundRect(background_file, last.layout, shown_part, shown.get());
            } catch (CFileException* e) {
                e->Delete();
            }
        }
        if (!read)
            return false;
    }
    if (!RepeatTrace(last))
        return false;

    ShowBackgroundHint(kBackgroundFile, true);
    ShowOpenedPictureHint(g_szFilePath, 0);
    SetContentSize(last.layout.width, last.layout.height);
    if (shown)
        PaintBits(*pDC, shown_part.left, shown_part.top, shown_part.width, shown_part.height,
                  shown.get(), last.layout.format);
    PaintBits(*pDC, kPictureX, kPictureY, last.width, last.height, last.picture_pixels,
              last.format);
    PaintBits(*pDC, kWindowLeft, kWindowTop, last.width, last.height, last.composite.get(),
              last.format);
    std::snprintf(g_szReadout, sizeof g_szReadout, "%s", last.readout.c_str());
    CRect rect;
    GetClientRect(&rect);
    pDC->TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, g_szReadout);
    return true;
}
