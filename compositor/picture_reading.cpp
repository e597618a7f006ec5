/*
 * Loads a picture into one packed block, or ends the attempt in one of two ways. ReadOtherPicture
 * returns null after a message when the picture is too large or memory runs out; a picture that
 * cannot be read, or whose rows EndIfIncomplete finds cut short, goes to EndUnshown, which throws.
 * The caller owns a returned block and gives it up through ReleasePassBlock.
 */
#include "compositor/picture_reading.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "compositor/pass_end.h"
#include "compositor/pass_heap.h"
#include "framework/core/interface_text.h"
#include "framework/core/message_box.h"
#include "framework/pass/pass_failure.h"
#include "framework/window/headless_flag.h"
#include "shell/picture_hint.h"

namespace {

// The key colour as 0xRRGGBB: a transparent pixel counts as background.
constexpr std::uint32_t kKeyColour = 0xFFFF00;

[[noreturn]] void EndUnshown(const char* path, const std::string& problem) {
    ShowPictureHint(path, problem.c_str());
    if (!AfxIsHeadless())
        AfxMessageBox(AfxFormatText(QT_TRANSLATE_NOOP("Interface", "打开的文件无法合成：%s。"),
                                    problem.c_str())
                          .c_str());
    // Thrown as a pointer, so a handler catches a pointer, not an object, and has to dispose of
    // it.
    throw new CPictureNotShown(PictureHintText(path, problem));
}

}  // namespace

unsigned char* ReadOtherPicture(OpenedPicture& opened, std::FILE* stream, const char* path,
                                const Background& background) {
    if (opened.way() == OpenedPicture::kUnreadable)
        EndUnshown(path, opened.Problem());
    const int width = opened.width();
    const int height = opened.height();
    if (!WindowInside(background, width, height)) {
        const std::string text = TooLargeText(background, width, height);
        AfxMessageBox(text.c_str());
        SayPassEnded(text);
        return nullptr;
    }
    // The window inside the background bounds the size.
    const std::uint64_t bytes = PixelBytes(width, height);
    // Taken before OutsidePassHeap begins, so that this block is still allocated under the pass's
    // own heap settings.
    auto* packed = static_cast<unsigned char*>(PassAllocate(bytes));
    if (!packed) {
        ReportPassEnded("cannot malloc memory for bmp data.",
                        AfxMemoryFailureReason(QT_TRANSLATE_NOOP("Interface", "图片"), bytes));
        return nullptr;
    }
    std::string problem;
    bool read = false;
    {
        // The decoder's own blocks are mapped outside the pass heap and given back at once.
        const OutsidePassHeap outside;
        read = opened.Read(stream, packed, kKeyColour, &problem);
    }
    if (!read) {
        // EndUnshown does not return and packed is a bare pointer, so the block has to go first.
        ReleasePassBlock(packed);
        EndUnshown(path, problem);
    }
    return packed;
}

void EndIfIncomplete(const OpenedPicture& opened, const char* path) {
    const std::string incomplete = opened.Incomplete();
    if (!incomplete.empty())
        EndUnshown(path, incomplete);
}
