// Reads an open file forward from an offset, in large pieces, never going back: a structure scan
// through it costs what the file's bytes cost once, however many small elements they hold.
#pragma once

#include <cstddef>
#include <cstdint>

class ForwardReader {
public:
    // Reads fd (not moving any stream on it) from `start` up to `length`, the file's length.
    ForwardReader(int fd, std::uint64_t start, std::uint64_t length);
    ForwardReader(const ForwardReader&) = delete;
    ForwardReader& operator=(const ForwardReader&) = delete;

    // The next byte; false at the end.
    bool Byte(unsigned char* byte);
    // The next `count` bytes; false when the file ends first.
    bool Bytes(unsigned char* into, std::size_t count);
    // Passes over the bytes before the next one of the given value, adding their count to
    // *passed; false when the file ends first (then the reader stands at its end).
    bool PassUntil(unsigned char value, std::uint64_t* passed);
    // Passes over `count` bytes without reading what lies beyond the piece at hand; false when
    // the file ends first (then the reader stands at its end).
    bool Skip(std::uint64_t count);
    // The bytes still to come before the end.
    std::uint64_t Left() const { return length_ - Offset(); }
    std::uint64_t Offset() const { return piece_at_ + used_; }

private:
    bool Fill();

    int fd_;
    std::uint64_t length_;
    std::uint64_t piece_at_;  // the file offset of piece_[0]
    std::size_t used_ = 0;
    std::size_t held_ = 0;
    unsigned char piece_[64 * 1024];
};
