#include "picture/scan/forward_reader.h"

#include <algorithm>
#include <cstring>

#include "picture/core/regular_file.h"

ForwardReader::ForwardReader(int fd, std::uint64_t start, std::uint64_t length)
    : fd_(fd), length_(length), piece_at_(std::min(start, length)) {}

bool ForwardReader::Fill() {
    piece_at_ += held_;
    used_ = 0;
    held_ = 0;
    if (piece_at_ >= length_)
        return false;
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof piece_, Left()));
    held_ = ReadFileAt(fd_, piece_at_, piece_, wanted);
    if (held_ < wanted)
        length_ = piece_at_ + held_;  // the file shrank or cannot be read further: it ends here
    return held_ > 0;
}

bool ForwardReader::Byte(unsigned char* byte) {
    if (used_ == held_ && !Fill())
        return false;
    *byte = piece_[used_++];
    return true;
}

bool ForwardReader::PassUntil(unsigned char value, std::uint64_t* passed) {
    for (;;) {
        if (used_ == held_ && !Fill())
            return false;
        const void* found = std::memchr(piece_ + used_, value, held_ - used_);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - piece_)
                  : held_;
        *passed += end - used_;
        used_ = end;
        if (found)
            return true;
    }
}

bool ForwardReader::Bytes(unsigned char* into, std::size_t count) {
    while (count > 0) {
        if (used_ == held_ && !Fill())
            return false;
        const std::size_t n = std::min(count, held_ - used_);
        std::memcpy(into, piece_ + used_, n);
        used_ += n;
        into += n;
        count -= n;
    }
    return true;
}

bool ForwardReader::Skip(std::uint64_t count) {
    if (count <= held_ - used_) {
        used_ += static_cast<std::size_t>(count);
        return true;
    }
    const std::uint64_t to = Offset() + count;
    const bool inside = count <= Left();
    piece_at_ = inside ? to : length_;
    used_ = 0;
    held_ = 0;
    return inside;
}
