/*
 * Redirects standard output's descriptor to a temporary file, hands out what arrived since the
 * last take, and puts the old descriptor back on destruction.
 */
#include "tests/unit/stdout_capture.h"

#include <unistd.h>

#include <stdexcept>

StdoutCapture::StdoutCapture() : file_(std::tmpfile()), saved_fd_(-1) {
    if (!file_)
        throw std::runtime_error("tmpfile failed");
    // Text buffered earlier must leave through the old descriptor, or it would land in the
    // capture.
    std::fflush(stdout);
    saved_fd_ = dup(fileno(stdout));
    dup2(fileno(file_), fileno(stdout));
}

StdoutCapture::~StdoutCapture() {
    std::fflush(stdout);
    dup2(saved_fd_, fileno(stdout));
    close(saved_fd_);
    std::fclose(file_);
}

std::string StdoutCapture::Take() {
    std::fflush(stdout);
    const off_t end = lseek(fileno(file_), 0, SEEK_END);
    std::string text(static_cast<size_t>(end - taken_), '\0');
    if (!text.empty() && pread(fileno(file_), text.data(), text.size(), taken_) < 0) {
        throw std::runtime_error("reading the captured output failed");
    }
    taken_ = end;
    return text;
}
