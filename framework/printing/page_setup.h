// Page setup: Qt's page setup dialog for the printer, with the choice of what a page does with
// pictures larger than it.
#pragma once

#include "framework/window/page_fit.h"

class QPrinter;

namespace fw {

// Shows the dialog over the main window; when the user accepts, the printer takes the page
// settings and *fit the choice.
void PageSetup(QPrinter* printer, PageFit* fit);

}  // namespace fw
