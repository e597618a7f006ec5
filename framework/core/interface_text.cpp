#include "framework/core/interface_text.h"

#include <cstdarg>
#include <cstdio>

namespace {
TextTranslator g_translator = nullptr;
}

void fw::SetTextTranslator(TextTranslator translator) {
    g_translator = translator;
}

std::string fw::Translated(const char* text) {
    if (!text)
        return {};
    return g_translator ? g_translator(text) : std::string(text);
}

std::string fw::FormatText(const char* format, ...) {
    const std::string translated = fw::Translated(format);
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, translated.c_str(), args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), translated.c_str(), again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}
