// What a desktop user sees of an opened picture that cannot be shown: the status bar's idle text
// names the file and the reason; a headless run says it on standard error and exits 4.
#pragma once

#include <string>

// Shows "PATH：REASON。" ("PATH: REASON." in English) as the status bar's idle text; a null reason
// restores the standard one.
void ShowPictureHint(const char* path, const char* reason);

// The hint's text for path and reason.
std::string PictureHintText(const char* path, const std::string& reason);
