#include "compositor/picture_reading.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "compositor/pass_heap.h"
#include "framework/core/interface_text.h"
#include "framework/pass/pass_failure.h"
#include "shell/picture_hint.h"

namespace {

// The key colour as 0xRRGGBB: a transparent pixel counts as background.
constexpr std::uint32_t kKeyColour = 0xFFFF00;

PassEnd Unshown(const char* path, const std::string& problem) {
    return PassEnd::PaintStops(
        PictureHintText(path, problem),
        fw::FormatText(QT_TRANSLATE_NOOP("Interface", "打开的文件无法合成：%s。"),
                       problem.c_str()));
}

}  // namespace

std::optional<PassEnd> ReadOtherPicture(OpenedPicture& opened, const char* path,
                                        const Background& background, unsigned char** picture) {
    if (opened.way() == OpenedPicture::kUnreadable)
        return Unshown(path, opened.Problem());
    const int width = opened.width();
    const int height = opened.height();
    if (!WindowInside(background, width, height)) {
        const std::string text = TooLargeText(background, width, height);
        return PassEnd::BoxFirst(text, text);
    }
    // The window inside the background bounds the size.
    const std::uint64_t bytes = PixelBytes(width, height);
    auto* packed = static_cast<unsigned char*>(PassAllocate(bytes));
    if (!packed)
        return PassEnd::StatusOrBox(
            fw::MemoryFailureReason(QT_TRANSLATE_NOOP("Interface", "图片"), bytes),
            "cannot malloc memory for bmp data.");
    PictureRequest request;
    request.packed = packed;
    request.matte = kKeyColour;
    request.traced = true;
    PictureRead read;
    {
        // The decoder's own blocks are mapped outside the pass heap and given back at once.
        const OutsidePassHeap outside;
        read = opened.Read(request);
    }
    if (!read) {
        ReleasePassBlock(packed);
        return Unshown(path, read.problem);
    }
    *picture = packed;
    return std::nullopt;
}

std::optional<PassEnd> IncompleteEnd(const OpenedPicture& opened, const char* path) {
    const std::string incomplete = opened.Incomplete();
    if (incomplete.empty())
        return std::nullopt;
    return Unshown(path, incomplete);
}
