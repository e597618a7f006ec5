#include "inspector/pixpeek_view.h"

#include <QColorDialog>
#include <algorithm>
#include <cstdio>

#include "framework/core/command_ids.h"
#include "framework/core/interface_text.h"
#include "framework/docview/status_bar.h"
#include "framework/window/dc.h"
#include "framework/window/main_widget.h"
#include "framework/window/readout_strip.h"
#include "inspector/backdrop_choice.h"
#include "picture/core/sampled_rows.h"
#include "picture/io/other_picture.h"
#include "picture/io/picture_decoder.h"
#include "picture/io/picture_save.h"
#include "picture/io/stored_value.h"
#include "shell/path_buffer.h"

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

CPixpeekView::CPixpeekView()
    : kept_(std::make_unique<PictureCache>()),
      stored_(std::make_unique<StoredValues>()),
      sampled_(std::make_unique<SampledRows>()),
      backdrop_(ReadBackdropChoice()) {}
CPixpeekView::~CPixpeekView() = default;

void CPixpeekView::ForgetKeptFiles() {
    // The count of reads goes on, so that the stored values follow the next read.
    kept_->Forget();
    sampled_->Clear();
    PictureDecoder::ForgetScans();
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
    // The second line says "(scale=10)" and divides by g_nScale + 1, that is by 11: both the text
    // and the divisor are intended and stay as they are.
    std::snprintf(g_szReadout2, sizeof g_szReadout2, "(%d,%d) (scale=10)", point.x / (g_nScale + 1),
                  point.y / (g_nScale + 1));
    // The status bar shows the first line while the cursor is over the picture.
    fw::SetReadoutPane(over ? g_szReadout : "");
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
            QColor(from), fw::GetMainWidget(),
            QString::fromStdString(
                fw::Translated(QT_TRANSLATE_NOOP("Interface", "透明背景的颜色"))),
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
    fw::SetReadoutPane("");
}

void CPixpeekView::OnInitialUpdate() {
    frame_ = 0;
    CView::OnInitialUpdate();
}

bool CPixpeekView::GetSaveSource(SaveSource* source, std::string* problem) const {
    if (g_szFilePath[0] == '\0') {
        *problem =
            fw::Translated(QT_TRANSLATE_NOOP("Interface", "还没有打开图片，没有可以保存的内容。"));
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
