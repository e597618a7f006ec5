#include "framework/docview/toolbar.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>

#include "framework/core/command_ids.h"
#include "framework/core/resources.h"
#include "framework/docview/frame.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

QToolBar* CToolBar::GetToolBar() const {
    // Null while there is no widget or it is not a QToolBar.
    return qobject_cast<QToolBar*>(GetWidget());
}

bool CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect borders, UINT id) {
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    auto* bar = new QToolBar(frame && frame->GetWidget() ? frame->GetWidget() : nullptr);
    if (!AttachToFrame(parent, bar, style, id))
        return false;
    bar->setObjectName("toolbar");
    bar->setContentsMargins(borders.left, borders.top, borders.right, borders.bottom);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    EnableDocking(0);
    frame->GetMainWindow()->addToolBar(fw::ToolBarAreaOf(style & CBRS_ALIGN_ANY), bar);
    bar->setVisible((style & WS_VISIBLE) != 0);
    // The toolbar's own show-and-hide entry in the window's context menu names it.
    const QAction* menu_item = frame->FindAction(id);
    bar->setWindowTitle(menu_item ? menu_item->text().remove('&') : QString());
    return true;
}

bool CToolBar::LoadToolBar(UINT id) {
    QToolBar* bar = GetToolBar();
    const ToolBarResource* resource = fw::FindToolBar(id);
    if (!bar || !resource || !resource->bitmap)
        return false;
    const QImage strip(resource->bitmap);
    int buttons = 0;
    for (UINT item : resource->items)
        buttons += item != 0;
    if (strip.isNull() || strip.width() < buttons * resource->width ||
        strip.height() < resource->height)
        return false;

    bar->setIconSize(QSize(resource->width, resource->height));
    int image = 0;
    for (UINT item : resource->items) {
        if (item == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = GetDockingFrame()->CommandAction(item);
        const QImage button =
            strip.copy(image++ * resource->width, 0, resource->width, resource->height);
        action->setIcon(QIcon(QPixmap::fromImage(button)));
        bar->addAction(action);
    }
    return true;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd*) {
    // The buttons share the frame's actions, which the frame keeps up to date.
}
