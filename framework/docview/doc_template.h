// The single-document template: one document, one frame and one view for the whole run, created
// through their run-time class records and reused for every New and Open.
#pragma once

#include <memory>

#include "framework/core/cmd_target.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
public:
    virtual ~CDocTemplate() = default;
    // Opens path (New when null). Returns the document, or null when it failed.
    virtual CDocument* OpenDocumentFile(const char* path, bool make_visible = true) = 0;
    virtual CDocument* GetDocument() const = 0;
    virtual CFrameWnd* GetFrame() const = 0;
    virtual void OnDocumentTitleChanged(CDocument* doc) = 0;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(unsigned resource_id, const CRuntimeClass* document_class,
                       const CRuntimeClass* frame_class, const CRuntimeClass* view_class);
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const char* path, bool make_visible = true) override;
    CDocument* GetDocument() const override { return document_.get(); }
    CFrameWnd* GetFrame() const override { return frame_.get(); }
    void OnDocumentTitleChanged(CDocument* doc) override;

private:
    // Creates the document, the frame and its view; false (and nothing kept) when one fails.
    bool CreateDocumentAndFrame();
    void DestroyDocumentAndFrame();

    unsigned resource_id_;
    const CRuntimeClass* document_class_;
    const CRuntimeClass* frame_class_;
    const CRuntimeClass* view_class_;
    std::unique_ptr<CFrameWnd> frame_;
    std::unique_ptr<CDocument> document_;
};
