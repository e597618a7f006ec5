// What the windows here need of the application above them, declared here and defined by the
// application (framework/app/app.cpp): the main frame's widget, the parent of dialogs and message
// boxes, and the program's name, the title of its message boxes.
#pragma once

class QWidget;

namespace fw {

// The main frame's window; null when there is none.
QWidget* GetMainWidget();

}  // namespace fw

// The program's name; empty before the application starts.
const char* AfxGetAppName();
