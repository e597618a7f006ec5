// A picture with transparency made opaque over a backdrop (see backdrop.h), for what cannot keep
// its alpha: a file in a format without it, a printed page.
#pragma once

#include <QImage>

#include "framework/window/backdrop.h"

// The picture over the backdrop in Format_RGB32, the checkerboard's squares `square` picture
// pixels wide from its top-left corner. A picture without an alpha channel comes back as it is.
// A null picture when there is no memory for the result.
QImage FlattenedOnBackdrop(const QImage& picture, const Backdrop& backdrop,
                           int square = kCheckSquare);
