// The status bar: a message pane that shows the idle text or the prompt of the highlighted
// command, and indicator panes that show their text while their command is enabled (the lock
// keys). A text too long for its pane is cut with "…", whole in the pane's tooltip and in the box
// that a click on it opens.
#pragma once

#include <string>
#include <vector>

#include "framework/docview/control_bar.h"

class QStatusBar;
class StatusPaneLabel;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    bool Create(CWnd* parent, DWORD style, UINT id);
    // One pane per id: ID_SEPARATOR for the message pane (it stretches), otherwise an indicator
    // whose text is the string of that id. False when such a string is missing.
    bool SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(panes_.size()); }
    UINT GetItemID(int index) const { return panes_[index].id; }
    // What the pane shows; for the message pane that is the current prompt while there is one.
    std::string GetPaneText(int index) const;
    void SetPaneText(int index, const char* text);
    // The text the message pane shows while no command prompt is up; null restores the standard
    // idle text (string AFX_IDS_IDLEMESSAGE).
    void SetIdleText(const char* text);

    QStatusBar* GetStatusBar() const;
    void OnUpdateCmdUI(CFrameWnd* target) override;

private:
    struct Pane {
        UINT id;
        std::string text;  // the indicator's text
        StatusPaneLabel* label;
    };
    std::vector<Pane> panes_;
};

namespace fw {

// Sets the idle text of the main frame's status bar, as CStatusBar::SetIdleText does; nothing
// happens while there is no main frame or it has no status bar.
void SetIdleMessage(const char* text);

// Shows text in the main frame's message pane for ms milliseconds over the idle text, as a
// command's prompt shows (the next prompt replaces it). False while there is no main frame or it
// has no status bar.
bool ShowStatusNote(const char* text, int ms);
// Shows text in the main frame's readout pane, made on first use beside the message pane: plain
// text that the user can select and copy and that assistive technology reads as the pane's name.
// An empty text leaves the pane blank. Nothing happens without a main frame with a status bar.
void SetReadoutPane(const char* text);

// Shows text in the main frame's frame pane (the frame of an animated picture shown), made on
// first use; an empty text leaves it blank.
void SetFramePane(const char* text);

}  // namespace fw
