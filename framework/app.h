// The application object: one global instance per program, started by AfxWinMain.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/cmd_target.h"
#include "framework/command_line.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application title comes from the string table.
    explicit CWinApp(const char* app_name = nullptr);
    ~CWinApp() override;

    // Start-up; false ends the program at once.
    virtual bool InitInstance() { return true; }
    // Shut-down; returns the exit code.
    virtual int ExitInstance();

    void AddDocTemplate(CDocTemplate* doc_template);  // takes ownership
    CDocTemplate* GetDocTemplate() const { return template_.get(); }

    // Fills info from the program's arguments (set by AfxWinMain or SetArguments).
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out the command line; false when start-up must fail.
    virtual bool ProcessShellCommand(CCommandLineInfo& info);

    // Opens path through the document machinery: normalises it, does nothing more for the
    // document that is open already, and otherwise opens it in the one document.
    virtual CDocument* OpenDocumentFile(const char* path);
    virtual void AddToRecentFileList(const char* path);
    void OnFileNew();
    void OnFileOpen();

    void SetArguments(std::vector<std::string> args) { args_ = std::move(args); }
    // The application title: the name given at construction, else string 57344.
    const std::string& AppName() const;

    CFrameWnd* m_pMainWnd = nullptr;

private:
    mutable std::string app_name_;
    std::vector<std::string> args_;
    std::unique_ptr<CDocTemplate> template_;
};

CWinApp* AfxGetApp();
const char* AfxGetAppName();

// The path as the open machinery uses it: outer double quotes dropped, at most 259 characters,
// made absolute and cleaned, a symbolic link replaced by its target.
std::string NormalizeDocumentPath(const std::string& path);

constexpr size_t kMaxDocumentPath = 259;
