#include "framework/window/icons.h"

#include <QPixmap>

QIcon fw::MakeIcon(const IconResource& icon) {
    QIcon result;
    result.addPixmap(QPixmap(icon.large));
    result.addPixmap(QPixmap(icon.small));
    return result;
}

QPixmap fw::LoadIcon(UINT id, bool large) {
    const IconResource* icon = fw::FindIcon(id);
    if (!icon)
        return {};
    return QPixmap(large ? icon->large : icon->small);
}
