// What a desktop user sees of an opened picture that cannot be shown: the status bar's idle text
// names the file and the reason; a headless run says it on standard error and exits 4.
#pragma once

#include <string>

#include "framework/core/exception.h"

// Shows "PATH：REASON。" ("PATH: REASON." in English) as the status bar's idle text; a null reason
// restores the standard one.
void ShowPictureHint(const char* path, const char* reason);

// A paint pass that could show nothing of the opened picture ends with this exception, which the
// framework's guard ends quietly in a window and the headless run reports.
class CPictureNotShown : public CException {
public:
    explicit CPictureNotShown(std::string text) : text_(std::move(text)) {}
    std::string GetErrorMessage() const override { return text_; }

private:
    std::string text_;
};

// The hint's text for path and reason.
std::string PictureHintText(const char* path, const std::string& reason);
