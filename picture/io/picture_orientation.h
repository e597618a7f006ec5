// A picture's orientation as its metadata gives it (the EXIF orientation tag) and Qt's readers
// report it: the number of the tag, and the size of the picture once it is turned upright.
#pragma once

#include <QImageIOHandler>
#include <QSize>

// The EXIF orientation (1 to 8) that a reader's transformation stands for; 1 for none.
int ExifOrientation(QImageIOHandler::Transformations transformation);

// The size of a picture stored at `stored` once transformation has turned it upright: sides
// swapped by a quarter turn.
QSize UprightSize(QSize stored, QImageIOHandler::Transformations transformation);
