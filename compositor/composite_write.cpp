/*
 * Passes rows from the calling thread to a write running beside it: Ready raises a count under the
 * mutex, and RowsReady sleeps until that count passes what is already written. The results are
 * stored without the lock, so Finish reads them only after Wait.
 */
#include "compositor/composite_write.h"

#include <utility>

#include "compositor/composite_file.h"

CompositeWrite::CompositeWrite(const char* path, const unsigned char* pixels, int width, int height,
                               bool padded)
    : path_(path), pixels_(pixels), width_(width), height_(height), padded_(padded) {
    job_.emplace([this] { Write(); });
}

CompositeWrite::~CompositeWrite() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Once all rows were announced the flag stays false, and the write runs to its end instead
        // of being cancelled.
        abandoned_ = ready_ < height_;
    }
    more_.notify_all();
    job_.reset();
}

void CompositeWrite::Ready(int rows) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ready_ = rows;
    }
    more_.notify_all();
}

int CompositeWrite::RowsReady(int done) {
    std::unique_lock<std::mutex> lock(mutex_);
    more_.wait(lock, [&] { return ready_ > done || abandoned_; });
    return abandoned_ ? -1 : ready_;
}

void CompositeWrite::Write() {
    try {
        written_ = ReplaceWithPictureRows(
            path_, pixels_, width_, height_, padded_, [this](int done) { return RowsReady(done); },
            &error_);
    } catch (...) {
        thrown_ = std::current_exception();
    }
}

// Leaves abandoned_ alone, so a call before the last Ready can wait forever.
bool CompositeWrite::Finish(int* error) {
    job_->Wait();
    if (thrown_)
        std::rethrow_exception(std::exchange(thrown_, nullptr));
    *error = error_;
    return written_;
}
