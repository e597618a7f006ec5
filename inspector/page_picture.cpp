/*
 * Gathers runs of picture pixels into one buffer per row and draws them as a single image. Row
 * clips each run to the area fixed at construction, copies it and widens the box landed_; Paint
 * then sends just that box to the device context. Pixels inside the box that no run covered come
 * out white.
 */
#include "inspector/page_picture.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/window/dc.h"

PagePicture::PagePicture(const VisibleArea& area, int width, int height)
    : area_{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width),
            std::min(area.bottom, height)} {
    if (area_.right <= area_.left || area_.bottom <= area_.top) {
        area_ = VisibleArea{};
        return;
    }
    try {
        rows_.resize(static_cast<std::size_t>(area_.bottom - area_.top));
    } catch (const std::bad_alloc&) {
        area_ = VisibleArea{};
        whole_ = false;
    }
}

void PagePicture::Row(int x, int y, const unsigned char* bgr, int count) {
    if (y < area_.top || y >= area_.bottom)
        return;
    const int from = std::max(x, area_.left);
    // Summed as long long, since x + count could overflow an int. With an area from 10 to 50, a
    // run of 20 at x = 5 gives from 10 and to 25, so 15 triples are copied, starting at bgr + 15.
    const int to = static_cast<int>(std::min<long long>(static_cast<long long>(x) + count,
                                                        static_cast<long long>(area_.right)));
    if (from >= to)
        return;
    std::vector<unsigned char>& row = rows_[static_cast<std::size_t>(y - area_.top)];
    // A row gets its memory with its first run, white across the area's width; if that fails, the
    // run is dropped and whole_ turns false.
    if (row.empty()) {
        try {
            row.assign(3 * static_cast<std::size_t>(area_.right - area_.left), 0xFF);
        } catch (const std::bad_alloc&) {
            whole_ = false;
            return;
        }
    }
    std::memcpy(row.data() + 3 * static_cast<std::size_t>(from - area_.left),
                bgr + 3 * static_cast<std::size_t>(from - x),
                3 * static_cast<std::size_t>(to - from));
    if (landed_.right <= landed_.left) {
        landed_ = VisibleArea{from, y, to, y + 1};
        return;
    }
    landed_.left = std::min(landed_.left, from);
    landed_.right = std::max(landed_.right, to);
    landed_.top = std::min(landed_.top, y);
    landed_.bottom = std::max(landed_.bottom, y + 1);
}

void PagePicture::Paint(CDC* dc) const {
    const int width = landed_.right - landed_.left;
    const int height = landed_.bottom - landed_.top;
    if (width <= 0 || height <= 0)
        return;
    // Bottom-up rows, as a picture is drawn.
    const std::size_t stride = 3 * static_cast<std::size_t>(width);
    std::vector<unsigned char> bits(stride * static_cast<std::size_t>(height), 0xFF);
    for (int y = landed_.top; y < landed_.bottom; ++y) {
        const std::vector<unsigned char>& row = rows_[static_cast<std::size_t>(y - area_.top)];
        if (row.empty())
            continue;
        std::memcpy(bits.data() + static_cast<std::size_t>(landed_.bottom - 1 - y) * stride,
                    row.data() + 3 * static_cast<std::size_t>(landed_.left - area_.left), stride);
    }
    dc->SetPixelsBottomUp(landed_.left, landed_.top, width, height, bits.data());
}
