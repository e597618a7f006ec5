#include "shell/app.h"

#include "framework/core/command_ids.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/frame.h"
#include "res/resource.h"
#include "shell/about_dlg.h"
#include "shell/document.h"
#include "shell/folder_neighbour.h"
#include "shell/main_frame.h"
#include PROGRAM_VIEW_HEADER

BEGIN_MESSAGE_MAP(CProgramApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CProgramApp::OnAppAbout)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
ON_COMMAND(ID_FILE_NEXT_PICTURE, &CProgramApp::OnFileNextPicture)
ON_COMMAND(ID_FILE_PREV_PICTURE, &CProgramApp::OnFilePrevPicture)
ON_UPDATE_COMMAND_UI(ID_FILE_NEXT_PICTURE, &CProgramApp::OnUpdateNeighbourPicture)
ON_UPDATE_COMMAND_UI(ID_FILE_PREV_PICTURE, &CProgramApp::OnUpdateNeighbourPicture)
END_MESSAGE_MAP()

CProgramApp theApp;

// Constructed with no name: the title comes from the string table.
CProgramApp::CProgramApp() {
    fw::SetResources(&ProgramResources());
}

bool CProgramApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    // The settings live under this organisation and the application title.
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    // Must come before ProcessShellCommand, which creates or opens the document through this
    // template and so makes the main window that is shown below.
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

void CProgramApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

namespace {

// The opened document's file; empty without one.
std::string OpenedPath() {
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = app ? app->m_pMainWnd : nullptr;
    CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
    return doc ? doc->GetPathName() : std::string();
}

}  // namespace

void CProgramApp::OnUpdateNeighbourPicture(CCmdUI* ui) {
    ui->Enable(!OpenedPath().empty());
}

void CProgramApp::OpenNeighbour(int step) {
    const std::string next = NeighbourPicture(OpenedPath(), step);
    if (!next.empty())
        OpenDocumentFile(next.c_str());
}
