// Views: windows that paint through OnDraw and belong to a document.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/window/wnd.h"

class CDC;
class FileWatch;
class CDocument;
class QPainter;
struct CPrintInfo;

// The window's creation parameters that PreCreateWindow may adjust.
struct CREATESTRUCT {
    DWORD style = 0;
    DWORD dwExStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    // Creates the view's window inside parent for doc.
    bool Create(QWidget* parent, CDocument* doc);
    CDocument* GetDocument() const { return document_; }

    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    virtual void OnDraw(CDC* dc) = 0;
    // The default initial update scrolls to the top-left and invalidates the whole client area
    // with erase.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender);
    virtual bool OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // Draws one page of the job: OnDraw on the printer's DC.
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    // How much larger than on a 96 dpi screen the view's pictures print.
    virtual double GetPrintZoom() const { return 1.0; }

    // Finds the job's printer: the print dialog (which without any installed printer offers a
    // PDF file), or for direct printing the default printer (or the one the command line
    // names); the application's printer for a preview. False when the user cancels, or when
    // direct printing finds no printer, which it reports.
    bool DoPreparePrinting(CPrintInfo* info);

    // Routes to the view, then its document.
    bool OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) override;

    // The files whose change on disk repaints the view (watched from the initial update on):
    // the document's file.
    virtual std::vector<std::string> GetWatchedFiles() const;
    // Lets go of whatever the view keeps of its files between paints, so that the next paint
    // reads them all again (View > Reload).
    virtual void ForgetKeptFiles() {}

    // Command handlers.
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewZoomActual();
    void OnViewZoomFit();
    void OnUpdateViewZoom(CCmdUI* ui) { ui->Enable(CanZoom()); }
    // Reads every shown file again, whatever its stamps say, and sets the watch on them again.
    void OnViewReload();
    void OnViewNextFrame() { StepFrame(1); }
    void OnViewPrevFrame() { StepFrame(-1); }
    void OnUpdateViewNextFrame(CCmdUI* ui) { ui->Enable(CanStepFrame(1)); }
    void OnUpdateViewPrevFrame(CCmdUI* ui) { ui->Enable(CanStepFrame(-1)); }
    // A view that shows the frames of an animated picture: whether it can go `step` frames on,
    // and going there.
    virtual bool CanStepFrame(int) const { return false; }
    virtual void StepFrame(int) {}
    void OnFilePrint();
    void OnFilePrintPreview();
    // A view has no second pane to move to.
    void OnNextPaneCmd() {}
    void OnUpdateNextPaneMenu(CCmdUI* ui) { ui->Enable(false); }

    DECLARE_MESSAGE_MAP()

protected:
    void Paint(CDC* dc) override { OnDraw(dc); }
    // Shows the zoom of a view that can zoom in the main frame's status bar.
    void OnZoomChanged() override;

private:
    // Prints (or, for a preview, paints) the job's one page on painter's device; false when an
    // exception stopped the page or it ended without its result.
    bool PrintPages(QPainter* painter, CPrintInfo* info);

private:
    friend class CDocument;
    CDocument* document_ = nullptr;
    std::shared_ptr<FileWatch> watch_;  // owned alone; shared_ptr for the incomplete type
};
