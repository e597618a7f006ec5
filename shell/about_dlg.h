// The About box: dialog 100 with the program's icon, name and version, and an OK button.
#pragma once

#include "framework/window/dialog.h"
#include "res/resource.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

protected:
    // The box shows fixed texts: nothing to exchange.
    void DoDataExchange(CDataExchange* dx) override { CDialog::DoDataExchange(dx); }

    DECLARE_MESSAGE_MAP()
};
