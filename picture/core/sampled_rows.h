// The sampled triples of the rows that a zoomed-out placing read, kept for the next placing of the
// same file while it is unchanged: a view zoomed out by n reads each shown row as one span of n
// times the pixels it shows, and repaints the same rows (the readout strip) on every mouse move.
// Only a file whose stamp is settled is kept (see file_stamp.h), so that a change after the
// reads is bound to give another stamp. Plain C++ and POSIX; no user-interface library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/files/file_stamp.h"

// Where the triples lie and which of them a placing shows: from byte `start` of the file, on a
// grid of width x height, every step-th column of every step-th row.
struct SampledLayout {
    std::uint64_t start = 0;
    int width = 0;
    int height = 0;
    int step = 1;
};

class SampledRows {
public:
    // Starts a placing of the file stamped `now` (taken before any read of it) laid out so: what
    // is kept stays when it came from this layout of the same file, unchanged since; otherwise it
    // is dropped. Keep stores nothing when the file's stamp could hide a change.
    void Begin(const FileStamp& now, const SampledLayout& layout);
    // The kept triples of row y for the sampled columns from `left` (a multiple of the step) to
    // `right` - 1, or null when some of them are not kept.
    const unsigned char* Find(int y, int left, int right) const;
    // Keeps count sampled triples of row y, the first of column left, in place of what row y held.
    void Keep(int y, int left, const unsigned char* bgr, int count);
    // Drops everything: the next placing reads the file.
    void Clear();

private:
    struct Row {
        int left = 0;
        std::vector<unsigned char> bgr;  // the triples of columns left, left + step, ...
    };
    // Kept bytes beyond this drop what was kept before.
    static constexpr std::size_t kLimit = std::size_t{32} << 20;

    FileStamp stamp_;
    SampledLayout layout_;
    bool keeping_ = false;  // Begin found the stamp settled
    std::unordered_map<int, Row> rows_;
    std::size_t bytes_ = 0;
};
