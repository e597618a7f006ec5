#include "framework/docview/status_bar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "framework/app/app.h"
#include "framework/core/command_ids.h"
#include "framework/core/interface_text.h"
#include "framework/core/language.h"
#include "framework/core/resource_strings.h"
#include "framework/docview/frame.h"
#include "framework/docview/status_text.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

QStatusBar* CStatusBar::GetStatusBar() const {
    return qobject_cast<QStatusBar*>(GetWidget());
}

bool CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    auto* bar = new StatusMessageBar(frame && frame->GetWidget() ? frame->GetWidget() : nullptr);
    if (!AttachToFrame(parent, bar, style, id))
        return false;
    bar->setObjectName("statusbar");
    // The main window shows the prompts of highlighted commands on it.
    frame->GetMainWindow()->setStatusBar(bar);
    bar->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
    QStatusBar* bar = GetStatusBar();
    if (!bar)
        return false;
    for (Pane& pane : panes_)
        delete pane.label;
    panes_.clear();
    bool all_found = true;
    for (int i = 0; i < count; ++i) {
        // The idle text may name a folder: shown as it is, never read as markup.
        auto* label = new StatusPaneLabel(bar);
        Pane pane{ids[i], std::string(), label};
        if (ids[i] == ID_SEPARATOR) {
            label->Show(QString::fromLocal8Bit(AfxLoadString(AFX_IDS_IDLEMESSAGE).c_str()));
            // A long idle text (a folder's path, a reason) is cut with "…" at the window's edge;
            // it never makes the window wider.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            bar->addWidget(label, 1);
        } else {
            pane.text = AfxLoadString(ids[i]);
            all_found = all_found && !pane.text.empty();
            // An indicator keeps the width of its text while it is blank.
            const QString text = QString::fromLocal8Bit(pane.text.c_str());
            label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(text) + 8);
            label->setAlignment(Qt::AlignCenter);
            label->setProperty(kPermanentPane, true);
            bar->addPermanentWidget(label);
        }
        panes_.push_back(pane);
    }
    return all_found;
}

std::string CStatusBar::GetPaneText(int index) const {
    const Pane& pane = panes_.at(index);
    QStatusBar* bar = GetStatusBar();
    if (pane.id == ID_SEPARATOR && bar && !bar->currentMessage().isEmpty())
        return bar->currentMessage().toLocal8Bit().toStdString();
    return pane.label->text().toLocal8Bit().toStdString();
}

void CStatusBar::SetPaneText(int index, const char* text) {
    panes_.at(index).label->Show(fw::ShownText(text));
}

void CStatusBar::SetIdleText(const char* text) {
    const QString idle = text ? fw::ShownText(text)
                              : QString::fromLocal8Bit(AfxLoadString(AFX_IDS_IDLEMESSAGE).c_str());
    for (Pane& pane : panes_) {
        if (pane.id == ID_SEPARATOR)
            pane.label->Show(idle);
    }
}

void fw::SetIdleMessage(const char* text) {
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = app ? app->m_pMainWnd : nullptr;
    if (auto* bar =
            frame ? dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr)
        bar->SetIdleText(text);
}

namespace {

// The main frame's status bar; null while there is none.
QStatusBar* MainStatusBar() {
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = app ? app->m_pMainWnd : nullptr;
    auto* bar =
        frame ? dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
    return bar ? bar->GetStatusBar() : nullptr;
}

}  // namespace

bool fw::ShowStatusNote(const char* text, int ms) {
    QStatusBar* pane = MainStatusBar();
    if (!pane)
        return false;
    pane->showMessage(fw::ShownText(text), ms);
    return true;
}

namespace {

// The main frame's status-bar pane of that name; null while there is no such bar, or no such pane
// and make is null. A new pane is set up by make and placed after the message pane.
StatusPaneLabel* StatusPane(const char* name, void (*make)(QLabel*)) {
    QStatusBar* status = MainStatusBar();
    if (!status)
        return nullptr;
    auto* pane =
        dynamic_cast<StatusPaneLabel*>(status->findChild<QLabel*>(QString::fromLatin1(name)));
    if (!pane && make) {
        pane = new StatusPaneLabel(status);
        pane->setObjectName(QString::fromLatin1(name));
        make(pane);
        // Right of the message pane, left of the indicators, which keep their places.
        status->addWidget(pane);
    }
    return pane;
}

void ShowInPane(StatusPaneLabel* pane, const char* text) {
    if (pane)
        pane->Show(fw::ShownText(text));
}

}  // namespace

void fw::SetReadoutPane(const char* text) {
    StatusPaneLabel* pane = StatusPane("readout", [](QLabel* pane) {
        pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        pane->setAccessibleDescription(
            fw::ShownText(QT_TRANSLATE_NOOP("Interface", "光标下的像素")));
        // Wide enough for a four-digit position and colour, so that the
        // bar does not jump.
        pane->setMinimumWidth(QFontMetrics(pane->font())
                                  .horizontalAdvance(QStringLiteral("(0000,0000) [000,000,000]")) +
                              8);
    });
    ShowInPane(pane, text);
    // The bar hides its panes while it shows a message (a menu item's prompt) and keeps a pane
    // hidden for good when it was added meanwhile: once the message is gone, it shows again.
    if (pane && pane->isHidden()) {
        QStatusBar* status = MainStatusBar();
        if (status && status->isVisible() && status->currentMessage().isEmpty())
            pane->show();
    }
}

void fw::SetFramePane(const char* text) {
    // No pane is made for a still picture.
    void (*const plain)(QLabel*) = [](QLabel*) {};
    ShowInPane(StatusPane("frame", text[0] ? plain : nullptr), text);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target) {
    for (Pane& pane : panes_) {
        if (pane.id == ID_SEPARATOR)
            continue;
        CCmdUI ui(pane.id);
        target->UpdateCmdUI(&ui);
        pane.label->Show(ui.IsEnabled() ? QString::fromLocal8Bit(pane.text.c_str()) : QString());
    }
}
