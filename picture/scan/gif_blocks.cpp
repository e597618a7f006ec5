#include "picture/scan/gif_blocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/core/interface_text.h"
#include "picture/scan/least_bytes.h"

namespace {

unsigned Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

// Counts the pixels of an LZW code stream fed a sub-block at a time. Only the length of each
// table entry is kept: an entry is one longer than the entry before the code that made it.
class LzwPixelCount {
public:
    explicit LzwPixelCount(unsigned least_bits)
        : least_bits_(least_bits), clear_(1u << least_bits), length_(4096, 0) {
        for (unsigned code = 0; code < clear_; ++code)
            length_[code] = 1;
        Reset();
    }

    // False once the stream has ended, with its end code or with a code that cannot be.
    bool Feed(const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count && !ended_; ++i) {
            bits_ |= std::uint32_t{bytes[i]} << held_;
            held_ += 8;
            while (held_ >= width_ && !ended_) {
                const unsigned code = bits_ & ((1u << width_) - 1);
                bits_ >>= width_;  // before the code may widen the next one
                held_ -= width_;
                Code(code);
            }
        }
        return !ended_;
    }
    std::uint64_t Pixels() const { return pixels_; }

private:
    void Reset() {
        next_ = clear_ + 2;
        width_ = least_bits_ + 1;
        previous_ = -1;
    }

    void Code(unsigned code) {
        if (code == clear_) {
            Reset();
            return;
        }
        if (code == clear_ + 1 || code > next_ || (previous_ < 0 && code >= clear_)) {
            ended_ = true;
            return;
        }
        std::uint64_t length = 0;
        if (previous_ < 0) {
            length = 1;
        } else {
            length = code < next_ ? length_[code] : length_[previous_] + 1;
            if (next_ < 4096) {
                length_[next_] = length_[previous_] + 1;
                ++next_;
                if (next_ == (1u << width_) && width_ < 12)
                    ++width_;
            }
        }
        pixels_ += length;
        previous_ = static_cast<int>(code);
    }

    unsigned least_bits_;
    unsigned clear_;
    std::vector<std::uint32_t> length_;
    unsigned next_ = 0;
    unsigned width_ = 0;
    int previous_ = -1;
    std::uint32_t bits_ = 0;
    unsigned held_ = 0;
    std::uint64_t pixels_ = 0;
    bool ended_ = false;
};

// The image row that the k-th stored row is: in order, or in the four passes of interlacing.
unsigned StoredRow(unsigned k, unsigned height, bool interlaced) {
    if (!interlaced)
        return k;
    const unsigned pass1 = (height + 7) / 8, pass2 = (height + 3) / 8, pass3 = (height + 1) / 4;
    if (k < pass1)
        return 8 * k;
    k -= pass1;
    if (k < pass2)
        return 8 * k + 4;
    k -= pass2;
    if (k < pass3)
        return 4 * k + 2;
    return 2 * (k - pass3) + 1;
}

// Passes over a run of sub-blocks up to its empty terminator; false when the file ends first.
bool SkipSubBlocks(ForwardReader& reader) {
    for (;;) {
        unsigned char size = 0;
        if (!reader.Byte(&size))
            return false;
        if (size == 0)
            return true;
        if (!reader.Skip(size))
            return false;
    }
}

}  // namespace

StructureScan ScanGif(ForwardReader& reader, std::uint64_t length, int width, int height,
                      int frame) {
    StructureScan scan;
    unsigned char head[13];
    if (!reader.Bytes(head, 13) || std::memcmp(head, "GIF8", 4) != 0)
        return scan;
    const unsigned screen_width = Le16(head + 6), screen_height = Le16(head + 8);
    if ((head[10] & 0x80) && !reader.Skip(3u << ((head[10] & 7) + 1)))
        return scan;
    unsigned canvas_width = 0, canvas_height = 0;
    unsigned char introducer = 0;
    for (int index = 0; reader.Byte(&introducer);) {
        if (introducer == 0x21) {  // an extension: its label, then sub-blocks
            if (!reader.Skip(1) || !SkipSubBlocks(reader))
                return scan;
            continue;
        }
        if (introducer != 0x2C)  // the trailer, or what cannot follow
            return scan;
        unsigned char image[10];
        if (!reader.Bytes(image, 9) ||
            ((image[8] & 0x80) && !reader.Skip(3u << ((image[8] & 7) + 1))) ||
            !reader.Byte(image + 9))
            return scan;
        const unsigned left = Le16(image), top = Le16(image + 2);
        const unsigned image_width = Le16(image + 4), image_height = Le16(image + 6);
        const bool interlaced = (image[8] & 0x40) != 0;
        const unsigned least_bits = image[9];
        if (index == 0) {
            // The reader decodes every frame into the logical screen, or into the first frame's
            // extent when the screen has no size.
            canvas_width = screen_width > 0 ? screen_width : left + image_width;
            canvas_height = screen_height > 0 ? screen_height : top + image_height;
            if (canvas_width != static_cast<unsigned>(width) ||
                canvas_height != static_cast<unsigned>(height)) {
                scan.refusal = fw::FormatText(
                    QT_TRANSLATE_NOOP("Interface",
                                      "GIF 的逻辑屏幕（%u × %u）远大于其第一帧（%u × %u）"),
                    screen_width, screen_height, image_width, image_height);
                return scan;
            }
            scan.refusal = TooSmallFor("GIF", width, height, length);
            if (!scan.refusal.empty())
                return scan;
        }
        // Each frame's own size has its floor too: the screen may be far smaller.
        scan.refusal = TooSmallFor("GIF", static_cast<int>(image_width),
                                   static_cast<int>(image_height), length);
        if (!scan.refusal.empty())
            return scan;
        if (least_bits < 1 || least_bits > 8) {
            scan.refusal = fw::FormatText(
                QT_TRANSLATE_NOOP("Interface", "GIF 第 %d 帧的 LZW 最小码长为 %u，有效的是 1 到 8"),
                index + 1, least_bits);
            return scan;
        }
        if (image_width == 0 || image_height == 0)
            return scan;
        if (index++ < frame) {
            if (!SkipSubBlocks(reader))
                return scan;
            continue;
        }
        const std::uint64_t pixels = std::uint64_t{image_width} * image_height;
        LzwPixelCount count(least_bits);
        unsigned char block[256];
        unsigned char size = 0;
        // A sub-block that the file cuts short still gives the codes it holds, as the reader
        // decodes them.
        while (count.Pixels() < pixels && reader.Byte(&size) && size > 0) {
            const auto held =
                static_cast<std::size_t>(std::min<std::uint64_t>(size, reader.Left()));
            if (!reader.Bytes(block, held) || !count.Feed(block, held) || held < size)
                break;
        }
        if (count.Pixels() >= pixels)
            return scan;
        // The image's stored rows that came whole; the canvas's rows outside it show what the
        // frames before left there, or the background that the reader fills.
        scan.rows_given.assign(canvas_height, true);
        const unsigned whole = static_cast<unsigned>(count.Pixels() / image_width);
        for (unsigned k = whole; k < image_height; ++k) {
            const unsigned y = top + StoredRow(k, image_height, interlaced);
            if (y < canvas_height)
                scan.rows_given[y] = false;
        }
        return scan;
    }
    return scan;
}
