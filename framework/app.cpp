/*
 * Runs a program around one application object and one document template. The constructor
 * registers the object for AfxGetApp, ProcessShellCommand turns the parsed command line into a new
 * or an opened document, and the Open dialog takes the same route through OpenDocumentFile. A path
 * is normalised there first, because the test for a document already open compares strings.
 * AddDocTemplate has to come before the opens, which do nothing without a template.
 */
#include "framework/app.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "framework/resource_strings.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}

const char* AfxGetAppName() {
    return g_app ? g_app->AppName().c_str() : "";
}

CWinApp::CWinApp(const char* app_name) : app_name_(app_name ? app_name : "") {
    g_app = this;
}

CWinApp::~CWinApp() {
    // The template goes while AfxGetApp still finds this object, so code run by its destruction
    // can use it. g_app is cleared only if no later object has taken it.
    template_.reset();
    if (g_app == this)
        g_app = nullptr;
}

const std::string& CWinApp::AppName() const {
    if (app_name_.empty())
        app_name_ = AfxLoadString(AFX_IDS_APP_TITLE);
    return app_name_;
}

int CWinApp::ExitInstance() {
    m_pMainWnd = nullptr;
    template_.reset();
    return 0;
}

void CWinApp::AddDocTemplate(CDocTemplate* doc_template) {
    template_.reset(doc_template);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    for (size_t i = 0; i < args_.size(); ++i) {
        const std::string& arg = args_[i];
        const bool last = i + 1 == args_.size();
        // A leading slash also starts an absolute path, so it marks a switch only when a switch
        // word follows. A lone "-" is passed on as a plain parameter.
        const bool is_switch =
            arg.size() > 1 && (arg[0] == '-' || (arg[0] == '/' && IsSwitchWord(arg.substr(1))));
        info.ParseParam(is_switch ? arg.c_str() + 1 : arg.c_str(), is_switch, last);
    }
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            OnFileNew();
            return m_pMainWnd != nullptr;
        case CCommandLineInfo::FileOpen:
            return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
        default:
            return false;
    }
}

std::string NormalizeDocumentPath(const std::string& path) {
    std::string p = path;
    if (!p.empty() && p.front() == '"')
        p.erase(0, 1);
    // Everything from the last quote on is dropped: "/a/b.bmp" x becomes /a/b.bmp.
    if (const size_t quote = p.rfind('"'); quote != std::string::npos)
        p.resize(quote);
    if (p.size() > kMaxDocumentPath)
        p.resize(kMaxDocumentPath);
    // An empty path stays empty; made absolute, it would name the current folder.
    if (p.empty())
        return p;
    const QString absolute =
        QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLocal8Bit(p.c_str())));
    const QFileInfo info(absolute);
    QString result = absolute;
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        // canonicalFilePath is empty for a link whose target does not exist; the target written in
        // the link is used then.
        result = target.isEmpty() ? QDir::cleanPath(info.symLinkTarget()) : target;
    }
    return result.toLocal8Bit().toStdString();
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
    if (!template_)
        return nullptr;
    const std::string full = NormalizeDocumentPath(path ? path : "");
    // On a case-sensitive file system two names that differ in case are two files.
    if (CDocument* doc = template_->GetDocument();
        doc && !doc->GetPathName().empty() && doc->GetPathName() == full) {
        if (CFrameWnd* frame = template_->GetFrame())
            frame->ActivateFrame();
        return doc;
    }
    return template_->OpenDocumentFile(full.c_str());
}

void CWinApp::AddToRecentFileList(const char*) {}

void CWinApp::OnFileNew() {
    if (template_)
        template_->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    QWidget* parent = m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr;
    const QString chosen =
        QFileDialog::getOpenFileName(parent, QString(), QString(), "所有文件 (*)");
    if (!chosen.isEmpty())
        OpenDocumentFile(chosen.toLocal8Bit().constData());
}
