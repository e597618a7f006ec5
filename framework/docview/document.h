// Documents. A document records its path and title and knows its views; the programs' documents
// keep nothing else.
#pragma once

#include <string>
#include <vector>

#include "framework/core/cmd_target.h"

class CFile;
class CView;
class CDocTemplate;

// What Serialize gets: the direction and the file.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CFile* file, Mode mode) : file_(file), mode_(mode) {}
    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }
    CFile* GetFile() const { return file_; }

private:
    CFile* file_;
    Mode mode_;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    ~CDocument() override;

    virtual bool OnNewDocument();
    // Opens the file for reading while denying others the right to write it, hands it to
    // Serialize when it is not empty, and closes it. Reports a failure with the framework's
    // file-error message.
    virtual bool OnOpenDocument(const char* path);
    // Saves under path. The document's own file is never overwritten: saving to it writes
    // nothing, saving elsewhere copies it there (an untitled document writes an empty file).
    virtual bool OnSaveDocument(const char* path);
    virtual void Serialize(CArchive& archive);
    virtual void DeleteContents() {}

    // Saves under the current path, or asks for one when there is none.
    bool DoFileSave();
    // Saves under path; with none, asks for one (and for the quality of a lossy picture format)
    // and saves under it.
    bool DoSave(const char* path);
    // The quality the Save As dialog asked for with the name being saved; -1 when it asked for
    // none (the name came from elsewhere, or its format has no quality).
    int GetSaveQuality() const { return save_quality_; }

    const std::string& GetPathName() const { return path_; }
    void SetPathName(const char* path, bool add_to_recent = true);
    const std::string& GetTitle() const { return title_; }
    void SetTitle(const std::string& title);
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return views_; }
    void UpdateAllViews(CView* sender);

    // Command handlers: Save and Save As.
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(nullptr); }
    CDocTemplate* GetDocTemplate() const { return template_; }
    void SetDocTemplate(CDocTemplate* t) { template_ = t; }

    DECLARE_MESSAGE_MAP()

private:
    std::string path_;
    std::string title_;
    bool modified_ = false;
    std::vector<CView*> views_;
    CDocTemplate* template_ = nullptr;
    int save_quality_ = -1;
};

namespace fw {

// Whether the two paths name one file: the same name (even when the file is gone), or a hard or
// symbolic link to it.
bool IsSameFile(const char* a, const char* b);

}  // namespace fw

// The framework's standard report of a file that could not be opened or saved.
void ReportFileException(const class CFileException& e);
