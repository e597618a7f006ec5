#include "compositor/composite_write.h"

#include <utility>

#include "compositor/composite_file.h"

CompositeWrite::CompositeWrite(const char* path, const unsigned char* pixels, int width, int height,
                               std::uint64_t bytes, bool padded)
    : path_(path), pixels_(pixels), width_(width), height_(height), bytes_(bytes), padded_(padded) {
    job_.emplace([this] { Write(); });
}

void CompositeWrite::Write() {
    try {
        written_ = ReplaceWithPicture(path_, pixels_, width_, height_, bytes_, padded_, &error_);
    } catch (...) {
        thrown_ = std::current_exception();
    }
}

bool CompositeWrite::Finish(int* error) {
    job_->Wait();
    if (thrown_)
        std::rethrow_exception(std::exchange(thrown_, nullptr));
    *error = error_;
    return written_;
}
