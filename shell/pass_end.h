// How a paint pass of the opened picture ended, as a value, and the one place that tells the user:
// in a window the status bar's idle text names the file and the reason, in the headless run one
// line on standard error does and the run exits 4.
#pragma once

#include <string>
#include <utility>

class CDC;

struct PassEnd {
    enum Cause {
        kShown,       // the picture is shown whole
        kIncomplete,  // its pixel data ended early: shown as far as it goes
        kNotShown,    // nothing reads or decodes it, or it is too large for the view
    };
    Cause cause = kShown;
    std::string reason;  // why, in the user's language; empty when shown

    static PassEnd Shown() { return {}; }
    static PassEnd Incomplete(std::string reason) { return {kIncomplete, std::move(reason)}; }
    static PassEnd NotShown(std::string reason) { return {kNotShown, std::move(reason)}; }
    bool WithResult() const { return cause == kShown; }
};

// Tells how the pass of the picture at path ended. Shown: the status bar's standard idle text.
// Otherwise "PATH：REASON。" as its idle text, the headless run's line, and dc's paint ends
// without its result (a window is not painted again until invalidated, a page is not sent).
void ReportPassEnd(const char* path, const PassEnd& end, CDC* dc);
