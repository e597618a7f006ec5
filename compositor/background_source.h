// How the pass reads its background, by the rules the opened picture follows: a 24-bit BMP whose
// header passes the reader's checks is read from its file in packed rows, or in padded rows when
// the file is exactly as long as they need, only as far as the pass paints and blends; any other
// picture that Qt's readers take is decoded whole (transparency over white), once, and kept while
// its file stays unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "compositor/background_parts.h"
#include "framework/files/file_stamp.h"
#include "picture/io/picture_cache.h"

class CFile;

// The largest background that is decoded: 8192 x 8192 pixels (192 MiB kept).
constexpr std::int64_t kMostDecodedBackgroundPixels = kMostKeptPixels;

struct BackgroundOpening {
    enum Outcome {
        kReady,     // *layout says where the pixels are
        kShort,     // a header that passes, but the file does not hold its pixels
        kRefused,   // `reason` says why
        kNoMemory,  // `bytes` for the decoded pixels could not be had
    };
    Outcome outcome = kRefused;
    std::string reason;
    std::uint64_t bytes = 0;
};

// Judges the background `name`, open as `file` with the stamp `stamp` (stamped: it could be
// taken), and sets *layout to read its pixels. A background to decode is taken from *cache when
// that holds it decoded from the unchanged file, else decoded into packed rows of a large block
// (AllocateLarge) and kept there. The layout points into the kept picture: the caller holds
// cache->Kept() as long as it uses the layout.
BackgroundOpening OpenBackground(CFile& file, const char* name, const FileStamp& stamp,
                                 bool stamped, PictureCache* cache, BackgroundLayout* layout);
