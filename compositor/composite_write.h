// Writing the composite's file while the caller goes on: ReplaceWithPictureRows (composite_file.h)
// runs beside the calling thread (JobBeside, framework/row_bands.h), taking the composite's rows
// as the caller makes them ready, so that a pass blends and paints while the kernel copies the
// bytes out. The write makes no user-interface call; its only output is the header's trace lines
// on standard output, so the caller prints nothing until Finish.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>

#include "framework/pass/row_bands.h"

class CompositeWrite {
public:
    // Starts replacing the file at path with the picture's packed rows, stored bottom row first,
    // as Ready makes them ready; the rows must stay as they are until the write is finished.
    CompositeWrite(const char* path, const unsigned char* pixels, int width, int height,
                   bool padded);
    // Waits for the write; one that did not get all its rows writes nothing and fails.
    ~CompositeWrite();
    CompositeWrite(const CompositeWrite&) = delete;
    CompositeWrite& operator=(const CompositeWrite&) = delete;

    // The first `rows` stored rows are ready (counted from the bottom row, never fewer than said
    // before).
    void Ready(int rows);

    // Once all rows are ready: waits for the write and gives ReplaceWithPictureRows' result,
    // with the errno value in *error on failure; an exception that the write threw is thrown here.
    bool Finish(int* error);

private:
    void Write();
    // Waits until more than `done` rows are ready: their count, or -1 when no more will come.
    int RowsReady(int done);

    const char* path_;
    const unsigned char* pixels_;
    int width_, height_;
    bool padded_;
    std::mutex mutex_;
    std::condition_variable more_;
    int ready_ = 0;
    bool abandoned_ = false;
    bool written_ = false;
    int error_ = 0;
    std::exception_ptr thrown_;
    std::optional<JobBeside> job_;  // last: waited for before the fields above go
};
