// How the status bar shows a text longer than its pane: cut at the pane's edge with "…", the whole
// text in the pane's tooltip, and a click on the cut text opens a box that shows it whole, with
// text that can be selected and copied.
#pragma once

#include <QLabel>
#include <QStatusBar>

// A status-bar pane. text() is always the whole text; only what is painted is cut.
class StatusPaneLabel : public QLabel {
public:
    explicit StatusPaneLabel(QWidget* parent);
    // Shows text (plain text, never markup) and brings the tooltip up to date.
    void Show(const QString& text);
    // Whether the text is wider than the pane (or has more than one line).
    bool IsCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UpdateToolTip();
};

// The property that marks a pane added with addPermanentWidget: it stays beside a message.
inline constexpr char kPermanentPane[] = "permanentPane";

// The frame's status bar: a prompt or note too long for the message area is painted cut with "…"
// (currentMessage() stays whole), whole in the bar's tooltip, and a click on it opens it whole.
class StatusMessageBar : public QStatusBar {
public:
    explicit StatusMessageBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The area the message is painted in, as QStatusBar lays it out: from 6 pixels in up to 2
    // pixels before the first pane that stays beside a message (an indicator, the size grip).
    QRect MessageRect() const;
    bool MessageIsCut() const;
    void UpdateToolTip();
};

// Opens a box over parent that shows text whole, selectable and copyable; the box closes itself.
void ShowWholeStatusText(QWidget* parent, const QString& text);

// The line a single-line pane paints for text of at most width pixels in font metrics fm: line
// breaks become spaces, and what does not fit ends in "…".
QString CutStatusText(const QFontMetrics& fm, const QString& text, int width);
