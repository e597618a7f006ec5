// The texts shown to the user are written in Simplified Chinese, the source language. Each is
// marked where it is defined with QT_TRANSLATE_NOOP("Interface", "…"), which gives the text
// unchanged and lets Qt's lupdate collect it, and is translated where it reaches the screen.
// Plain code with no Qt headers marks its texts the same way and translates a format through
// fw::Translated before it fills it in.
#pragma once

#include <string>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The one translation context of every marked text.
inline constexpr const char kInterfaceContext[] = "Interface";

// Returns the translation of a marked source text (UTF-8), or the text itself.
using TextTranslator = std::string (*)(const char* text);

namespace fw {

// Installs the translator (nullptr: none, every text is shown as written).
void SetTextTranslator(TextTranslator translator);
// The text in the user's language; unchanged while no translator is installed or the text is not
// a marked source text (a text translated already, a file name).
std::string Translated(const char* text);
// Fills in the translation of a marked printf format (a sentence whose names and numbers are its
// conversions, so that a translator sees it whole and may put them in another order).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace fw
