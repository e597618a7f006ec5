// A compositing pass that ends without its composite says why, once: in a window the status bar
// names the cause in place of its idle text (beside any message box the pass showed), and in the
// headless run one line on standard error does, which makes the run exit 4.
#pragma once

#include <string>

#include "framework/core/message_box.h"

// For an end that the pass has shown its message box for already, or that shows none.
void SayPassEnded(const std::string& cause);

// For memory or a file that failed: `box_text` as the message box in a window, and the cause.
void ReportPassEnded(const char* box_text, const std::string& cause);

// The text of the last message box asked for while it lives (shown or held back), so that an end
// can name what a function that only shows a box found.
class BoxWitness {
public:
    BoxWitness();
    ~BoxWitness();
    BoxWitness(const BoxWitness&) = delete;
    BoxWitness& operator=(const BoxWitness&) = delete;

    const std::string& text() const { return text_; }

private:
    std::string text_;
    MessageBoxFilter previous_;
};
