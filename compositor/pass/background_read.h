// Reading parts of the pass's background: the part that a DC shows, and the window under the
// composite when the shown part does not hold it.
#pragma once

#include "compositor/pass/pass_stages.h"

class CDC;

// The part of the background that the DC shows: its clip box inside the background.
PixelRect ShownPart(const CDC& dc, const BackgroundLayout& layout);

// The background's pixels inside rect, in a block of their own in *part; the end of the pass when
// memory or the file fails (it shrank since its header was read).
PassStep ReadBackgroundPart(PassState& pass, const PixelRect& rect, Block<unsigned char>* part);
