#include "shell/app.h"

#include "framework/doc_template.h"
#include "framework/frame.h"
#include "framework/resource_strings.h"
#include "res/resource.h"
#include "shell/document.h"
#include "shell/main_frame.h"
#include PROGRAM_VIEW_HEADER

CProgramApp theApp;

CProgramApp::CProgramApp() {
    AfxSetStringTable(&ProgramStringTable());
}

bool CProgramApp::InitInstance() {
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CProgramDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CProgramView)));

    CCommandLineInfo command_line;
    ParseCommandLine(command_line);
    if (!ProcessShellCommand(command_line))
        return false;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return true;
}
