#include "framework/docview/view.h"

#include <QWidget>

#include "framework/core/command_ids.h"
#include "framework/docview/document.h"
#include "framework/docview/file_watch.h"
#include "framework/window/headless_flag.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

// Print, direct print, print preview and reload reach every view; a view has no second pane. Zoom
// and the frames of an animated picture reach the views that have them.
BEGIN_MESSAGE_MAP(CView, CWnd)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_COMMAND(ID_NEXT_PANE, &CView::OnNextPaneCmd)
ON_COMMAND(ID_PREV_PANE, &CView::OnNextPaneCmd)
ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, &CView::OnUpdateNextPaneMenu)
ON_UPDATE_COMMAND_UI(ID_PREV_PANE, &CView::OnUpdateNextPaneMenu)
ON_COMMAND(ID_VIEW_ZOOM_IN, &CView::OnViewZoomIn)
ON_COMMAND(ID_VIEW_ZOOM_OUT, &CView::OnViewZoomOut)
ON_COMMAND(ID_VIEW_ZOOM_ACTUAL, &CView::OnViewZoomActual)
ON_COMMAND(ID_VIEW_ZOOM_FIT, &CView::OnViewZoomFit)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_FIT, &CView::OnUpdateViewZoom)
ON_COMMAND(ID_VIEW_RELOAD, &CView::OnViewReload)
ON_COMMAND(ID_VIEW_NEXT_FRAME, &CView::OnViewNextFrame)
ON_COMMAND(ID_VIEW_PREV_FRAME, &CView::OnViewPrevFrame)
ON_UPDATE_COMMAND_UI(ID_VIEW_NEXT_FRAME, &CView::OnUpdateViewNextFrame)
ON_UPDATE_COMMAND_UI(ID_VIEW_PREV_FRAME, &CView::OnUpdateViewPrevFrame)
END_MESSAGE_MAP()

std::vector<std::string> CView::GetWatchedFiles() const {
    return {document_ ? document_->GetPathName() : std::string()};
}

CView::~CView() {
    if (document_)
        document_->RemoveView(this);
}

bool CView::Create(QWidget* parent, CDocument* doc) {
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE;
    if (!PreCreateWindow(cs))
        return false;
    CreateSurfaceWidget(parent);
    if (doc)
        doc->AddView(this);
    return true;
}

bool CView::PreCreateWindow(CREATESTRUCT& cs) {
    // The view's window class erases with the window colour and repaints all on resize (the
    // surface does both); the plain border becomes a sunken client edge.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return true;
}

void CView::OnInitialUpdate() {
    // A new document shows its top-left at the zoom chosen last; a fitted view fits it once the
    // paint has told its size.
    ScrollToDevice(QPoint(0, 0));
    OnZoomChanged();
    // A change of a shown file on disk repaints the whole view, as the mouse's next move would.
    if (!fw::IsHeadless()) {
        if (!watch_)
            watch_ = std::make_shared<FileWatch>([this] { Invalidate(true); });
        watch_->SetFiles(GetWatchedFiles());
    }
    OnUpdate(nullptr);
}

// Some changes leave a file's stamps as they were (a write through a shared mapping): neither the
// watch nor what the view keeps between paints can see them, so the user asks.
void CView::OnViewReload() {
    ForgetKeptFiles();
    if (watch_)
        watch_->SetFiles(GetWatchedFiles());
    Invalidate(true);
}

void CView::OnUpdate(CView*) {
    Invalidate(true);
}

bool CView::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) {
    if (CWnd::OnCmdMsg(id, code, ui))
        return true;
    return document_ && document_->OnCmdMsg(id, code, ui);
}

bool CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
