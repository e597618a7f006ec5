// The view's framework hooks (creation, window class, printing), declared in each program's view
// class with this macro and defined once, for every program, in shell/view_hooks.cpp.
#pragma once

#include "framework/docview/view.h"

#define DECLARE_VIEW_HOOKS()                                  \
public:                                                       \
    bool PreCreateWindow(CREATESTRUCT& cs) override;          \
    bool OnPreparePrinting(CPrintInfo* info) override;        \
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override; \
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
