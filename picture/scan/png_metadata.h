// The chunks of a PNG that its reader takes into memory whole (text, colour profile, suggested
// palettes, EXIF), bounded in count and in the bytes they hold once inflated.
#pragma once

#include <cstdint>
#include <string>

#include "picture/scan/forward_reader.h"

// More such chunks than any honest file has; the reader keeps a list of them that it grows as
// they come.
constexpr int kMostPngMetadataChunks = 1000;
// The most bytes all of them may hold, stored or inflated: far more than any photograph's text
// and profile, and what the reader copies of it (two or three times over) stays small.
constexpr std::uint64_t kMostPngMetadataBytes = 4u << 20;

// Whether the four letters at type name such a chunk.
bool IsPngMetadata(const unsigned char* type);

// Counts the metadata chunks of one file as the scan passes them.
class PngMetadata {
public:
    // Reads the `size` bytes of data of a chunk of `type` (one that IsPngMetadata) from reader,
    // inflating what it holds compressed into scratch space, never further than the bound. False
    // when the file ends inside it (*refusal empty), or when it goes beyond either bound
    // (*refusal says so).
    bool Pass(ForwardReader& reader, const unsigned char* type, std::uint32_t size,
              std::string* refusal);

private:
    int chunks_ = 0;
    std::uint64_t bytes_ = 0;
};
