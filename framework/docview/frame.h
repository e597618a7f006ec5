// Frame windows: the main window around the view, with its menu, accelerators, control bars and
// the caption "document - application".
//
// Every command the frame knows (from its menu, accelerators and toolbar) has one QAction, shared
// by all of them. Triggering it routes the command: view, document, frame, application. Before
// a menu opens, after each command and on a short idle timer, the frame asks the same route for
// each command's state: a command that finds no handler is disabled and does nothing.
#pragma once

#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/docview/view.h"
#include "framework/window/wnd.h"

class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class CControlBar;
class CDocument;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// What the template hands the frame so that it can create its view.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with the resources of resource_id (menu, accelerators, icon, and the
    // title from the first field of that string), then runs OnCreate, which creates the view
    // from the context. Fails when PreCreateWindow or OnCreate fails.
    bool LoadFrame(unsigned resource_id, DWORD style, CCreateContext* context);

    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // Window creation; returns 0 to go on, -1 to fail. The frame's own creates the view.
    virtual int OnCreate(CREATESTRUCT* cs);

    CView* GetActiveView() const { return view_.get(); }
    CDocument* GetActiveDocument() const;
    QMainWindow* GetMainWindow() const;
    const std::string& GetTitle() const { return title_; }

    void ShowWindow(int command);
    void ActivateFrame();
    // Sets the caption from the active document's title and the frame's title.
    void OnUpdateFrameTitle();
    // Gives the views their initial update and makes the frame visible when asked.
    void InitialUpdateFrame(CDocument* doc, bool make_visible);

    // Called when the user closes the window: ends the program.
    virtual void OnClose();

    // The action of command id, created on first use with the command's prompt as its status
    // text and tooltip.
    QAction* CommandAction(UINT id);
    // The action of id, or null when the frame has none.
    QAction* FindAction(UINT id) const;
    // Carries out command id unless it is disabled; true when a handler ran.
    bool OnCommand(UINT id);
    // Decides the state of ui's command through the route.
    void UpdateCmdUI(CCmdUI* ui);
    // Brings every action, the recent-file entries and the control bars up to date.
    void OnIdleUpdateCmdUI();
    // Routes to the view (and its document), then the frame, then the application.
    bool OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) override;

    // Control bars.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar* bar, bool show);
    // The sides (CBRS_ALIGN_*) on which the frame accepts docked bars.
    void EnableDocking(DWORD sides);
    // Docks bar on the first side both allow, the top edge first.
    void DockControlBar(CControlBar* bar);

    void OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* ui);
    void OnUpdateKeyIndicator(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

protected:
    // Where the view's window goes.
    QWidget* ViewParent() const;

private:
    bool LoadMenu(unsigned id);
    bool LoadAccelTable(unsigned id);
    // Makes the recent-file placeholder and the entries after it show the application's list.
    void UpdateRecentFileMenu();

    std::unique_ptr<CView> view_;
    QWidget* view_holder_ = nullptr;
    CCreateContext* create_context_ = nullptr;
    DWORD style_ = 0;
    std::string title_;
    DWORD dock_sides_ = 0;
    std::map<UINT, QPointer<QAction>> actions_;
    std::vector<CControlBar*> bars_;
    QPointer<QMenu> recent_menu_;            // the menu that holds the recent-file entries
    std::vector<std::string> recent_shown_;  // the entries it shows
    std::string placeholder_text_;           // the placeholder's text, shown while none are
    QTimer* idle_timer_ = nullptr;
};

namespace fw {

// Gives action the prompt of command id from the string table: the text before "\n" as its
// status text, the text after it as its tooltip.
void SetCommandPrompt(QAction* action, UINT id);

}  // namespace fw
