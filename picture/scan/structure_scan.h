// A cheap forward scan of a picture file's structure before a reader decodes it. It refuses what
// no honest file holds (a file far smaller than its claimed picture could be at its format's best
// compression, a JPEG with more scans than a progressive picture needs, a PNG whose image data
// inflates beyond its rows or goes on after them) and finds a picture whose pixel data ends early,
// with the rows that the data completes. It reads forward only and stops at the first element
// that cannot be valid, so a sparse or huge file costs what its real bytes cost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The most rows for which a scan lists the rows given; no program shows a taller picture.
constexpr std::uint64_t kMostScannedRows = 1u << 20;

struct StructureScan {
    // Why the file is refused, for the user; empty when it may be decoded.
    std::string refusal;
    // When the pixel data ends early: for each row, top row first, whether the data completes it.
    // Empty when it completes every row (or the format tells nothing of its rows).
    std::vector<bool> rows_given;
    // The picture's size as the file's own header gives it, where the scan read one (PNG, JPEG).
    int width = 0;
    int height = 0;
    // Each scan of the pixel data refines every row (a progressive JPEG).
    bool refines = false;

    bool Whole() const { return rows_given.empty(); }
    int RowsGiven() const;
};

// Scans the file open as fd, `length` bytes long, that a reader takes as `format` (a format name
// in capitals: "PNG", "JPEG", "GIF", "BMP", ...) of width x height pixels, for its frame `frame`
// (0: the first; animated formats only). Formats that it does not know pass.
StructureScan ScanStructure(int fd, std::uint64_t length, const std::string& format, int width,
                            int height, int frame = 0);
