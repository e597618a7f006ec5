#include "framework/core/message_box.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Empty while the default sink is active.
MessageBoxSink& InstalledSink() {
    static MessageBoxSink sink;
    return sink;
}

int WriteToStandardError(const char* text) {
    std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n')
        --length;
    std::fprintf(stderr, "message box: %.*s\n", static_cast<int>(length), text);
    return IDOK;
}

}  // namespace

int AfxMessageBox(const char* text, unsigned /*type*/, unsigned /*help_id*/) {
    if (!text)
        text = "";
    // Call a copy: a sink may replace the installed one while its box is open.
    const MessageBoxSink sink = InstalledSink();
    return sink ? sink(text) : WriteToStandardError(text);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    return std::exchange(InstalledSink(), std::move(sink));
}
