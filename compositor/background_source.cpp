#include "compositor/background_source.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "compositor/pass_heap.h"
#include "framework/core/interface_text.h"
#include "framework/files/file.h"
#include "framework/pass/large_block.h"
#include "picture/io/opened_picture.h"

namespace {

// The background's colour where a decoded picture is transparent, 0xRRGGBB.
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::string TooLargeToDecode(const std::string& format, int width, int height) {
    return fw::FormatText(
        QT_TRANSLATE_NOOP("Interface", "是 %d × %d 的 %s 图片，超过了可解码的 8192 × 8192 像素"),
        width, height, format.c_str());
}

// Decodes the judged background whole into packed rows, kept in *cache, unless it is too large.
BackgroundOpening DecodeBackground(OpenedPicture& judged, const FileStamp& stamp, bool stamped,
                                   PictureCache* cache, BackgroundLayout* layout) {
    BackgroundOpening opening;
    const int width = judged.width();
    const int height = judged.height();
    if (static_cast<std::int64_t>(width) * height > kMostDecodedBackgroundPixels) {
        opening.reason = TooLargeToDecode(judged.FormatName(), width, height);
        return opening;
    }
    KeepRequest request;
    request.stamp = stamp;
    request.stamped = stamped;
    request.packed_rows = true;
    request.matte = kWhite;
    // A background whose pixel data ends early is not composited over.
    request.whole_only = true;
    request.allocate = AllocateLarge;
    request.release = std::free;
    // The decoder's own blocks are mapped outside the pass heap and given back at once.
    request.decode_within = [](const std::function<void()>& decode) {
        const OutsidePassHeap outside;
        decode();
    };
    // The cache lets go of the last decoded background before the next is decoded: never two.
    const KeepOutcome kept = cache->Keep(judged, request);
    switch (kept.kind) {
        case KeepOutcome::kKept:
            break;
        case KeepOutcome::kNoMemory:
            opening.outcome = BackgroundOpening::kNoMemory;
            opening.bytes = kept.bytes;
            return opening;
        case KeepOutcome::kRefused:
            opening.reason = kept.problem;
            return opening;
    }
    *layout = DecodedBackgroundLayout(width, height, cache->Picture().packed.get());
    opening.outcome = BackgroundOpening::kReady;
    return opening;
}

}  // namespace

BackgroundOpening OpenBackground(CFile& file, const char* name, const FileStamp& stamp,
                                 bool stamped, PictureCache* cache, BackgroundLayout* layout) {
    BackgroundOpening opening;
    // The file that the kept picture was decoded from, unchanged: nothing of it to judge or read.
    if (const std::shared_ptr<const DecodedPicture> had = cache->WholeFor(stamp, stamped)) {
        *layout = DecodedBackgroundLayout(had->width, had->height, had->packed.get());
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
    return DecodeBackground(judged, stamp, stamped, cache, layout);
}
