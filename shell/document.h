// The program's document: it keeps nothing but copies the path of every file that opens into
// the path buffer.
#pragma once

#include "framework/document.h"
#include "shell/program.h"

class CProgramDoc : public CDocument {
    DECLARE_DYNCREATE(CProgramDoc)
public:
    bool OnNewDocument() override;
    bool OnOpenDocument(const char* path) override;
    void Serialize(CArchive& archive) override;

    DECLARE_MESSAGE_MAP()
};
