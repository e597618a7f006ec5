// The readout strip at the top right of a view: each text line starts `width` logical pixels left
// of the client area's right edge, or further left when the text is wider, so that it ends at that
// edge whole. A mouse move repaints the strip from the leftmost start of its lines.
#pragma once

#include <initializer_list>

// The width of text in logical pixels as a window's DC draws it with its system font.
int ScreenTextWidth(const char* text);

// Where a readout line of text starts in a client area whose right edge is at right.
inline int ReadoutLeft(int right, int width, const char* text) {
    const int needed = ScreenTextWidth(text);
    return right - (needed > width ? needed : width);
}

// The leftmost start of the lines.
inline int ReadoutStripLeft(int right, int width, std::initializer_list<const char*> lines) {
    int left = right - width;
    for (const char* line : lines) {
        const int start = ReadoutLeft(right, width, line);
        left = start < left ? start : left;
    }
    return left;
}
