#include "framework/view.h"

#include <QWidget>

#include "framework/document.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
    if (document_)
        document_->RemoveView(this);
}

bool CView::Create(QWidget* parent, CDocument* doc) {
    CREATESTRUCT cs;
    cs.style = 0x50000000;  // child, visible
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
    OnUpdate(nullptr);
}

void CView::OnUpdate(CView*) {
    Invalidate(true);
}

bool CView::OnPreparePrinting(CPrintInfo*) {
    return true;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
