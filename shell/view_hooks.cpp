// The view's framework hooks (declared by DECLARE_VIEW_HOOKS): creation, window class and
// printing. Its paint pass and mouse handler belong to the program.
#include "framework/printing/print_info.h"
#include "shell/program.h"
#include PROGRAM_VIEW_HEADER

SHELL_IMPLEMENT_DYNCREATE(CProgramView, CView)

bool CProgramView::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

bool CProgramView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CProgramView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CProgramView::OnEndPrinting(CDC*, CPrintInfo*) {}
