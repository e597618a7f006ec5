#include "framework/docview/frame.h"
#include "framework/docview/file_drop.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/app/app.h"
#include "framework/core/command_ids.h"
#include "framework/core/guard.h"
#include "framework/core/language.h"
#include "framework/core/resources.h"
#include "framework/docview/control_bar.h"
#include "framework/docview/document.h"
#include "framework/docview/recent_file_list.h"
#include "framework/window/headless_flag.h"
#include "framework/window/icons.h"
#include "framework/window/lock_keys.h"
#include "framework/window/plain_text.h"
#include "framework/window/window_fit.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {

// The main window, telling its frame when the user closes it.
class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(CFrameWnd* frame) : frame_(frame) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        fw::CallGuarded([this] { frame_->OnClose(); });
    }

private:
    CFrameWnd* frame_;
};

constexpr int kIdleUpdateMs = 200;

QKeySequence KeyOf(const ACCEL& a) {
    int key = 0;
    if ((a.key >= 'A' && a.key <= 'Z') || (a.key >= '0' && a.key <= '9')) {
        key = a.key;  // Qt's keys for letters and digits are their characters
    } else if (a.key >= VK_F1 && a.key <= VK_F24) {
        key = Qt::Key_F1 + (a.key - VK_F1);
    } else if (a.key == VK_BACK) {
        key = Qt::Key_Backspace;
    } else if (a.key == VK_SPACE) {
        key = Qt::Key_Space;
    } else if (a.key == VK_INSERT) {
        key = Qt::Key_Insert;
    } else if (a.key == VK_DELETE) {
        key = Qt::Key_Delete;
    } else if (a.key == VK_ADD) {
        key = Qt::Key_Plus;
    } else if (a.key == VK_OEM_PLUS) {
        key = Qt::Key_Equal;
    } else if (a.key == VK_OEM_MINUS) {
        key = Qt::Key_Minus;
    } else {
        return {};
    }
    if (a.fVirt & FSHIFT)
        key |= Qt::ShiftModifier;
    if (a.fVirt & FCONTROL)
        key |= Qt::ControlModifier;
    if (a.fVirt & FALT)
        key |= Qt::AltModifier;
    return QKeySequence(key);
}

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    view_.reset();  // the view's window is a child of ours: release it first
}

QMainWindow* CFrameWnd::GetMainWindow() const {
    return static_cast<QMainWindow*>(GetWidget());
}

bool CFrameWnd::LoadFrame(unsigned resource_id, DWORD style, CCreateContext* context) {
    CREATESTRUCT cs;
    cs.style = style;
    if (!PreCreateWindow(cs))
        return false;
    style_ = cs.style;
    title_ = AfxExtractSubString(AfxLoadString(resource_id), 0);

    auto* window = new FrameWindow(this);
    window->resize(900, 700);
    AttachWidget(window);
    if (const IconResource* icon = fw::FindIcon(resource_id))
        window->setWindowIcon(fw::MakeIcon(*icon));
    LoadMenu(resource_id);
    LoadAccelTable(resource_id);

    create_context_ = context;
    const int created = OnCreate(&cs);
    create_context_ = nullptr;
    if (created == -1)
        return false;

    idle_timer_ = new QTimer(window);
    QObject::connect(idle_timer_, &QTimer::timeout, window,
                     [this] { fw::CallGuarded([this] { OnIdleUpdateCmdUI(); }); });
    idle_timer_->start(kIdleUpdateMs);
    OnUpdateFrameTitle();
    OnIdleUpdateCmdUI();
    return true;
}

bool CFrameWnd::LoadMenu(unsigned id) {
    const MenuResource* menu = fw::FindMenu(id);
    if (!menu)
        return false;
    QMenuBar* bar = GetMainWindow()->menuBar();
    for (const MenuPopup& popup : *menu) {
        QMenu* qmenu = bar->addMenu(fw::ShownText(popup.text));
        QObject::connect(qmenu, &QMenu::aboutToShow, qmenu,
                         [this] { fw::CallGuarded([this] { OnIdleUpdateCmdUI(); }); });
        for (const MenuItem& item : popup.items) {
            if (!item.text) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = CommandAction(item.id);
            action->setText(fw::ShownText(item.text));
            action->setEnabled(!(item.flags & MF_GRAYED));
            qmenu->addAction(action);
            if (item.id == ID_FILE_MRU_FILE1) {
                recent_menu_ = qmenu;
                placeholder_text_ = item.text;
            }
        }
    }
    return true;
}

bool CFrameWnd::LoadAccelTable(unsigned id) {
    const AcceleratorTable* table = fw::FindAccelerators(id);
    if (!table)
        return false;
    for (const ACCEL& a : *table) {
        QAction* action = CommandAction(a.cmd);
        QList<QKeySequence> keys = action->shortcuts();
        keys.append(KeyOf(a));
        action->setShortcuts(keys);
    }
    return true;
}

QAction* CFrameWnd::FindAction(UINT id) const {
    const auto it = actions_.find(id);
    // The QPointer reads null once Qt has deleted the action, so a stale entry counts as absent
    // and CommandAction puts a new action in its place.
    return it == actions_.end() ? nullptr : it->second.data();
}

void fw::SetCommandPrompt(QAction* action, UINT id) {
    const std::string prompt = AfxLoadString(id);
    action->setStatusTip(QString::fromLocal8Bit(AfxExtractSubString(prompt, 0).c_str()));
    action->setToolTip(
        PlainToolTip(QString::fromLocal8Bit(AfxExtractSubString(prompt, 1).c_str())));
}

QAction* CFrameWnd::CommandAction(UINT id) {
    if (QAction* existing = FindAction(id))
        return existing;
    QMainWindow* window = GetMainWindow();
    auto* action = new QAction(window);
    action->setData(id);
    fw::SetCommandPrompt(action, id);
    action->setIconVisibleInMenu(false);
    QObject::connect(action, &QAction::triggered, window,
                     [this, id] { fw::CallGuarded([this, id] { OnCommand(id); }); });
    // Shortcuts work whether or not the command has a menu item.
    window->addAction(action);
    actions_[id] = action;
    return action;
}

// Asks the route at most twice. An update handler that only sets a check mark leaves EnableChanged
// false, so the probe still decides whether the command is enabled.
void CFrameWnd::UpdateCmdUI(CCmdUI* ui) {
    // Without an update handler that decides, a command is enabled when it has a handler.
    if (!OnCmdMsg(ui->m_nID, CmdCode::update, ui) || !ui->EnableChanged())
        ui->Enable(OnCmdMsg(ui->m_nID, CmdCode::probe, nullptr));
}

bool CFrameWnd::OnCommand(UINT id) {
    // The state is worked out afresh, since the action's own enabled flag dates from the last
    // refresh and may be out of date.
    CCmdUI ui(id);
    UpdateCmdUI(&ui);
    if (!ui.IsEnabled())
        return false;
    const bool handled = OnCmdMsg(id, CmdCode::command, nullptr);
    // The handler may have ended the program and destroyed this frame.
    if (AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
        OnIdleUpdateCmdUI();
    return handled;
}

// The first receiver to return true ends the route, so a handler in the view takes precedence over
// one for the same id in the frame or the application.
bool CFrameWnd::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) {
    if (view_ && view_->OnCmdMsg(id, code, ui))
        return true;
    if (CWnd::OnCmdMsg(id, code, ui))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, ui);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    // This comes before the loop because it adds and erases entries of actions_, which must not
    // happen while the map is being walked.
    UpdateRecentFileMenu();
    for (const auto& [id, action] : actions_) {
        if (!action)
            continue;
        CCmdUI ui(id);
        UpdateCmdUI(&ui);
        action->setEnabled(ui.IsEnabled());
        // Only commands whose handler sets a check become checkable; the others stay plain items.
        if (ui.CheckChanged()) {
            action->setCheckable(true);
            action->setChecked(ui.IsChecked());
        }
    }
    for (CControlBar* bar : bars_)
        bar->OnUpdateCmdUI(this);
}

void CFrameWnd::UpdateRecentFileMenu() {
    QAction* first = FindAction(ID_FILE_MRU_FILE1);
    CWinApp* app = AfxGetApp();
    if (!first || !recent_menu_ || !app)
        return;
    const CRecentFileList* list = app->GetRecentFileList();
    std::vector<std::string> shown;
    for (int i = 0; list && i < list->GetSize(); ++i) {
        if (!(*list)[i].empty())
            shown.push_back(list->GetDisplayName(i));
    }
    if (shown == recent_shown_)
        return;
    // The placeholder item is the first entry; the others follow it.
    for (UINT id = ID_FILE_MRU_FILE1 + 1; id <= ID_FILE_MRU_LAST; ++id) {
        const auto it = actions_.find(id);
        if (it == actions_.end())
            continue;
        delete it->second.data();
        actions_.erase(it);
    }
    recent_shown_ = shown;
    if (shown.empty()) {
        first->setText(fw::ShownText(placeholder_text_.c_str()));
        return;
    }
    QAction* before = nullptr;
    const QList<QAction*> items = recent_menu_->actions();
    const auto at = std::find(items.begin(), items.end(), first);
    if (at != items.end() && at + 1 != items.end())
        before = *(at + 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const QString text =
            QString("&%1 ").arg(i + 1) + PlainMenuText(QString::fromLocal8Bit(shown[i].c_str()));
        if (i == 0) {
            first->setText(text);
            continue;
        }
        QAction* action = CommandAction(ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
        action->setText(text);
        recent_menu_->insertAction(before, action);
    }
}

QWidget* CFrameWnd::ViewParent() const {
    return view_holder_;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // A frame that names its document puts the document's title first.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return true;
}

int CFrameWnd::OnCreate(CREATESTRUCT*) {
    QMainWindow* window = GetMainWindow();
    // The view sits in a sunken client edge.
    auto* holder = new QFrame(window);
    holder->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    window->setCentralWidget(holder);
    view_holder_ = holder;
    InstallFileDrop(window);

    const CCreateContext* context = create_context_;
    // Without a view class the frame is still created, only with no view in it.
    if (!context || !context->m_pNewViewClass)
        return 0;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    // An object that is not a CView is deleted here because nothing owns it yet; returning -1
    // makes LoadFrame fail.
    if (!view) {
        delete object;
        return -1;
    }
    // The frame takes ownership before Create runs, so a view whose creation fails is still
    // released through view_.
    view_.reset(view);
    if (!view->Create(holder, context->m_pCurrentDoc))
        return -1;
    layout->addWidget(view->GetOuterWidget());
    view->GetWidget()->setFocus();
    return 0;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return view_ ? view_->GetDocument() : nullptr;
}

namespace {

// Brings a top-level window inside its screen's available area, its frame as the window system
// drew it (none until a window manager has framed it).
void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect fitted =
        FitWindowToArea(client.size(), frame.topLeft(), margins, screen->availableGeometry());
    if (fitted.size() != client.size())
        window->resize(fitted.size());
    if (fitted.topLeft() != client.topLeft())
        window->move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
}

}  // namespace

void CFrameWnd::ShowWindow(int command) {
    if (fw::IsHeadless() || !GetWidget())
        return;
    QWidget* window = GetWidget();
    // The first show: the window's size where it fits the screen, shrunk to it otherwise; once
    // a window manager has framed it, its frame inside the screen too.
    const bool first = command != SW_HIDE && !window->property("placed").toBool();
    if (first) {
        window->setProperty("placed", true);
        KeepOnScreen(window);
    }
    window->setVisible(command != SW_HIDE);
    if (first) {
        QPointer<QWidget> shown(window);
        for (const int ms : {0, 300})
            QTimer::singleShot(ms, window, [shown] {
                if (shown)
                    KeepOnScreen(shown);
            });
    }
}

void CFrameWnd::ActivateFrame() {
    if (fw::IsHeadless() || !GetWidget())
        return;
    GetWidget()->raise();
    GetWidget()->activateWindow();
}

// With the title "App" and a document "a.bmp", both style flags give "a.bmp - App", and
// FWS_ADDTOTITLE alone gives "App - a.bmp". Without that flag or without a document the caption is
// just "App".
void CFrameWnd::OnUpdateFrameTitle() {
    std::string caption = title_;
    CDocument* doc = GetActiveDocument();
    if ((style_ & FWS_ADDTOTITLE) && doc) {
        caption = (style_ & FWS_PREFIXTITLE) ? doc->GetTitle() + " - " + title_
                                             : title_ + " - " + doc->GetTitle();
    }
    if (GetWidget())
        GetWidget()->setWindowTitle(PlainWindowTitle(QString::fromLocal8Bit(caption.c_str())));
}

// The view gets its initial update before the window is shown.
void CFrameWnd::InitialUpdateFrame(CDocument*, bool make_visible) {
    if (view_)
        view_->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (make_visible) {
        CWinApp* app = AfxGetApp();
        ShowWindow(app ? app->m_nCmdShow : SW_SHOW);
    }
}

// The window is only hidden, not deleted, because the call may come from that window's own
// closeEvent. Quitting makes the event loop return.
void CFrameWnd::OnClose() {
    if (GetWidget())
        GetWidget()->hide();
    QApplication::quit();
}

// The frame does not own its bars and keeps bare pointers to them. A bar must be removed before it
// is destroyed, since each refresh calls into the registered bars.
void CFrameWnd::AddControlBar(CControlBar* bar) {
    bars_.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
    bars_.erase(std::remove(bars_.begin(), bars_.end(), bar), bars_.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : bars_) {
        if (bar->GetDlgCtrlID() == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show) {
    if (bar && bar->GetWidget())
        bar->GetWidget()->setVisible(show);
}

void CFrameWnd::EnableDocking(DWORD sides) {
    dock_sides_ = sides & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar) {
    auto* toolbar = bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
    if (!toolbar)
        return;
    const DWORD sides = dock_sides_ & bar->GetEnabledDocking();
    if (sides != 0)
        GetMainWindow()->addToolBar(fw::ToolBarAreaOf(sides), toolbar);
}

// The menu command and the bar it toggles share one id, so the command id finds the bar directly.
void CFrameWnd::OnBarCheck(UINT id) {
    if (CControlBar* bar = GetControlBar(id))
        ShowControlBar(bar, !bar->IsVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
    CControlBar* bar = GetControlBar(ui->m_nID);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsVisible());
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui) {
    const LockKey key = ui->m_nID == ID_INDICATOR_CAPS  ? LockKey::caps
                        : ui->m_nID == ID_INDICATOR_NUM ? LockKey::num
                                                        : LockKey::scroll;
    ui->Enable(fw::QueryLockKey(key).value_or(false));
}
