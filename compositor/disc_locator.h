// Finds the disc in the compositor's input picture: the bounding square of every pixel that is
// not the yellow key colour (bytes 00 FF FF in file order: blue, green, red).
#pragma once

// `rows` holds `height` pointers, entry 0 the top row as displayed, each to `width` packed pixel
// triples. On success stores the square's left column, top row and half its side, and returns
// true. Otherwise shows one message box naming the first failed check ("can't find top", "height
// value is not an even number", "width value is not an even number", "width is not equal to
// height"), leaves the outputs unwritten and returns false. Allocates nothing.
bool FindCircle(int* left, int* top, int* radius, int width, int height, unsigned char** rows);

// FindCircle handing its message back instead of showing it: on success as above, with *message
// null; otherwise *message is the text the box above would show, for the caller to show, and the
// outputs are unwritten.
bool FindCircle(int* left, int* top, int* radius, int width, int height, unsigned char** rows,
                const char** message);
