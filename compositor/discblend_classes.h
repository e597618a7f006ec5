// discblend's own classes under their names. The shell's code (shell/app.h, shell/document.h,
// shell/view_hooks.cpp) is written once for both programs against CProgramApp, CProgramDoc and
// CProgramView; compiled into discblend, they are these classes.
#pragma once

class CDiscblendApp;   // the application object (shell/app.h)
class CDiscblendDoc;   // the document (shell/document.h)
class CDiscblendView;  // the compositor's view (compositor/discblend_view.h)

#define CProgramApp CDiscblendApp
#define CProgramDoc CDiscblendDoc
#define CProgramView CDiscblendView
