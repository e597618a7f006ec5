#include "shell/document.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/interface_text.h"
#include "framework/core/message_box.h"
#include "shell/path_buffer.h"
#include "shell/picture_save.h"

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
            AfxFormatText(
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
    // The document's own file, or the opened picture under any of its names, holds the picture
    // already: nothing is written.
    if ((!GetPathName().empty() && AfxIsSameFile(GetPathName().c_str(), path)) ||
        (g_szFilePath[0] && AfxIsSameFile(g_szFilePath, path))) {
        SetModifiedFlag(false);
        return true;
    }
    if (!g_szFilePath[0]) {
        AfxMessageBox(kNothingToSave);
        return false;
    }
    std::string problem;
    if (!SavePictureAs(g_szFilePath, path, &problem)) {
        AfxMessageBox(problem.c_str());
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

// The document has nothing to load or store.
void CProgramDoc::Serialize(CArchive&) {}
