// Save As for pictures: the picture a view shows written under another name, in the format that
// the name's extension asks for, through Qt's image writers.
#pragma once

#include <string>

#include "framework/window/backdrop.h"

// What a view shows, for Save As: the picture in the file at path, of an animated picture the
// frame shown, and what shows through its transparent parts.
struct SaveSource {
    std::string path;
    int frame = 0;
    Backdrop backdrop{Backdrop::kWhite};
};

// Writes the picture of source to the file `target`, in the format that target's extension names
// (".png", ".jpg", ".bmp" and whatever else a writer takes, in any case), as the view shows it:
// upright (turned as its orientation tag says), the frame shown, read as the view reads it (the
// programs' packed 24-bit BMP layout by its header, every other file by Qt's readers after the
// checks of its structure). When the target's format is the file's own and the file holds the
// picture upright, the file's bytes are written as they are. Transparency is kept where the format
// keeps it and mixed over the source's backdrop where it does not. quality (0 to 100) goes to the
// writer of a lossy format; -1 leaves the writer's own.
//
// Refused, with nothing written: a picture whose data ends before its last row (the view shows
// the missing rows in its background colour, which are not the picture's), a target that is not a
// regular file or a link to one (a folder, a FIFO, a device, a socket, a link that loops or leads
// nowhere). A link to a regular file writes the file it leads to. The file appears whole or not
// at all. True when written; otherwise false with the reason in *problem, naming the system's
// reason (strerror) for a failed write, whatever the format.
bool SavePictureAs(const SaveSource& source, const char* target, int quality, std::string* problem);

// Whether Save As can write a picture under the name `target`: its extension names a format that
// a writer takes, and what is there (if anything) is a regular file or a link to one. False with
// the reason in *problem.
bool SaveTargetUsable(const char* target, std::string* problem);

// Why the name `target` cannot take a picture: it is there and not a regular file or a link to
// one (text naming what it is, translated). Empty when it can, also when nothing is there.
std::string SaveTargetKind(const char* target);
