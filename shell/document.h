// The program's document: it keeps nothing but copies the path of every file that opens into
// the path buffer. Save As writes the picture that the view shows under another name, in the
// format that the name's extension asks for; neither Save nor Save As ever writes over the file
// that the document already is.
#pragma once

#include "framework/docview/document.h"
#include "shell/program.h"

class CProgramDoc : public CDocument {
    DECLARE_DYNCREATE(CProgramDoc)
public:
    bool OnNewDocument() override;
    bool OnOpenDocument(const char* path) override;
    bool OnSaveDocument(const char* path) override;
    void Serialize(CArchive& archive) override;

    DECLARE_MESSAGE_MAP()
};
