// The pictures of a folder in the order of their names, for stepping from one to the next.
#pragma once

#include <string>

// The file `step` pictures on from `path` (negative: back) among the regular files of its folder
// in the byte order of their names, counting only those that a reader takes (a BMP of the
// programs' own layout or anything Qt's image readers recognise); empty when there is none that
// far, or the folder cannot be read. No wrap-around at either end.
std::string NeighbourPicture(const std::string& path, int step);
