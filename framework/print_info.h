// The description of a print job.
#pragma once

struct CPrintInfo {
    bool m_bDirect = false;   // print without a dialog
    bool m_bPreview = false;  // the job is a print preview
    int m_nCurPage = 1;
    int m_nNumPreviewPages = 0;
};
