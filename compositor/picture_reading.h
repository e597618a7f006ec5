// The compositor's reading of an opened picture that it does not read packed: standard padded
// rows, or a picture that Qt's readers decode, with transparent pixels taken as the key colour.
#pragma once

#include <optional>

#include "compositor/picture_checks.h"
#include "framework/pass/pass_end.h"
#include "picture/io/opened_picture.h"

// Reads the picture into a block of the pass heap (width x height packed triples, bottom row
// first, partial transparency mixed over the key colour), given in *packed, once its size is
// checked against the background, and traces how it was read. Gives why it cannot instead: the
// size of a picture too large, or memory that ran out; a file that no way reads stops the paint
// with its reason in the status bar and in a message box (a headless run shows no box).
std::optional<PassEnd> ReadOtherPicture(OpenedPicture& opened, const char* path,
                                        const Background& background, unsigned char** packed);

// The end of the pass once the picture is painted when its pixel data ended early, so that no
// composite is made from rows it does not have: the status bar says how many rows came, a message
// box says so in a window, and a headless run ends with exit code 4 and one line naming it.
std::optional<PassEnd> IncompleteEnd(const OpenedPicture& opened, const char* path);
