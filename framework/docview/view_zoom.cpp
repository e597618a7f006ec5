// The zoom commands of a view that can zoom, and the zoom shown in the status bar.
#include <QLabel>
#include <QStatusBar>
#include <algorithm>
#include <cstdio>

#include "framework/app/app.h"
#include "framework/core/command_ids.h"
#include "framework/docview/frame.h"
#include "framework/docview/status_bar.h"
#include "framework/docview/view.h"

namespace {

// The zoom as a percentage: "100%", "800%", "12.5%", a fitted one to four digits ("34.96%").
QString ZoomText(double zoom) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g%%", zoom * 100);
    return QString::fromLatin1(text);
}

}  // namespace

void CView::OnViewZoomIn() {
    if (CanZoom())
        SetZoom(ZoomStep(GetZoom(), true));
}

void CView::OnViewZoomOut() {
    if (CanZoom())
        SetZoom(ZoomStep(GetZoom(), false));
}

void CView::OnViewZoomActual() {
    if (CanZoom())
        SetZoom(1);
}

void CView::OnViewZoomFit() {
    if (CanZoom())
        SetZoomToFit();
}

void CView::OnZoomChanged() {
    if (!CanZoom())
        return;
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = app ? app->m_pMainWnd : nullptr;
    auto* bar =
        frame ? dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
    QStatusBar* status = bar ? bar->GetStatusBar() : nullptr;
    if (!status)
        return;
    auto* label = status->findChild<QLabel*>(QStringLiteral("zoom"));
    if (!label) {
        label = new QLabel(status);
        label->setObjectName(QStringLiteral("zoom"));
        status->addPermanentWidget(label);
    }
    label->setText(ZoomText(GetZoom()));
}
