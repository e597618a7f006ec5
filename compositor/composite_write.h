// Writing the composite's file while the caller goes on: ReplaceWithPicture (composite_file.h) runs
// beside the calling thread (JobBeside, framework/row_bands.h), so that a pass paints while the
// kernel copies the bytes out. The write makes no user-interface call; its only output is the
// header's trace lines on standard output, so the caller prints nothing until Finish.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>

#include "framework/row_bands.h"

class CompositeWrite {
public:
    // Starts replacing the file at path with the picture; the pixels must stay as they are until
    // the write is finished.
    CompositeWrite(const char* path, const unsigned char* pixels, int width, int height,
                   std::uint64_t bytes, bool padded);
    // Waits for the write.
    ~CompositeWrite() = default;
    CompositeWrite(const CompositeWrite&) = delete;
    CompositeWrite& operator=(const CompositeWrite&) = delete;

    // Waits for the write and gives ReplaceWithPicture's result, with the errno value in *error
    // on failure; an exception that the write threw is thrown here.
    bool Finish(int* error);

private:
    void Write();

    const char* path_;
    const unsigned char* pixels_;
    int width_, height_;
    std::uint64_t bytes_;
    bool padded_;
    bool written_ = false;
    int error_ = 0;
    std::exception_ptr thrown_;
    std::optional<JobBeside> job_;  // last: waited for before the fields above go
};
