/*
 * Builds the sentence that names a file and its problem, and sets or clears it as the status bar's
 * idle message.
 */
#include "shell/picture_hint.h"

#include "framework/docview/status_bar.h"

std::string PictureHintText(const char* path, const std::string& reason) {
    return std::string(path) + "：" + reason + "。";
}

void ShowPictureHint(const char* path, const char* reason) {
    AfxSetIdleMessage(reason ? PictureHintText(path, reason).c_str() : nullptr);
}
