// The shell is written once and compiled into each program with its names substituted. The build
// defines PROGRAM_NAME ("pixpeek"), PROGRAM_CLASS (Pixpeek), PROGRAM_SHORT ("Pixpee"),
// PROGRAM_VIEW_HEADER, PROGRAM_CLASSES_HEADER and PATH_BUFFER_SIZE, and SHOW_PATH_ON_OPEN for the
// program whose document shows the opened path before it stores it.
#pragma once

// The program's own classes under their names (compositor/discblend_classes.h,
// inspector/pixpeek_classes.h), and CProgramApp, CProgramDoc and CProgramView, the names the
// shell's code gives them.
#include PROGRAM_CLASSES_HEADER

#define SHELL_STR(x) #x
#define SHELL_XSTR(x) SHELL_STR(x)

#define PROGRAM_CLASS_NAME SHELL_XSTR(PROGRAM_CLASS)

// Expands the class-name macros of PROGRAM_CLASSES_HEADER before the framework's macros stringize
// them.
#define SHELL_IMPLEMENT_DYNCREATE(class_name, base_name) IMPLEMENT_DYNCREATE(class_name, base_name)

// PROGRAM_ZOOMS is 1 for the program whose view zooms: its View menu has the zoom items.
#ifndef PROGRAM_ZOOMS
#define PROGRAM_ZOOMS 0
#endif

// The text of this program out of a text written out for each program, so that the translation
// tools, which do not expand PROGRAM_NAME, see every text whole.
#define PROGRAM_TEXT(discblend_text, pixpeek_text) \
    (__builtin_strcmp(PROGRAM_NAME, "discblend") == 0 ? (discblend_text) : (pixpeek_text))

#ifndef SHOW_PATH_ON_OPEN
#define SHOW_PATH_ON_OPEN 0
#endif
