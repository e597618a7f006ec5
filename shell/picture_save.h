// Save As for pictures: the opened picture written under another name in the format that the
// name's extension asks for, through Qt's image writers.
#pragma once

#include <string>

// Writes the picture in the file `source` to the file `target`, in the format that target's
// extension names (".png", ".jpg", ".bmp" and whatever else a writer takes, in any case): the same
// bytes when that is the format the file already holds, otherwise the picture read (the programs'
// packed 24-bit BMP layout by its header, every other file by Qt's readers) and written by Qt's
// writer, transparency mixed over white for a format without it. The file appears whole or not
// at all. True when written; otherwise false with the reason in *problem, nothing written.
bool SavePictureAs(const char* source, const char* target, std::string* problem);
