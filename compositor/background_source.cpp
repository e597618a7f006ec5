#include "compositor/background_source.h"

#include <cstdio>
#include <cstdlib>

#include "compositor/pass_heap.h"
#include "framework/core/interface_text.h"
#include "framework/files/file.h"
#include "framework/pass/large_block.h"
#include "picture/io/opened_picture.h"

namespace {

// The background's colour where a decoded picture is transparent, 0xRRGGBB.
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::string TooLargeToDecode(const std::string& format, int width, int height) {
    return AfxFormatText(
        QT_TRANSLATE_NOOP("Interface", "是 %d × %d 的 %s 图片，超过了可解码的 8192 × 8192 像素"),
        width, height, format.c_str());
}

}  // namespace

DecodedBackground::~DecodedBackground() {
    std::free(pixels);
}

BackgroundOpening OpenBackground(CFile& file, const char* name, const FileStamp& stamp,
                                 bool stamped, std::shared_ptr<const DecodedBackground>* kept,
                                 BackgroundLayout* layout) {
    BackgroundOpening opening;
    // The file that the kept picture was decoded from, unchanged: nothing of it to judge or read.
    const std::shared_ptr<const DecodedBackground>& had = *kept;
    if (had && had->stamped && stamped && Unchanged(had->stamp, stamp)) {
        *layout = DecodedBackgroundLayout(had->width, had->height, had->pixels);
        opening.outcome = BackgroundOpening::kReady;
        return opening;
    }
    OpenedPicture judged(name, file.Handle(), file.GetLength());
    switch (judged.way()) {
        case OpenedPicture::kPacked:
            // The header passes: packed rows as the pass always read them.
            opening.outcome = ReadBackgroundLayout(file, layout) ? BackgroundOpening::kReady
                                                                 : BackgroundOpening::kShort;
            return opening;
        case OpenedPicture::kPadded: {
            unsigned char head[54];
            if (file.ReadAt(0, head, sizeof head) != sizeof head) {
                opening.outcome = BackgroundOpening::kShort;
                return opening;
            }
            *layout = PaddedBackgroundLayout(head);
            opening.outcome = BackgroundOpening::kReady;
            return opening;
        }
        case OpenedPicture::kUnreadable:
            opening.reason = judged.Problem();
            return opening;
        case OpenedPicture::kDecoded:
            break;
    }
    const int width = judged.width();
    const int height = judged.height();
    if (static_cast<std::int64_t>(width) * height > kMostDecodedBackgroundPixels) {
        opening.reason = TooLargeToDecode(judged.FormatName(), width, height);
        return opening;
    }
    // The last decoded background goes before the next is decoded: never two at once.
    kept->reset();
    auto decoded = std::make_shared<DecodedBackground>();
    const std::uint64_t bytes = 3 * static_cast<std::uint64_t>(width) * height;
    decoded->pixels = static_cast<unsigned char*>(AllocateLarge(bytes));
    if (!decoded->pixels) {
        opening.outcome = BackgroundOpening::kNoMemory;
        opening.bytes = bytes;
        return opening;
    }
    bool read = false;
    {
        // The decoder's own blocks are mapped outside the pass heap and given back at once.
        const OutsidePassHeap outside;
        read = judged.Decode(decoded->pixels, kWhite, &opening.reason);
    }
    if (!read)
        return opening;
    // A background whose pixel data ends early is not composited over.
    opening.reason = judged.Incomplete();
    if (!opening.reason.empty())
        return opening;
    decoded->stamp = stamp;
    decoded->stamped = stamped;
    decoded->width = width;
    decoded->height = height;
    *layout = DecodedBackgroundLayout(width, height, decoded->pixels);
    *kept = std::move(decoded);
    opening.outcome = BackgroundOpening::kReady;
    return opening;
}
