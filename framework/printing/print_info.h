// The description of a print job.
#pragma once

#include <memory>

#include "framework/window/page_fit.h"

class QPrinter;

struct CPrintInfo {
    bool m_bDirect = false;   // print without a dialog
    bool m_bPreview = false;  // the job is a print preview
    int m_nCurPage = 1;
    int m_nMaxPage = 1;  // nothing sets a page count: one page
    int m_nNumPreviewPages = 0;
    PageFit m_ePageFit = PageFit::kShrinkToPage;  // what the page does with what is larger
    QPrinter* m_pPrinter = nullptr;               // where the job goes, once prepared
    std::unique_ptr<QPrinter> m_pOwnPrinter;      // a printer made for this job alone
};
