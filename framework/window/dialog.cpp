#include "framework/window/dialog.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "framework/core/afx_messages.h"
#include "framework/core/command_ids.h"
#include "framework/core/guard.h"
#include "framework/core/language.h"
#include "framework/core/message_box.h"
#include "framework/window/icons.h"
#include "framework/window/main_widget.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// The window of a CDialog: Esc and the close box come to the dialog as Cancel.
class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}
    void reject() override {
        fw::CallGuarded([this] { dialog_->OnCmdMsg(IDCANCEL, CmdCode::command, nullptr); });
    }
    void Finish(int result) { QDialog::done(result); }

private:
    CDialog* dialog_;
};

QWidget* MakeControl(CDialog* owner, const DialogControl& c, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::icon: {
            auto* label = new QLabel(parent);
            label->setPixmap(fw::LoadIcon(static_cast<UINT>(std::atoi(c.text))));
            return label;
        }
        case ControlKind::left_text: {
            auto* label = new QLabel(fw::ShownText(c.text), parent);
            label->setTextFormat(Qt::PlainText);  // "&" shows as itself
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            return label;
        }
        case ControlKind::push_button:
        case ControlKind::default_push_button: {
            auto* button = new QPushButton(fw::ShownText(c.text), parent);
            const bool is_default = c.kind == ControlKind::default_push_button;
            button->setDefault(is_default);
            button->setAutoDefault(is_default);
            const UINT id = static_cast<UINT>(c.id);
            QObject::connect(button, &QPushButton::clicked, parent, [owner, id] {
                fw::CallGuarded([&] { owner->OnCmdMsg(id, CmdCode::command, nullptr); });
            });
            return button;
        }
    }
    return nullptr;
}

}  // namespace

DialogUnits DialogUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounds the average width of the 52 letters to the nearest pixel: a width of 340 gives 340 /
    // 26 = 13, then (13 + 1) / 2 = 7, for an average of 6.5.
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

QFont DialogFontOf(const DialogTemplate& dialog) {
    QFont font(QString::fromLocal8Bit(dialog.font_name));
    font.setPointSize(dialog.font_points);
    return font;
}

CDialog::CDialog(UINT template_id, CWnd* parent) : template_id_(template_id), parent_(parent) {}

QDialog* CDialog::GetDialog() const {
    return qobject_cast<QDialog*>(GetWidget());
}

int CDialog::DoModal() {
    const DialogTemplate* t = fw::FindDialog(template_id_);
    if (!t) {
        AfxMessageBox(kAfxCannotCreateDialog);
        return -1;
    }
    // Owned by its parent, or else by the main window.
    auto* window = new DialogWindow(this, parent_ ? parent_->GetWidget() : fw::GetMainWidget());
    AttachWidget(window);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(fw::ShownText(t->caption));
    const QFont font = DialogFontOf(*t);
    window->setFont(font);
    const DialogUnits du = DialogUnitsOf(font);
    window->setFixedSize(du.X(t->cx), du.Y(t->cy));
    for (const DialogControl& c : t->controls) {
        QWidget* control = MakeControl(this, c, window);
        if (c.kind == ControlKind::icon) {
            control->move(du.X(c.x), du.Y(c.y));
            control->adjustSize();  // an icon control takes the icon's size
        } else {
            control->setGeometry(du.X(c.x), du.Y(c.y), du.X(c.cx), du.Y(c.cy));
        }
    }
    OnInitDialog();
    const int result = window->exec();
    delete window;
    return result;
}

void CDialog::EndDialog(int result) {
    // The cast relies on the attached dialog being the DialogWindow that DoModal made; with no
    // window the call does nothing.
    if (auto* window = static_cast<DialogWindow*>(GetDialog()))
        window->Finish(result);
}

bool CDialog::OnInitDialog() {
    CDataExchange dx(false);
    DoDataExchange(&dx);
    return true;
}

void CDialog::OnOK() {
    // The exchange comes before EndDialog, while the dialog is still running.
    CDataExchange dx(true);
    DoDataExchange(&dx);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}
