// The programs' file dialogs: Open and Save As for pictures, one filter per kind of picture,
// opened at a size that shows their columns and reopened at the size and with the columns they
// were left with (kept in the program's settings); and the small dialog that asks for the quality
// of a lossy format, which is remembered per format.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace fw {

// The filters for pictures in these formats (Qt's format names, "png", "jpg", ...): one per kind
// of picture, "LABEL (*.ext ...)" with each of its extensions once, in the order of the kinds'
// labels. Formats that name one kind ("jpg" and "jpeg") share their filter.
QStringList PictureKindFilters(const QList<QByteArray>& formats);
// The Open dialog's filters: every picture the readers take, then each kind, then all files.
QStringList OpenPictureFilters();
// The Save As dialog's filters: each kind that a writer takes.
QStringList SavePictureFilters();
// The first extension of a filter ("PNG 图片 (*.png)" gives "png"); empty for all files.
QString FilterExtension(const QString& filter);

// The lower-case extension of path's file name: the format Save As writes.
QByteArray SaveFormatOf(const char* path);
// Whether Save As asks for the quality of the format: JPEG and WebP (whose writer is lossless at
// quality 100).
bool FormatHasQuality(const QByteArray& format);
// The quality last chosen for format, or its writer's default (-1) when none was.
int RememberedQuality(const QByteArray& format);

// Asks for a picture to open; empty when cancelled.
QString AskOpenPicture(QWidget* parent);
// Asks for the name to save a picture under, starting at suggested, with the writable formats as
// filters (the one of suggested's extension chosen, else PNG). A name without an extension gets
// the chosen filter's. Empty when cancelled.
QString AskSavePicture(QWidget* parent, const QString& suggested);
// For a format with a quality: asks for it in a small dialog that starts at the remembered one and
// remembers the answer, into *quality. True without asking for any other format (*quality -1);
// false when cancelled.
bool AskQuality(QWidget* parent, const QByteArray& format, int* quality);

}  // namespace fw
