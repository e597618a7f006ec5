#include "picture/io/decoder_warnings.h"

#include <QString>
#include <QtGlobal>
#include <cstring>
#include <mutex>

namespace {

thread_local std::string* t_first = nullptr;
QtMessageHandler g_previous = nullptr;

// libjpeg's warnings that the picture's data is wrong or ends early; its others (an unknown JFIF
// revision, a thumbnail of the wrong size, a bad ICC segment) say nothing of the pixels.
bool SaysCorrupt(const QString& message) {
    return (message.contains(QLatin1String("Corrupt JPEG data")) &&
            !message.contains(QLatin1String("ICC"))) ||
           message.contains(QLatin1String("Premature end of JPEG file")) ||
           message.contains(QLatin1String("Inconsistent progression sequence")) ||
           message.contains(QLatin1String("Invalid SOS parameters"));
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (t_first && context.category && std::strcmp(context.category, "qt.gui.imageio.jpeg") == 0) {
        if (t_first->empty() && SaysCorrupt(message))
            *t_first = message.toStdString();
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

}  // namespace

DecoderWarnings::DecoderWarnings(std::string* first) : outer_(t_first) {
    static std::once_flag installed;
    std::call_once(installed, [] { g_previous = qInstallMessageHandler(Handle); });
    t_first = first;
}

DecoderWarnings::~DecoderWarnings() {
    t_first = outer_;
}
