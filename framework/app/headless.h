// The headless one-shot mode:
// PROGRAM -snapshot OUT.png [-size WxH] [-zoom N] [-scroll X,Y] [-move X,Y] [FILE]
// No window is shown and no display is needed: the program starts as usual, its view gets a
// client area of W x H (800 x 600 by default), the zoom N or fit (a view that zooms) and the
// visible area's top-left at view point (X, Y), and one full paint, then optionally one mouse move
// and the repaint it causes; the client area is saved to OUT.png, in device pixels. A name ending
// in .pdf gets what printing the view would print, through the same print command as the menu's.
#pragma once

#include <string>
#include <vector>

#include "framework/window/headless_flag.h"

struct SnapshotOptions {
    bool enabled = false;
    std::string output;
    int width = 800;
    int height = 600;
    double zoom = 1;
    bool fit = false;  // -zoom fit: the view fitted to its client area
    bool scroll = false;
    int scroll_x = 0;
    int scroll_y = 0;
    bool move = false;
    int move_x = 0;
    int move_y = 0;
};

// Takes the snapshot switches out of args (the program's arguments without its name). Returns
// false with a message in *error when they are malformed.
bool ExtractSnapshotOptions(std::vector<std::string>& args, SnapshotOptions* options,
                            std::string* error);

class CView;
// Paints view at the requested size, moves the mouse if asked, and saves the client area (or
// prints the view into the PDF file). Returns the process exit code: 0, 3 when the file cannot
// be written (a PNG is written whole or not at all), 4 when an exception stopped a paint or a
// pass ended without its result (fw::NotePassEnded; said in one line on standard error; a PNG is
// saved all the same, a print job that stopped or whose page ended without its result writes no
// PDF).
int RunSnapshot(CView* view, const SnapshotOptions& options);
