// Printing and print preview of a view: one page, drawn by the view's OnDraw on the printer's DC.
#include <QAction>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <cstdio>

#include "framework/app/app.h"
#include "framework/core/afx_messages.h"
#include "framework/core/command_ids.h"
#include "framework/core/guard.h"
#include "framework/core/interface_text.h"
#include "framework/core/language.h"
#include "framework/core/message_box.h"
#include "framework/docview/document.h"
#include "framework/docview/frame.h"
#include "framework/docview/view.h"
#include "framework/printing/print_info.h"
#include "framework/printing/printing.h"
#include "framework/window/dc.h"

namespace {

void ReportNoPrinter(const std::string& name) {
    if (name.empty()) {
        AfxMessageBox(kAfxNoPrinters);
        return;
    }
    AfxMessageBox(fw::FormatText(kAfxPrinterNotFound, name.c_str()).c_str());
}

// Print preview shows pages side by side: 1 or 2.
int PreviewPagesOf(QPrintPreviewWidget::ViewMode mode) {
    return mode == QPrintPreviewWidget::FacingPagesView ? 2 : 1;
}

}  // namespace

bool CView::DoPreparePrinting(CPrintInfo* info) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return false;
    if (info->m_bPreview) {
        // Without an installed printer the page is laid out as a PDF page.
        info->m_pPrinter = app->GetPrinter();
        return info->m_pPrinter != nullptr;
    }
    if (info->m_bDirect) {
        const std::string name = app->m_pCmdInfo ? app->m_pCmdInfo->m_strPrinterName : "";
        info->m_pOwnPrinter = fw::CreatePrinter(name);
        if (!info->m_pOwnPrinter) {
            ReportNoPrinter(name);
            return false;
        }
        info->m_pPrinter = info->m_pOwnPrinter.get();
        return true;
    }
    // Without an installed printer the dialog offers printing to a PDF file, named after the
    // document.
    QPrinter* printer = app->GetPrinter();
    if (!printer)
        return false;
    if (CDocument* doc = GetDocument())
        printer->setDocName(QString::fromLocal8Bit(doc->GetTitle().c_str()));
    QPrintDialog dialog(printer, fw::GetMainWidget());
    dialog.setMinMax(1, info->m_nMaxPage);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    info->m_pPrinter = printer;
    return true;
}

void CView::OnPrint(CDC* dc, CPrintInfo*) {
    OnDraw(dc);
}

bool CView::PrintPages(QPainter* painter, CPrintInfo* info) {
    CDC dc(painter, this, GetPrintZoom(), info->m_ePageFit);
    // A page that an exception stops, or that ends without its result, ends the job: nothing
    // more is drawn.
    const bool drawn = fw::CallGuarded([&] {
        OnBeginPrinting(&dc, info);
        info->m_nCurPage = 1;
        OnPrint(&dc, info);
        if (dc.EndedWithoutResult())
            return;
        dc.EndPage();
        OnEndPrinting(&dc, info);
    });
    return drawn && !dc.EndedWithoutResult();
}

void CView::OnFilePrint() {
    CPrintInfo info;
    info.m_bDirect = fw::GetCurrentCommand() == ID_FILE_PRINT_DIRECT;
    CWinApp* app = AfxGetApp();
    if (app)
        info.m_ePageFit = app->m_ePageFit;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    CDocument* doc = GetDocument();
    info.m_pPrinter->setDocName(QString::fromLocal8Bit(doc ? doc->GetTitle().c_str()
                                                           : (app ? app->AppName().c_str() : "")));
    QPainter painter;
    if (!painter.begin(info.m_pPrinter)) {
        AfxMessageBox(kAfxPrintFailed);
        return;
    }
    if (!PrintPages(&painter, &info)) {
        // What the page drew so far is not sent.
        info.m_pPrinter->abort();
        painter.end();
        return;
    }
    if (painter.end() && app)
        app->m_bPrintJobDone = true;
}

void CView::OnFilePrintPreview() {
    CWinApp* app = AfxGetApp();
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_nNumPreviewPages = app ? app->m_nNumPreviewPages : 0;
    if (app)
        info.m_ePageFit = app->m_ePageFit;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;

    QPrintPreviewDialog dialog(info.m_pPrinter, fw::GetMainWidget());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &info](QPrinter* printer) {
                         QPainter painter(printer);
                         PrintPages(&painter, &info);
                     });
    auto* pages = dialog.findChild<QPrintPreviewWidget*>();
    if (pages && info.m_nNumPreviewPages == 2)
        pages->setViewMode(QPrintPreviewWidget::FacingPagesView);
    // A close button with the framework's prompt, as the preview toolbar has.
    if (auto* toolbar = dialog.findChild<QToolBar*>()) {
        QAction* close =
            toolbar->addAction(fw::ShownText(QT_TRANSLATE_NOOP("Interface", "关闭(&C)")));
        close->setObjectName("previewClose");
        fw::SetCommandPrompt(close, ID_PREVIEW_CLOSE);
        QObject::connect(close, &QAction::triggered, &dialog, &QDialog::accept);
    }
    dialog.exec();
    if (pages && app)
        app->m_nNumPreviewPages = PreviewPagesOf(pages->viewMode());
    // The preview covered the view: all of it is painted again.
    Invalidate(true);
}
