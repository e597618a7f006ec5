#include "framework/docview/doc_template.h"

#include "framework/app/app.h"
#include "framework/core/afx_messages.h"
#include "framework/core/command_ids.h"
#include "framework/core/message_box.h"
#include "framework/docview/document.h"
#include "framework/docview/frame.h"

namespace {
// A sizable top-level window whose caption names the document.
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
}  // namespace

CSingleDocTemplate::CSingleDocTemplate(unsigned resource_id, const CRuntimeClass* document_class,
                                       const CRuntimeClass* frame_class,
                                       const CRuntimeClass* view_class)
    : resource_id_(resource_id),
      document_class_(document_class),
      frame_class_(frame_class),
      view_class_(view_class) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // Left to the members, destruction would run in reverse order of declaration and take the
    // document before the frame.
    DestroyDocumentAndFrame();
}

bool CSingleDocTemplate::CreateDocumentAndFrame() {
    CObject* doc_object = document_class_->CreateObject();
    document_.reset(dynamic_cast<CDocument*>(doc_object));
    if (!document_) {
        // The cast gave null, so the unique_ptr never took the object over and it must be deleted
        // here.
        delete doc_object;
        return false;
    }
    document_->SetDocTemplate(this);

    CObject* frame_object = frame_class_->CreateObject();
    frame_.reset(dynamic_cast<CFrameWnd*>(frame_object));
    if (!frame_)
        delete frame_object;
    // Carries the view class and the document into LoadFrame, so the document must exist before
    // the frame is loaded.
    CCreateContext context{view_class_, document_.get()};
    if (!frame_ || !frame_->LoadFrame(resource_id_, kFrameStyle, &context)) {
        AfxMessageBox(kAfxCannotCreateDocument);
        DestroyDocumentAndFrame();
        return false;
    }
    return true;
}

void CSingleDocTemplate::DestroyDocumentAndFrame() {
    frame_.reset();
    document_.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, bool make_visible) {
    const bool created = !document_;
    if (created && !CreateDocumentAndFrame())
        return nullptr;
    CWinApp* app = AfxGetApp();
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame_.get();

    if (!path) {
        if (!document_->OnNewDocument()) {
            if (created) {
                if (app && app->m_pMainWnd == frame_.get())
                    app->m_pMainWnd = nullptr;
                DestroyDocumentAndFrame();
            }
            return nullptr;
        }
        document_->SetTitle(fw::Translated(kAfxUntitled));
    } else {
        const bool was_modified = document_->IsModified();
        document_->SetModifiedFlag(false);
        if (!document_->OnOpenDocument(path)) {
            if (created) {
                if (app && app->m_pMainWnd == frame_.get())
                    app->m_pMainWnd = nullptr;
                DestroyDocumentAndFrame();
            } else {
                document_->SetModifiedFlag(was_modified);
            }
            return nullptr;
        }
        document_->SetPathName(path);
    }
    frame_->InitialUpdateFrame(document_.get(), make_visible);
    return document_.get();
}

void CSingleDocTemplate::OnDocumentTitleChanged(CDocument* doc) {
    // The document knows its template before the frame exists, so a title change can arrive while
    // frame_ is still null.
    if (frame_ && doc == document_.get())
        frame_->OnUpdateFrameTitle();
}
