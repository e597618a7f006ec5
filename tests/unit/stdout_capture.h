// Captures what the code under test writes to standard output (the trace). GoogleTest's own
// report, failures included, still reaches the standard output the run started with while a
// capture holds it: the first capture wraps GoogleTest's printer so that it writes there.
#pragma once

#include <cstdio>
#include <string>

class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Everything written since construction (or the last call), and starts afresh.
    std::string Take();

private:
    std::FILE* file_;
    int saved_fd_;
    long taken_ = 0;  // bytes already returned by Take()
};
