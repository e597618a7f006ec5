// Finds the disc in the compositor's input picture: the bounding square of every pixel that is
// not the yellow key colour (bytes 00 FF FF in file order: blue, green, red).
#pragma once

// `rows` holds `height` pointers, entry 0 the top row as displayed, each to `width` packed pixel
// triples. On success stores the square's left column, top row and half its side, and returns
// true. Otherwise shows one message box naming the first failed check ("can't find top", "height
// value is not an even number", "width value is not an even number", "width is not equal to
// height"), leaves the outputs unwritten and returns false. Allocates nothing.
bool FindCircle(int* left, int* top, int* radius, int width, int height, unsigned char** rows);

// FindCircle's checks without its message box: on success as FindCircle; otherwise the message
// that FindCircle shows, for the caller to show, with the outputs unwritten. Null on success.
const char* LocateDisc(int* left, int* top, int* radius, int width, int height,
                       unsigned char** rows);
