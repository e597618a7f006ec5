#include "compositor/pass/background_read.h"

#include <algorithm>

#include "compositor/pass/pass_ends.h"
#include "framework/window/dc.h"

PixelRect ShownPart(const CDC& dc, const BackgroundLayout& layout) {
    CRect clip;
    dc.GetClipBox(&clip);
    const int left = std::max(0, static_cast<int>(clip.left));
    const int top = std::max(0, static_cast<int>(clip.top));
    const int right = std::min(layout.width, static_cast<int>(clip.right));
    const int bottom = std::min(layout.height, static_cast<int>(clip.bottom));
    if (right <= left || bottom <= top)
        return PixelRect();
    return PixelRect{left, top, right - left, bottom - top};
}

PassStep ReadBackgroundPart(PassState& pass, const PixelRect& rect, Block<unsigned char>* part) {
    const std::uint64_t bytes = PixelBytes(rect.width, rect.height);
    *part = ObtainBackgroundPart(bytes);
    if (!*part)
        return OutOfMemoryEnd(kBackgroundFile, bytes);
    if (!ReadBackgroundRect(*pass.background_file, pass.last->layout, rect, part->get())) {
        // The file shrank since its header was read.
        part->reset();
        return ShortBackgroundEnd();
    }
    return std::nullopt;
}
