// The stages of the compositing pass, in the order it runs them. Each takes what the stages before
// it left in the pass's state and adds its own; one that ends the pass gives why, which the pass
// reports at its top, and the stages after it do not run.
#pragma once

#include <optional>

#include "compositor/pass/pass_state.h"
#include "framework/pass/pass_end.h"

using PassStep = std::optional<PassEnd>;

// "vorla.bmp" opened and judged, the paint chosen (screen or page), and the part of the
// background that the pictures' DC shows read and painted.
PassStep PaintBackground(PassState& pass);
// The opened picture read twice, whole into its file image and again through a stream whose
// header the header reader traces, the two compared.
PassStep ReadPicture(PassState& pass);
// The picture painted, then the pass ends when its data ended early; a box says when the two
// reads differed.
PassStep PaintPicture(PassState& pass);
// The row tables of the picture, the background window and the composite.
PassStep BuildRows(PassState& pass);
// The disc found and the readout formatted; its alpha plane and coverage mask obtained.
PassStep FindDisc(PassState& pass);
// The composite blended over the window and written to "mid.bmp" as it is blended, then painted.
PassStep BlendAndWrite(PassState& pass);
// The readout drawn through the paint's DC.
PassStep DrawReadout(PassState& pass);
