// Frame windows: a main window around the view, with the caption "document - application".
#pragma once

#include <memory>
#include <string>

#include "framework/view.h"
#include "framework/wnd.h"

class QMainWindow;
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

    // Creates the window with the resources of resource_id, then its view from the context.
    // Fails when PreCreateWindow, OnCreate or the view's creation fails.
    bool LoadFrame(unsigned resource_id, DWORD style, CCreateContext* context);

    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // Window creation; returns 0 to go on, -1 to fail.
    virtual int OnCreate(CREATESTRUCT* cs);

    CView* GetActiveView() const { return view_.get(); }
    CDocument* GetActiveDocument() const;
    QMainWindow* GetMainWindow() const;

    void ShowWindow(int command);
    void ActivateFrame();
    // Sets the caption from the active document's title and the application title.
    void OnUpdateFrameTitle();
    // Gives the views their initial update and makes the frame visible when asked.
    void InitialUpdateFrame(CDocument* doc, bool make_visible);

    // Called when the user closes the window: ends the program.
    virtual void OnClose();

protected:
    // Where the view's window goes; frames with bars put a container here.
    QWidget* ViewParent() const;

private:
    std::unique_ptr<CView> view_;
    QWidget* view_holder_ = nullptr;
};
