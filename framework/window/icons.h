// Icons and images from their XPM resources.
#pragma once

#include <QIcon>

#include "framework/core/resources.h"

namespace fw {

// The icon with both its sizes.
QIcon MakeIcon(const IconResource& icon);
// Icon id at 32 x 32 (large) or 16 x 16; null when the program has no such icon.
QPixmap LoadIcon(UINT id, bool large = true);

}  // namespace fw
