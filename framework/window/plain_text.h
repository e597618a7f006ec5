// Texts that Qt widgets would read as markup where they hold names from outside the program (file
// and folder names): each function gives the text that those widgets show as the text itself.
// Message boxes and labels are set to plain text instead.
#pragma once

#include <QString>

// A window title, in which "[*]" is the place of the modified mark.
QString PlainWindowTitle(const QString& text);

// A menu item's text, in which "&" marks the mnemonic and a tab starts the shortcut column: a tab
// shows as a space.
QString PlainMenuText(const QString& text);

// A tooltip, which Qt shows as rich text when it looks like markup.
QString PlainToolTip(const QString& text);
