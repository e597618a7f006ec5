// The backdrop that pixpeek shows behind transparent pictures (View menu), kept in the program's
// settings: the checkerboard until another is chosen. A headless run neither reads nor writes
// the settings, and shows the checkerboard.
#pragma once

#include "framework/window/backdrop.h"

// The backdrop chosen last.
Backdrop ReadBackdropChoice();
// Keeps backdrop as the one chosen last.
void KeepBackdropChoice(const Backdrop& backdrop);
