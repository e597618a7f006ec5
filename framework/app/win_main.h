// The framework's entry point: builds the Qt application, starts the global application object
// and runs the message loop (or the headless snapshot).
#pragma once

int AfxWinMain(int argc, char** argv);
