/*
 * Builds the main window and the view inside it, and passes the user's close request on to the
 * frame. LoadFrame runs the hooks and creation steps in a fixed order and stops at the first that
 * fails; the document is then reached through the view, so the title and the active document
 * depend on view_ being set. InitialUpdateFrame comes after a successful LoadFrame, since
 * LoadFrame does not show the window.
 */
#include "framework/frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMainWindow>
#include <QVBoxLayout>

#include "framework/app.h"
#include "framework/document.h"
#include "framework/headless.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {

// The main window, telling its frame when the user closes it.
class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(CFrameWnd* frame) : frame_(frame) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        // Ignoring the event keeps Qt from closing the window itself; the virtual OnClose decides
        // what happens.
        e->ignore();
        frame_->OnClose();
    }

private:
    CFrameWnd* frame_;
};

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    view_.reset();  // the view's window is a child of ours: release it first
}

QMainWindow* CFrameWnd::GetMainWindow() const {
    return static_cast<QMainWindow*>(GetWidget());
}

bool CFrameWnd::LoadFrame(unsigned, DWORD style, CCreateContext* context) {
    CREATESTRUCT cs;
    cs.style = style;
    // A refusal here comes before any widget exists.
    if (!PreCreateWindow(cs))
        return false;

    auto* window = new FrameWindow(this);
    window->resize(900, 700);
    AttachWidget(window);
    // The view sits in a sunken client edge.
    auto* holder = new QFrame(window);
    holder->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    window->setCentralWidget(holder);
    view_holder_ = holder;

    // The holder is already in place, so an override can use ViewParent, but there is no active
    // view yet.
    if (OnCreate(&cs) == -1)
        return false;

    if (context && context->m_pNewViewClass) {
        CObject* object = context->m_pNewViewClass->CreateObject();
        auto* view = dynamic_cast<CView*>(object);
        // Also taken when CreateObject gave null; deleting null does nothing.
        if (!view) {
            delete object;
            return false;
        }
        view_.reset(view);
        if (!view->Create(holder, context->m_pCurrentDoc))
            return false;
        layout->addWidget(view->GetWidget());
        view->GetWidget()->setFocus();
    }
    OnUpdateFrameTitle();
    return true;
}

QWidget* CFrameWnd::ViewParent() const {
    return view_holder_;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

int CFrameWnd::OnCreate(CREATESTRUCT*) {
    return 0;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    // Null until LoadFrame has stored a view, and for a frame loaded without a view class.
    return view_ ? view_->GetDocument() : nullptr;
}

void CFrameWnd::ShowWindow(int command) {
    if (AfxIsHeadless() || !GetWidget())
        return;
    // Every command other than SW_HIDE shows the window.
    GetWidget()->setVisible(command != SW_HIDE);
}

void CFrameWnd::ActivateFrame() {
    if (AfxIsHeadless() || !GetWidget())
        return;
    GetWidget()->raise();
    GetWidget()->activateWindow();
}

void CFrameWnd::OnUpdateFrameTitle() {
    std::string caption;
    if (CDocument* doc = GetActiveDocument())
        caption = doc->GetTitle() + " - ";
    caption += AfxGetAppName();
    if (GetWidget())
        GetWidget()->setWindowTitle(QString::fromLocal8Bit(caption.c_str()));
}

void CFrameWnd::InitialUpdateFrame(CDocument*, bool make_visible) {
    // The view and the caption are brought up to date before the window is first shown.
    if (view_)
        view_->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (make_visible)
        ShowWindow(SW_SHOW);
}

void CFrameWnd::OnClose() {
    if (GetWidget())
        GetWidget()->hide();
    QApplication::quit();
}
