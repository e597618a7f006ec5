#include "framework/docview/document.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cstring>

#include "framework/app/app.h"
#include "framework/core/command_ids.h"
#include "framework/core/exception.h"
#include "framework/core/interface_text.h"
#include "framework/core/language.h"
#include "framework/core/message_box.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/file_dialogs.h"
#include "framework/docview/view.h"
#include "framework/files/file.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument() {
    // A view that outlives the document must not keep a pointer to it.
    for (CView* v : views_)
        v->document_ = nullptr;
}

bool fw::IsSameFile(const char* a, const char* b) {
    if (std::strcmp(a, b) == 0)
        return true;
    struct stat sa, sb;
    return ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void ReportFileException(const CFileException& e) {
    AfxMessageBox(e.GetErrorMessage().c_str());
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    // Without a path, the next DoFileSave asks for a name.
    path_.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const char* path) {
    CFile file;
    CFileException error(CFileException::none, path);
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportFileException(error);
        return false;
    }
    // Emptied only once the file is open, so a file that cannot be opened leaves the contents as
    // they were.
    DeleteContents();
    SetModifiedFlag(true);
    try {
        // An empty file opens as an empty document, without a call to Serialize.
        if (file.GetLength() != 0) {
            CArchive archive(&file, CArchive::load);
            Serialize(archive);
        }
    } catch (CException* e) {
        AfxMessageBox(e->GetErrorMessage().c_str());
        // Exceptions are thrown as pointers here, so the handler has to release them.
        e->Delete();
        DeleteContents();
        return false;
    }
    file.Close();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char* path) {
    if (!path_.empty() && fw::IsSameFile(path_.c_str(), path)) {
        SetModifiedFlag(false);  // the file on disk already is the document
        return true;
    }
    try {
        CFile out(path, CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive);
        if (!path_.empty()) {
            CFile in(path_.c_str(), CFile::modeRead | CFile::shareDenyWrite);
            std::vector<unsigned char> chunk(1 << 16);
            while (unsigned n = in.Read(chunk.data(), static_cast<unsigned>(chunk.size()))) {
                out.Write(chunk.data(), n);
            }
        }
        CArchive archive(&out, CArchive::store);
        Serialize(archive);
    } catch (CFileException* e) {
        ReportFileException(*e);
        e->Delete();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::Serialize(CArchive&) {}

bool CDocument::DoFileSave() {
    if (path_.empty())
        return DoSave(nullptr);
    return OnSaveDocument(path_.c_str());
}

bool CDocument::DoSave(const char* path) {
    std::string name = path ? path : "";
    int quality = -1;
    if (name.empty()) {
        const QString chosen =
            fw::AskSavePicture(fw::GetMainWidget(), QString::fromLocal8Bit(title_.c_str()));
        if (chosen.isEmpty())
            return false;
        name = QFile::encodeName(chosen).toStdString();
        if (!fw::AskQuality(fw::GetMainWidget(), fw::SaveFormatOf(name.c_str()), &quality))
            return false;
    }
    save_quality_ = quality;
    const bool saved = OnSaveDocument(name.c_str());
    save_quality_ = -1;
    if (!saved)
        return false;
    SetPathName(name.c_str());
    return true;
}

void CDocument::SetPathName(const char* path, bool add_to_recent) {
    path_ = path;
    // The title is the file's name as the file system holds it; it is shown as well as the
    // locale can show it.
    const size_t slash = path_.rfind('/');
    // For "/a/b.bmp" the last slash is at 2 and the title becomes "b.bmp".
    SetTitle(slash == std::string::npos ? path_ : path_.substr(slash + 1));
    if (add_to_recent && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(path);
}

void CDocument::SetTitle(const std::string& title) {
    title_ = title;
    if (template_)
        template_->OnDocumentTitleChanged(this);
}

void CDocument::AddView(CView* view) {
    views_.push_back(view);
    view->document_ = this;
}

void CDocument::RemoveView(CView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    view->document_ = nullptr;
}

void CDocument::UpdateAllViews(CView* sender) {
    // The sender is skipped because it made the change; a null sender updates every view.
    for (CView* v : views_) {
        if (v != sender)
            v->OnUpdate(sender);
    }
}
