/*
 * Turns the two images of an icon resource into a QIcon, or one of them into a pixmap.
 */
#include "framework/window/icons.h"

#include <QPixmap>

QIcon AfxMakeIcon(const IconResource& icon) {
    QIcon result;
    result.addPixmap(QPixmap(icon.large));
    result.addPixmap(QPixmap(icon.small));
    return result;
}

QPixmap AfxLoadIcon(UINT id, bool large) {
    const IconResource* icon = AfxFindIcon(id);
    if (!icon)
        return {};
    return QPixmap(large ? icon->large : icon->small);
}
