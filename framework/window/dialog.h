// Modal dialogs built from dialog templates: the controls are placed at their dialog-unit
// positions, converted with the metrics of the template's font.
#pragma once

#include <QPointer>

#include "framework/core/resources.h"
#include "framework/window/wnd.h"

class QDialog;

// What DoDataExchange gets; the programs' dialogs exchange nothing.
class CDataExchange {
public:
    explicit CDataExchange(bool save) : m_bSaveAndValidate(save) {}
    const bool m_bSaveAndValidate;
};

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // parent null: the dialog belongs to the application's main window.
    explicit CDialog(UINT template_id, CWnd* parent = nullptr);

    // Builds the dialog from its template, runs it modally and returns the id that ended it
    // (IDOK, IDCANCEL), or -1 when the template cannot be found.
    virtual int DoModal();
    void EndDialog(int result);

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);

    // The dialog while it runs.
    QDialog* GetDialog() const;

    DECLARE_MESSAGE_MAP()

private:
    UINT template_id_;
    CWnd* parent_;
};

// Dialog units to pixels for a font: horizontal units are a quarter of the font's average
// character width, vertical units an eighth of its height.
struct DialogUnits {
    int base_x;
    int base_y;
    int X(int units) const { return units * base_x / 4; }
    int Y(int units) const { return units * base_y / 8; }
};
DialogUnits DialogUnitsOf(const class QFont& font);
// The template's font as the system gives it.
QFont DialogFontOf(const DialogTemplate& dialog);
