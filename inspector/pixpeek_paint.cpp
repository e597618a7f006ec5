// The inspector's paint of the opened picture, as its steps: open the file, read its header,
// judge how it is read and which frame shows, keep the picture that is not packed, place the
// rows on the paint's target (the surface or a page), trace, finish the page, draw the readout,
// and say how the paint ended.
#include <QRect>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/core/interface_text.h"
#include "framework/docview/file_hint.h"
#include "framework/docview/status_bar.h"
#include "framework/window/dc.h"
#include "framework/window/readout_strip.h"
#include "inspector/page_picture.h"
#include "inspector/picture_target.h"
#include "inspector/pixpeek_view.h"
#include "picture/core/bmp_header.h"
#include "picture/core/regular_file.h"
#include "picture/core/sampled_rows.h"
#include "picture/core/triple_stream.h"
#include "picture/io/opened_picture.h"
#include "picture/io/other_picture.h"
#include "picture/io/stored_value.h"
#include "shell/pass_report.h"
#include "shell/path_buffer.h"
#include "shell/picture_hint.h"

namespace {

// The extent of a grid side as the view's content: its magnitude.
int PictureExtent(int side) {
    return side < 0 ? (side == INT_MIN ? INT_MAX : -side) : side;
}

// Only a regular file is read; its length at the open (in *length) gives the trace's counts, so
// a file of any size costs no more than the part of it that can reach the screen. A file that
// vanished or became unreadable since it was opened is said in the status bar and traced.
StreamOwner OpenPicture(const char* path, std::uint64_t* length) {
    errno = 0;
    StreamOwner stream(OpenRegularFile(path, length));
    ShowOpenedPictureHint(path, stream ? 0 : (errno != 0 ? errno : EIO));
    if (!stream)
        std::printf("cannot open file.\n");
    return stream;
}

// The part of the grid that the paint can reach.
VisibleArea VisibleOf(CDC* dc) {
    CRect clip;
    dc->GetClipBox(&clip);
    return VisibleArea{clip.left, clip.top, clip.right, clip.bottom, dc->GetViewStep()};
}

// On screen the rows go straight onto the surface; on a page they make one picture of the
// visible part of a width x height grid.
std::unique_ptr<PictureTarget> TargetOf(CDC* dc, const VisibleArea& visible, int width, int height,
                                        double print_zoom) {
    if (dc->IsPrinting())
        return std::make_unique<PagePicture>(visible, width, height, print_zoom);
    return std::make_unique<ScreenTarget>(dc);
}

void TracePackedRead(const TripleStreamResult& read) {
    std::printf(
        "read 3 bytes(24 bits) %d times, final read got %d bytes, all image data finished. "
        "Correct?\n",
        static_cast<int>(read.triples), read.last_read);
}

}  // namespace

void CPixpeekView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    if (g_szFilePath[0] == '\0') {
        SetContentSize(0, 0);  // no picture: the readout names no pixel
        return;
    }
    std::uint64_t length = 0;
    const StreamOwner stream = OpenPicture(g_szFilePath, &length);
    if (!stream)
        return;
    const PassEnd end = PaintPicture(pDC, stream.get(), length);
    DrawReadout(pDC, client);
    // A picture shown whole gives the status bar its standard text back.
    if (end.telling == PassEnd::Telling::kQuiet)
        ShowPictureHint(g_szFilePath, nullptr);
    PassReport report;
    report.End(end, pDC);
}

PassEnd CPixpeekView::PaintPicture(CDC* dc, std::FILE* stream, std::uint64_t length) {
    // A header that fails before its width leaves the grid at 0 x 0: nothing is placed.
    int width = 0;
    int height = 0;
    ReadBmpHeader(stream, &width, &height);
    const VisibleArea visible = VisibleOf(dc);
    // A padded or decoded picture is obtained first, so that the content has its size, and placed
    // after the count, which stays that of the packed reading. A file that neither way shows
    // (nothing reads or decodes it, or it is too large) is placed packed, as it always was.
    OpenedPicture opened(g_szFilePath, stream, length);
    ShowFrame(opened);
    const std::string problem = KeepPicture(opened, stream, visible);
    const bool packed = opened.way() == OpenedPicture::kPacked || !problem.empty();
    const int grid_width = packed ? width : opened.width();
    const int grid_height = packed ? height : opened.height();
    SetContentSize(PictureExtent(grid_width), PictureExtent(grid_height));
    const std::unique_ptr<PictureTarget> target =
        TargetOf(dc, visible, grid_width, grid_height, GetPrintZoom());
    TracePackedRead(PlaceVisibleTriples(stream, length, width, height,
                                        packed ? visible : VisibleArea{}, *target, sampled_.get()));
    std::string incomplete;
    if (packed)
        LoadStoredValues(opened.way());
    else
        incomplete = PlaceKeptPicture(opened, visible, *target);
    target->Finish(dc);
    // Not shown, or its pixel data ended early: shown as far as it goes, and said.
    const std::string& reason = !problem.empty() ? problem : incomplete;
    if (!reason.empty())
        return PassEnd::PaintStops(PictureHintText(g_szFilePath, reason), "");
    return PassEnd::Quiet();
}

void CPixpeekView::ShowFrame(OpenedPicture& opened) {
    opened.SetFrame(frame_);
    frames_ = opened.frames();
    frame_ = opened.frame();
    char frame_text[64] = "";
    if (frames_ > 1)
        std::snprintf(frame_text, sizeof frame_text, "%s",
                      fw::FormatText(QT_TRANSLATE_NOOP("Interface", "第 %d 帧，共 %d 帧"),
                                     frame_ + 1, frames_)
                          .c_str());
    fw::SetFramePane(frame_text);
}

std::string CPixpeekView::KeepPicture(OpenedPicture& opened, std::FILE* stream,
                                      const VisibleArea& visible) {
    std::string problem;
    if (opened.way() == OpenedPicture::kUnreadable)
        problem = opened.Problem();
    else if (opened.way() != OpenedPicture::kPacked)
        problem = KeepOtherPicture(opened, ::fileno(stream),
                                   QRect(visible.left, visible.top, visible.right - visible.left,
                                         visible.bottom - visible.top),
                                   kept_.get());
    if (opened.way() == OpenedPicture::kPacked || !problem.empty())
        kept_->Release();
    return problem;
}

std::string CPixpeekView::PlaceKeptPicture(const OpenedPicture& opened, const VisibleArea& visible,
                                           PictureTarget& target) {
    std::printf("%s\n", opened.TraceLine().c_str());
    // The stored values follow each whole read of a decoded picture; with them, a picture
    // with transparency is shown over the chosen backdrop (over white it is as kept).
    LoadStoredValues(opened.way());
    const QImage& transparent = stored_->Transparent();
    if (!transparent.isNull() && backdrop_.kind != Backdrop::kWhite) {
        OverBackdropRows over(target, transparent, backdrop_);
        PlaceKeptRows(kept_->Picture(), visible, over);
    } else if (!target.TakeWhole(kept_->Picture().image, visible.step)) {
        // A page of the whole decoded picture draws the kept picture itself.
        PlaceKeptRows(kept_->Picture(), visible, target);
    }
    // Pixel data that ended early is shown as far as it goes, and said.
    return kept_->Picture().incomplete;
}

void CPixpeekView::LoadStoredValues(int way) {
    const DecodedPicture& kept = kept_->Picture();
    if (!kept.Holds() || way != OpenedPicture::kDecoded)
        stored_->Clear();
    else if (stored_->read != kept_->reads())
        stored_->Load(g_szFilePath, kept);
    stored_->read = kept_->reads();
}

void CPixpeekView::DrawReadout(CDC* dc, const CRect& client) {
    dc->TextOut(ReadoutLeft(client.right, kReadoutWidth, g_szReadout), 0, g_szReadout);
    dc->TextOut(ReadoutLeft(client.right, kReadoutWidth, g_szReadout2), 20, g_szReadout2);
}
