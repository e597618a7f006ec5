#include "inspector/pixpeek_view.h"

#include <QColorDialog>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/core/command_ids.h"
#include "framework/core/exception.h"
#include "framework/core/interface_text.h"
#include "framework/docview/file_hint.h"
#include "framework/docview/status_bar.h"
#include "framework/window/dc.h"
#include "framework/window/main_widget.h"
#include "framework/window/readout_strip.h"
#include "inspector/backdrop_choice.h"
#include "inspector/page_picture.h"
#include "picture/core/bmp_header.h"
#include "picture/core/regular_file.h"
#include "picture/core/sampled_rows.h"
#include "picture/core/triple_stream.h"
#include "picture/io/opened_picture.h"
#include "picture/io/other_picture.h"
#include "picture/io/picture_decoder.h"
#include "picture/io/picture_save.h"
#include "picture/io/stored_value.h"
#include "shell/path_buffer.h"
#include "shell/picture_hint.h"

BEGIN_MESSAGE_MAP(CPixpeekView, CView)
ON_COMMAND_RANGE(ID_VIEW_BACKDROP_CHECKER, ID_VIEW_BACKDROP_COLOUR, &CPixpeekView::OnViewBackdrop)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_BACKDROP_CHECKER, ID_VIEW_BACKDROP_COLOUR,
                           &CPixpeekView::OnUpdateViewBackdrop)
END_MESSAGE_MAP()

char g_szReadout[256];
char g_szReadout2[256];
int g_nMouseX;
int g_nMouseY;
int g_nScale = 10;

namespace {

// The readout strip: two lines at the top right, 150 pixels wide unless a line needs more.
constexpr int kReadoutWidth = 150;
constexpr int kReadoutHeight = 40;

// Writes the triples straight into the paint context, a row run at a time.
class DcRowSink : public TripleRowSink {
public:
    explicit DcRowSink(CDC* dc) : dc_(dc) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        dc_->SetPixelRow(x, y, bgr, count);
    }
    void SampledRow(int x, int y, int step, const unsigned char* bgr, int count) override {
        dc_->SetSampledRow(x, y, step, bgr, count);
    }

private:
    CDC* dc_;
};

// Shows a transparent picture over the backdrop: each run of pixels handed on is taken, with its
// alpha, from the picture as decoded with it, at the same place. On screen it is mixed over the
// backdrop pixel by pixel of the surface; on a page, over the squares the page shows, before the
// page gathers it.
class OverBackdropSink : public TripleRowSink {
public:
    OverBackdropSink(CDC* dc, TripleRowSink* page, double print_zoom, const QImage& picture,
                     const Backdrop& backdrop)
        : dc_(dc),
          page_(page),
          square_(PageCheckSquare(print_zoom)),
          picture_(picture),
          backdrop_(backdrop) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        Hand(x, y, 1, bgr, count);
    }
    void SampledRow(int x, int y, int step, const unsigned char* bgr, int count) override {
        Hand(x, y, step, bgr, count);
    }

private:
    void Hand(int x, int y, int step, const unsigned char* bgr, int count) {
        if (count <= 0 || y < 0 || y >= picture_.height() || x < 0 ||
            x + static_cast<long long>(count - 1) * step >= picture_.width()) {
            // Outside the picture (not to be expected): as it came.
            if (page_)
                return page_->SampledRow(x, y, step, bgr, count);
            return dc_->SetSampledRow(x, y, step, bgr, count);
        }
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
        if (!page_) {
            if (step == 1)
                return dc_->SetPixelRowOver(x, y, bgra_.data(), count, backdrop_);
            return dc_->SetSampledRowOver(x, y, step, bgra_.data(), count, backdrop_);
        }
        bgr_.resize(static_cast<std::size_t>(count) * 3);
        FlattenRow(bgra_.data(), count, x, y, step, backdrop_, square_, bgr_.data());
        if (step == 1)
            return page_->Row(x, y, bgr_.data(), count);
        page_->SampledRow(x, y, step, bgr_.data(), count);
    }

    CDC* dc_;
    TripleRowSink* page_;
    int square_;
    const QImage& picture_;
    Backdrop backdrop_;
    std::vector<unsigned char> bgra_;
    std::vector<unsigned char> bgr_;
};

// The extent of a grid side as the view's content: its magnitude.
int PictureExtent(int side) {
    return side < 0 ? (side == INT_MIN ? INT_MAX : -side) : side;
}

}  // namespace

CPixpeekView::CPixpeekView()
    : kept_(std::make_unique<KeptPicture>()),
      stored_(std::make_unique<StoredValues>()),
      sampled_(std::make_unique<SampledRows>()),
      backdrop_(ReadBackdropChoice()) {}
CPixpeekView::~CPixpeekView() = default;

void CPixpeekView::ForgetKeptFiles() {
    // The count of reads goes on, so that the stored values follow the next read.
    const unsigned reads = kept_->reads;
    *kept_ = KeptPicture{};
    kept_->reads = reads;
    sampled_->Clear();
    PictureDecoder::ForgetScans();
}

void CPixpeekView::OnDraw(CDC* pDC) {
    CClientDC client(this);
    CRect rect;
    WindowFromDC(&client)->GetClientRect(&rect);

    if (g_szFilePath[0] == '\0') {
        SetContentSize(0, 0);  // no picture: the readout names no pixel
        return;
    }
    // Only a regular file is read; its length at the open gives the trace's counts, so a file of
    // any size costs no more than the part of it that can reach the screen.
    std::uint64_t length = 0;
    errno = 0;
    std::FILE* stream = OpenRegularFile(g_szFilePath, &length);
    // Vanished or unreadable since it was opened: the status bar says so.
    ShowOpenedPictureHint(g_szFilePath, stream ? 0 : (errno != 0 ? errno : EIO));
    if (!stream) {
        std::printf("cannot open file.\n");
        return;
    }
    // A header that fails before its width leaves the grid at 0 x 0: nothing is placed.
    int width = 0;
    int height = 0;
    ReadBmpHeader(stream, &width, &height);

    CRect clip;
    pDC->GetClipBox(&clip);
    const VisibleArea visible{clip.left, clip.top, clip.right, clip.bottom, pDC->GetViewStep()};
    // A padded or decoded picture is obtained first, so that the content has its size, and placed
    // after the count, which stays that of the packed reading. A file that neither way shows
    // (nothing reads or decodes it, or it is too large) is placed packed, as it always was.
    OpenedPicture opened(g_szFilePath, stream, length);
    opened.SetFrame(frame_);
    frames_ = opened.frames();
    frame_ = opened.frame();
    char frame_text[64] = "";
    if (frames_ > 1)
        std::snprintf(
            frame_text, sizeof frame_text, "%s",
            AfxFormatText(QT_TRANSLATE_NOOP("Interface", "第 %d 帧，共 %d 帧"), frame_ + 1, frames_)
                .c_str());
    AfxSetFramePane(frame_text);
    std::string problem;
    if (opened.way() == OpenedPicture::kUnreadable)
        problem = opened.Problem();
    else if (opened.way() != OpenedPicture::kPacked)
        problem = KeepOtherPicture(opened, stream,
                                   QRect(visible.left, visible.top, visible.right - visible.left,
                                         visible.bottom - visible.top),
                                   kept_.get());
    const bool packed = opened.way() == OpenedPicture::kPacked || !problem.empty();
    if (packed)
        kept_->Release();
    SetContentSize(PictureExtent(packed ? width : opened.width()),
                   PictureExtent(packed ? height : opened.height()));
    // On screen the rows go straight onto the surface; on a page they make one picture.
    DcRowSink screen(pDC);
    PagePicture page(pDC->IsPrinting() ? visible : VisibleArea{}, packed ? width : opened.width(),
                     packed ? height : opened.height());
    TripleRowSink& sink = pDC->IsPrinting() ? static_cast<TripleRowSink&>(page) : screen;
    const TripleStreamResult read = PlaceVisibleTriples(
        stream, length, width, height, packed ? visible : VisibleArea{}, sink, sampled_.get());
    std::printf(
        "read 3 bytes(24 bits) %d times, final read got %d bytes, all image data finished. "
        "Correct?\n",
        static_cast<int>(read.triples), read.last_read);
    if (!packed) {
        std::printf("%s\n", opened.TraceLine().c_str());
        // The stored values follow each whole read of a decoded picture; with them, a picture
        // with transparency is shown over the chosen backdrop (over white it is as kept).
        LoadStoredValues(opened.way());
        const QImage& transparent = stored_->Transparent();
        if (!transparent.isNull() && backdrop_.kind != Backdrop::kWhite) {
            OverBackdropSink over(pDC, pDC->IsPrinting() ? &page : nullptr, GetPrintZoom(),
                                  transparent, backdrop_);
            PlaceKeptRows(*kept_, visible, over);
        } else if (!pDC->IsPrinting() || !page.TakeWhole(kept_->image, visible.step)) {
            // A page of the whole decoded picture draws the kept picture itself.
            PlaceKeptRows(*kept_, visible, sink);
        }
        // Pixel data that ended early is shown as far as it goes, and said.
        problem = kept_->incomplete;
    }
    if (packed)
        LoadStoredValues(opened.way());
    std::fclose(stream);
    if (!page.Whole())
        AfxThrowMemoryException();
    page.Paint(pDC);

    pDC->TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, g_szReadout);
    pDC->TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout2), 20, g_szReadout2);
    ShowPictureHint(g_szFilePath, problem.empty() ? nullptr : problem.c_str());
    if (!problem.empty())
        throw new CPictureNotShown(PictureHintText(g_szFilePath, problem));
}

void CPixpeekView::LoadStoredValues(int way) {
    if (!kept_->Holds() || way != OpenedPicture::kDecoded)
        stored_->Clear();
    else if (stored_->read != kept_->reads)
        stored_->Load(g_szFilePath, kept_->width, kept_->height, kept_->frame);
    stored_->read = kept_->reads;
}

void CPixpeekView::OnMouseMove(UINT, CPoint point) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int shown_left =
        ReadoutStripLeft(client.right, kReadoutWidth, {g_szReadout, g_szReadout2});
    g_nMouseX = point.x;
    g_nMouseY = point.y;
    // Over no picture pixel (beside or below a small picture, no picture at all) the readout
    // names the position alone.
    const QSize picture = GetContentSize();
    const bool over =
        point.x >= 0 && point.y >= 0 && point.x < picture.width() && point.y < picture.height();
    // The value the file holds where the picture keeps more than its colour on the screen;
    // otherwise the colour the picture shows there, also under the readout's own boxes.
    const std::string stored = over ? stored_->Readout(point.x, point.y) : std::string();
    if (!over) {
        std::snprintf(g_szReadout, sizeof g_szReadout, "(%d,%d)", point.x, point.y);
    } else if (!stored.empty()) {
        std::snprintf(g_szReadout, sizeof g_szReadout, "%s", stored.c_str());
    } else {
        const COLORREF color = dc.GetPixelBeneathText(point.x, point.y);
        std::snprintf(g_szReadout, sizeof g_szReadout, "(%d,%d) [%d,%d,%d]", point.x, point.y,
                      GetRValue(color), GetGValue(color), GetBValue(color));
    }
    std::snprintf(g_szReadout2, sizeof g_szReadout2, "(%d,%d) (scale=10)", point.x / (g_nScale + 1),
                  point.y / (g_nScale + 1));
    // The status bar shows the first line while the cursor is over the picture.
    AfxSetReadoutPane(over ? g_szReadout : "");
    // The strip as wide as the wider of the texts it shows and those it showed.
    const int left = std::min(
        shown_left, ReadoutStripLeft(client.right, kReadoutWidth, {g_szReadout, g_szReadout2}));
    const CRect strip(left, 0, client.right, kReadoutHeight);
    InvalidateRect(&strip, true);
    Default();
}

void CPixpeekView::OnViewBackdrop(UINT id) {
    Backdrop chosen = backdrop_;
    if (id == ID_VIEW_BACKDROP_CHECKER) {
        chosen.kind = Backdrop::kChecker;
    } else if (id == ID_VIEW_BACKDROP_WHITE) {
        chosen.kind = Backdrop::kWhite;
    } else {
        const QRgb from = backdrop_.colour | 0xFF000000u;
        const QColor colour = QColorDialog::getColor(
            QColor(from), AfxGetMainWidget(),
            QString::fromStdString(AfxTranslated(QT_TRANSLATE_NOOP("Interface", "透明背景的颜色"))),
            QColorDialog::DontUseNativeDialog);
        if (!colour.isValid())
            return;
        chosen.kind = Backdrop::kColour;
        chosen.colour = colour.rgb() & 0xFFFFFF;
    }
    KeepBackdropChoice(chosen);
    if (chosen == backdrop_)
        return;
    backdrop_ = chosen;
    Invalidate(true);
}

void CPixpeekView::OnUpdateViewBackdrop(CCmdUI* ui) {
    ui->Enable(true);
    const Backdrop::Kind kind = ui->m_nID == ID_VIEW_BACKDROP_CHECKER ? Backdrop::kChecker
                                : ui->m_nID == ID_VIEW_BACKDROP_WHITE ? Backdrop::kWhite
                                                                      : Backdrop::kColour;
    ui->SetCheck(backdrop_.kind == kind);
}

void CPixpeekView::OnMouseLeave() {
    AfxSetReadoutPane("");
}

void CPixpeekView::OnInitialUpdate() {
    frame_ = 0;
    CView::OnInitialUpdate();
}

bool CPixpeekView::GetSaveSource(SaveSource* source, std::string* problem) const {
    if (g_szFilePath[0] == '\0') {
        *problem =
            AfxTranslated(QT_TRANSLATE_NOOP("Interface", "还没有打开图片，没有可以保存的内容。"));
        return false;
    }
    source->path = g_szFilePath;
    source->frame = frame_;
    source->backdrop = backdrop_;
    return true;
}

bool CPixpeekView::CanStepFrame(int step) const {
    return frame_ + step >= 0 && frame_ + step < frames_;
}

void CPixpeekView::StepFrame(int step) {
    if (!CanStepFrame(step))
        return;
    frame_ += step;
    Invalidate(true);
}
