// Every mouse move reruns the compositing pass, and with it any failure message it shows. While
// a FailureBoxes lives (one pass), a message that the previous pass showed or held back for the
// same cause is held back: each failure is shown once while it repeats on the same files. The
// cause is the opened picture's path with the identity, size and modification time of it and of
// the background, so that opening another file, or a change of either file, shows it again.
// The trace is not affected. Plain C and POSIX; no user-interface library.
#pragma once

#include <set>
#include <string>

#include "framework/core/message_box.h"

class FailureBoxes {
public:
    FailureBoxes(const char* picture_path, const char* background_path);
    ~FailureBoxes();
    FailureBoxes(const FailureBoxes&) = delete;
    FailureBoxes& operator=(const FailureBoxes&) = delete;

private:
    bool Show(const char* text);

    std::string cause_;
    std::set<std::string> held_back_;  // what the previous pass asked for, when its cause was ours
    std::set<std::string> asked_;      // what this pass asks for
    MessageBoxFilter previous_;
};
