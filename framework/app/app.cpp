#include "framework/app/app.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>
#include <cstdio>

#include "framework/app/headless.h"
#include "framework/core/afx_messages.h"
#include "framework/core/command_ids.h"
#include "framework/core/language.h"
#include "framework/core/message_box.h"
#include "framework/core/resource_strings.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/docview/file_dialogs.h"
#include "framework/docview/frame.h"
#include "framework/docview/recent_file_list.h"
#include "framework/files/settings_file.h"
#include "framework/printing/page_setup.h"
#include "framework/printing/printing.h"

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;
// True until an embedded or automated start clears it; ExitInstance sets it again.
bool g_user_control = true;

QString FromLocal(const char* text) {
    return QString::fromLocal8Bit(text);
}

// QSettings takes the slash as a group separator, so a section's entries form one group that
// RemoveProfileSection can remove by name.
QString ProfileKey(const char* section, const char* entry) {
    return FromLocal(section) + "/" + FromLocal(entry);
}

// A value is kept as text when the text gives its bytes back exactly, as every valid UTF-8 path
// does; otherwise (a file name that is not valid UTF-8) as its bytes.
QVariant ProfileValue(const char* value) {
    const QByteArray bytes(value);
    const QString text = FromLocal(value);
    // A byte that does not decode comes back as something else, which the comparison catches. In a
    // UTF-8 locale the single byte 0xFF fails it and is kept as a QByteArray.
    if (text.toLocal8Bit() == bytes)
        return text;
    return bytes;
}

// Undoes ProfileValue: the stored type tells which of the two forms was written.
std::string ProfileText(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toLocal8Bit().toStdString();
}

}  // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

QWidget* fw::GetMainWidget() {
    return g_app && g_app->m_pMainWnd ? g_app->m_pMainWnd->GetWidget() : nullptr;
}

const char* AfxGetAppName() {
    return g_app ? g_app->AppName().c_str() : "";
}

bool AfxOleGetUserCtrl() {
    return g_user_control;
}

void AfxOleSetUserCtrl(bool user_control) {
    g_user_control = user_control;
}

CWinApp::CWinApp(const char* app_name) : app_name_(app_name ? app_name : "") {
    g_app = this;
}

CWinApp::~CWinApp() {
    template_.reset();
    if (g_app == this)
        g_app = nullptr;
}

const std::string& CWinApp::AppName() const {
    // Loaded at the first call rather than in the constructor, so that constructing a global
    // application object does not need the string table. The mutable member keeps the result.
    if (app_name_.empty())
        app_name_ = AfxLoadString(AFX_IDS_APP_TITLE);
    return app_name_;
}

int CWinApp::ExitInstance() {
    // Saving comes first because it needs recent_files_, which is dropped below. After an
    // unregister it is skipped, or it would write back settings just removed.
    if (!unregistered_)
        SaveStdProfileSettings();
    m_pMainWnd = nullptr;
    template_.reset();
    // What start-up set up goes, so that the object can be started again.
    recent_files_.reset();
    printer_.reset();
    unregistered_ = false;
    m_nNumPreviewPages = 0;
    m_nCmdShow = 5;
    m_nInitExitCode = 1;
    AfxOleSetUserCtrl(true);
    return 0;
}

void CWinApp::AddDocTemplate(CDocTemplate* doc_template) {
    // There is room for one template: a second call destroys the first.
    template_.reset(doc_template);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    for (size_t i = 0; i < args_.size(); ++i) {
        const std::string& arg = args_[i];
        const bool last = i + 1 == args_.size();
        const bool is_switch = IsSwitchArgument(arg);
        info.ParseParam(is_switch ? arg.c_str() + 1 : arg.c_str(), is_switch, last);
    }
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    if (info.m_bRunEmbedded || info.m_bRunAutomated)
        AfxOleSetUserCtrl(false);
    switch (info.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            OnFileNew();
            return m_pMainWnd != nullptr;
        case CCommandLineInfo::FileOpen:
            return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
        case CCommandLineInfo::FileDDE:
            // No shell sends commands here: start as the rest of the command line says.
            if (info.m_strFileName.empty()) {
                OnFileNew();
                return m_pMainWnd != nullptr;
            }
            return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
        case CCommandLineInfo::FilePrint:
        case CCommandLineInfo::FilePrintTo: {
            // Open hidden, print one copy without a dialog, and end.
            m_nCmdShow = 0;
            // Cleared before the open so that an earlier job's result cannot pass for this one;
            // the exit code below is taken from it.
            m_bPrintJobDone = false;
            if (OpenDocumentFile(info.m_strFileName.c_str()) && m_pMainWnd) {
                // Lent for the length of the command only, as info belongs to the caller.
                m_pCmdInfo = &info;
                m_pMainWnd->OnCommand(ID_FILE_PRINT_DIRECT);
                m_pCmdInfo = nullptr;
            }
            m_nInitExitCode = m_bPrintJobDone ? 0 : 1;
            return false;
        }
        case CCommandLineInfo::AppUnregister: {
            const bool removed = Unregister();
            if (!info.m_bRunEmbedded)
                AfxMessageBox(removed ? kAfxUnregisterDone : kAfxUnregisterFailed);
            // Set even when the removal failed, so ExitInstance saves nothing in either case.
            unregistered_ = true;
            m_nInitExitCode = removed ? 0 : 1;
            return false;
        }
        case CCommandLineInfo::FileNothing:
            return false;
    }
    return false;
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
    if (!template_)
        return nullptr;
    const std::string full = NormalizeDocumentPath(path ? path : "");
    // Never cut: a shorter path would name another file.
    if (full.size() > kMaxDocumentPath) {
        AfxMessageBox(fw::FormatText(kAfxPathTooLong, kMaxDocumentPath, full.size()).c_str());
        return nullptr;
    }
    // On a case-sensitive file system two names that differ in case are two files.
    if (CDocument* doc = template_->GetDocument();
        doc && !doc->GetPathName().empty() && doc->GetPathName() == full) {
        if (CFrameWnd* frame = template_->GetFrame())
            frame->ActivateFrame();
        return doc;
    }
    return template_->OpenDocumentFile(full.c_str());
}

void CWinApp::AddToRecentFileList(const char* path) {
    if (recent_files_ && path)
        recent_files_->Add(path);
}

void CWinApp::OnFileNew() {
    if (template_)
        template_->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    const QString chosen = fw::AskOpenPicture(fw::GetMainWidget());
    if (!chosen.isEmpty())
        OpenDocumentFile(QFile::encodeName(chosen).constData());
}

void CWinApp::OnFilePrintSetup() {
    fw::PageSetup(GetPrinter(), &m_ePageFit);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->OnClose();
}

void CWinApp::OnOpenRecentFile(UINT id) {
    // ID_FILE_MRU_FILE1 is entry 0 and the next id entry 1. An id past the list's end, or one
    // whose entry is empty, does nothing.
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (!recent_files_ || index >= recent_files_->GetSize() || (*recent_files_)[index].empty())
        return;
    // A copy, because an open that calls AddToRecentFileList changes the list that a reference
    // would point into.
    const std::string path = (*recent_files_)[index];
    // The open has shown why it failed; the entry goes.
    if (!OpenDocumentFile(path.c_str()))
        recent_files_->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
    ui->Enable(recent_files_ && recent_files_->GetSize() > 0 && !(*recent_files_)[0].empty());
}

QPrinter* CWinApp::GetPrinter() {
    if (!printer_)
        printer_ = fw::CreatePrinter("");
    if (!printer_)
        printer_ = fw::CreatePdfPrinter();
    return printer_.get();
}

std::unique_ptr<QSettings> CWinApp::Settings() const {
    const QString app = FromLocal(AppName().c_str());
    const QString organisation =
        m_strRegistryKey.empty() ? app : FromLocal(m_strRegistryKey.c_str());
    const QString file = fw::SettingsFile(organisation, app);
    if (!fw::SettingsFileUsable(file))
        return nullptr;
    return fw::OpenSettings(file);
}

void CWinApp::SetRegistryKey(const char* key) {
    m_strRegistryKey = key ? key : "";
}

// A headless run is not the user's session: it neither reads nor writes the user's settings. It
// starts with an empty recent-file list and leaves the settings file as it found it.
void CWinApp::LoadStdProfileSettings(int max_recent) {
    recent_files_ = std::make_unique<CRecentFileList>("Recent File List", "File%d", max_recent, 30);
    if (fw::IsHeadless())
        return;
    recent_files_->ReadList();
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (fw::IsHeadless())
        return;
    if (recent_files_)
        recent_files_->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int default_value) const {
    const auto settings = Settings();
    bool ok = false;
    const int value = settings ? settings->value(ProfileKey(section, entry)).toInt(&ok) : 0;
    // ok stays false without settings, for a missing entry and for a value that is no number, so
    // each of these gives the default.
    return ok ? value : default_value;
}

std::string CWinApp::GetProfileString(const char* section, const char* entry,
                                      const char* default_value) const {
    const auto settings = Settings();
    const QVariant value = settings ? settings->value(ProfileKey(section, entry)) : QVariant();
    // default_value becomes a std::string here, so it must not be null.
    if (!value.isValid())
        return default_value;
    return ProfileText(value);
}

bool CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    auto settings = Settings();
    if (!settings)
        return false;
    settings->setValue(ProfileKey(section, entry), value);
    // Writes the value out now, so that the status read next can tell of a write that failed.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    auto settings = Settings();
    if (!settings)
        return false;
    settings->setValue(ProfileKey(section, entry), ProfileValue(value));
    settings->sync();
    return settings->status() == QSettings::NoError;
}

void CWinApp::RemoveProfileSection(const char* section) {
    if (const auto settings = Settings())
        settings->remove(FromLocal(section));
}

bool CWinApp::Unregister() {
    if (fw::IsHeadless())
        return false;  // the settings are not a headless run's to remove
    auto settings = Settings();
    if (!settings)
        return false;  // not a settings file: left alone
    const QString file = settings->fileName();
    settings->clear();
    settings->sync();
    settings.reset();
    if (QFileInfo::exists(file) && !QFile::remove(file))
        return false;
    return !QFileInfo::exists(file);
}
