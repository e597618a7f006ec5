// The application object: one global instance per program, started by AfxWinMain.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/app/command_line.h"
#include "framework/core/cmd_target.h"
#include "framework/files/document_path.h"
#include "framework/window/main_widget.h"
#include "framework/window/page_fit.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CRecentFileList;
class QPrinter;
class QSettings;
class QWidget;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application title comes from the string table.
    explicit CWinApp(const char* app_name = nullptr);
    ~CWinApp() override;

    // Start-up; false ends the program at once (with exit code m_nInitExitCode).
    virtual bool InitInstance() { return true; }
    // Shut-down: writes the standard settings back (unless the program was unregistered) and
    // releases the template with its document, frame and view. Returns the exit code.
    virtual int ExitInstance();

    void AddDocTemplate(CDocTemplate* doc_template);  // takes ownership
    CDocTemplate* GetDocTemplate() const { return template_.get(); }

    // Fills info from the program's arguments (set by AfxWinMain or SetArguments).
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out the command line; false when the program must end (start-up failed, or the
    // command line's work is done: printing, unregistering).
    virtual bool ProcessShellCommand(CCommandLineInfo& info);

    // Opens path through the document machinery: normalises it (NormalizeDocumentPath), refuses
    // a full path longer than kMaxDocumentPath bytes with a message, does nothing more for the
    // document that is open already, and otherwise opens it in the one document.
    virtual CDocument* OpenDocumentFile(const char* path);
    virtual void AddToRecentFileList(const char* path);
    const CRecentFileList* GetRecentFileList() const { return recent_files_.get(); }

    // Dialogs look three-dimensional already; kept for the start-up sequence. Returns true.
    bool Enable3dControlsStatic() { return true; }

    // Settings. After SetRegistryKey they live under that organisation and the application
    // title; before, under the title alone.
    void SetRegistryKey(const char* key);
    // Reads the recent-file list (max_recent entries) and the print-preview page count, and
    // writes them back. A headless run starts with an empty list and writes nothing.
    void LoadStdProfileSettings(int max_recent = 4);
    void SaveStdProfileSettings();
    int GetProfileInt(const char* section, const char* entry, int default_value) const;
    std::string GetProfileString(const char* section, const char* entry,
                                 const char* default_value) const;
    bool WriteProfileInt(const char* section, const char* entry, int value);
    bool WriteProfileString(const char* section, const char* entry, const char* value);
    void RemoveProfileSection(const char* section);
    // Removes all of the program's settings; false when some could not be removed, and in a
    // headless run, which leaves the user's settings alone.
    virtual bool Unregister();

    // The printer that print dialogs and Print Setup work on, created on first use: the default
    // (or first) installed printer, else Qt's printer of PDF files, so that the print dialog
    // always offers printing to a file.
    QPrinter* GetPrinter();

    void SetArguments(std::vector<std::string> args) { args_ = std::move(args); }
    // The application title: the name given at construction, else string 57344.
    const std::string& AppName() const;

    // Command handlers.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* ui);

    CFrameWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 5;                           // how the main window is shown (SW_SHOW)
    CCommandLineInfo* m_pCmdInfo = nullptr;       // while the command line is carried out
    int m_nNumPreviewPages = 0;                   // pages side by side in print preview; 0: default
    int m_nInitExitCode = 1;                      // exit code when InitInstance ends the program
    bool m_bPrintJobDone = false;                 // the last print job reached its printer
    PageFit m_ePageFit = PageFit::kShrinkToPage;  // Page setup's choice for large pictures
    std::string m_strRegistryKey;

    DECLARE_MESSAGE_MAP()

private:
    // The program's settings file; null when something other than a regular file is at its path.
    std::unique_ptr<QSettings> Settings() const;

    mutable std::string app_name_;
    std::vector<std::string> args_;
    std::unique_ptr<CDocTemplate> template_;
    std::unique_ptr<CRecentFileList> recent_files_;
    std::unique_ptr<QPrinter> printer_;
    bool unregistered_ = false;
};

CWinApp* AfxGetApp();
// Dialogs here hold no embedded controls that need a container; kept for the start-up sequence.
inline void AfxEnableControlContainer() {}

// Whether the program runs under the user's control (false when started for embedding or
// automation).
bool AfxOleGetUserCtrl();
void AfxOleSetUserCtrl(bool user_control);
