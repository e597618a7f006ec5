#include "shell/picture_hint.h"

#include "framework/core/interface_text.h"
#include "framework/docview/status_bar.h"

std::string PictureHintText(const char* path, const std::string& reason) {
    // The separator and the full stop are the language's own: "PATH: REASON." in English.
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "%s：%s。"), path, reason.c_str());
}

void ShowPictureHint(const char* path, const char* reason) {
    fw::SetIdleMessage(reason ? PictureHintText(path, reason).c_str() : nullptr);
}
