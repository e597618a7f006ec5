// pixpeek's own classes under their names. The shell's code (shell/app.h, shell/document.h,
// shell/view_hooks.cpp) is written once for both programs against CProgramApp, CProgramDoc and
// CProgramView; compiled into pixpeek, they are these classes.
#pragma once

class CPixpeekApp;   // the application object (shell/app.h)
class CPixpeekDoc;   // the document (shell/document.h)
class CPixpeekView;  // the inspector's view (inspector/pixpeek_view.h)

#define CProgramApp CPixpeekApp
#define CProgramDoc CPixpeekDoc
#define CProgramView CPixpeekView
