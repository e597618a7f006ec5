// The application message box as one free function with a replaceable sink. The picture logic
// calls AfxMessageBox and links without any user-interface library; the program installs an
// interactive sink, tests install a recording one.
#pragma once

#include <functional>

constexpr unsigned MB_OK = 0;
constexpr int IDOK = 1;

// Shows `text` through the installed sink and returns the sink's answer (IDOK for the default
// sink, the only button there is). The type and help id are accepted for the callers' sake; every
// box has the one OK button.
int AfxMessageBox(const char* text, unsigned type = MB_OK, unsigned help_id = 0);

// Receives the text unchanged and returns the button that closed the box.
using MessageBoxSink = std::function<int(const char* text)>;

// Installs `sink` and returns the one it replaces (empty when that was the default). An empty
// sink restores the default, which writes one line "message box: TEXT" to standard error (TEXT
// without one trailing line break) and answers IDOK at once.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
