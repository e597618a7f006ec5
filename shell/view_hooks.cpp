// The view's framework hooks: creation, window class and printing. Its paint pass and mouse
// handler belong to the program.
#include "framework/command_ids.h"
#include "framework/print_info.h"
#include "shell/program.h"
#include PROGRAM_VIEW_HEADER

SHELL_IMPLEMENT_DYNCREATE(CProgramView, CView)

// Print, direct print and print preview are the framework view's; mouse moves reach OnMouseMove.
BEGIN_MESSAGE_MAP(CProgramView, CView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

bool CProgramView::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

bool CProgramView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CProgramView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CProgramView::OnEndPrinting(CDC*, CPrintInfo*) {}
