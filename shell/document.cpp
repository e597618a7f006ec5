#include "shell/document.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/interface_text.h"
#include "framework/core/message_box.h"
#include "framework/docview/file_dialogs.h"
#include "picture/io/picture_save.h"
#include "shell/path_buffer.h"
#include PROGRAM_VIEW_HEADER

SHELL_IMPLEMENT_DYNCREATE(CProgramDoc, CDocument)

namespace {
constexpr const char* kNothingToSave =
    QT_TRANSLATE_NOOP("Interface", "还没有打开图片，没有可以保存的内容。");
}

// Close, Save and Save As are the framework document's own.
BEGIN_MESSAGE_MAP(CProgramDoc, CDocument)
END_MESSAGE_MAP()

// New leaves the path buffer alone: the view goes on painting the last opened file.
bool CProgramDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

bool CProgramDoc::OnOpenDocument(const char* path) {
    if (!CDocument::OnOpenDocument(path))
        return false;
    const std::size_t length = std::strlen(path);
    if (length >= g_nFilePathSize) {
        AfxMessageBox(
            fw::FormatText(
                QT_TRANSLATE_NOOP("Interface",
                                  "路径太长，无法打开：最多可有 %zu 个字节，此路径有 %zu 个。"),
                g_nFilePathSize - 1, length)
                .c_str());
        return false;
    }
    if (SHOW_PATH_ON_OPEN)
        AfxMessageBox(path, MB_OK, 0);
    std::memcpy(g_szFilePath, path, length + 1);
    return true;
}

bool CProgramDoc::OnSaveDocument(const char* path) {
    // The document's own file holds the picture already: nothing is written.
    if (!GetPathName().empty() && fw::IsSameFile(GetPathName().c_str(), path)) {
        SetModifiedFlag(false);
        return true;
    }
    // The name first, then what the view shows: the opened picture, or the composite.
    std::string problem;
    if (!SaveTargetUsable(path, &problem)) {
        AfxMessageBox(problem.c_str());
        return false;
    }
    SaveSource source;
    CProgramView* view = nullptr;
    for (CView* v : Views()) {
        if ((view = dynamic_cast<CProgramView*>(v)) != nullptr)
            break;
    }
    if (!view || !view->GetSaveSource(&source, &problem)) {
        AfxMessageBox(view ? problem.c_str() : kNothingToSave);
        return false;
    }
    // The file the view shows, under any of its names, is never written over.
    if (fw::IsSameFile(source.path.c_str(), path)) {
        SetModifiedFlag(false);
        return true;
    }
    // The quality asked for with the name, else the one last chosen for the format.
    const int quality =
        GetSaveQuality() >= 0 ? GetSaveQuality() : fw::RememberedQuality(fw::SaveFormatOf(path));
    if (!SavePictureAs(source, path, quality, &problem)) {
        AfxMessageBox(problem.c_str());
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

// The document has nothing to load or store.
void CProgramDoc::Serialize(CArchive&) {}
