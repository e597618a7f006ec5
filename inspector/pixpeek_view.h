// The inspector's view: paints the opened picture pixel for pixel and shows the cursor position
// with the colour under it.
#pragma once

#include "framework/view.h"

class CPixpeekView : public CView {
    DECLARE_DYNCREATE(CPixpeekView)
public:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* dc) override;
    bool OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnMouseMove(UINT flags, CPoint point) override;
};

// The readout and the last cursor position.
extern char g_szReadout[256];
extern char g_szReadout2[256];
extern int g_nMouseX;
extern int g_nMouseY;
extern int g_nScale;
