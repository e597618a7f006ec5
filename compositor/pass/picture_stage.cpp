#include <algorithm>
#include <cstdio>

#include "compositor/pass/pass_ends.h"
#include "compositor/pass/pass_stages.h"
#include "compositor/picture_reading.h"
#include "framework/core/exception.h"
#include "framework/core/interface_text.h"
#include "framework/docview/file_hint.h"
#include "framework/pass/pass_failure.h"
#include "picture/core/bmp_header.h"
#include "picture/core/bmp_header_check.h"
#include "picture/core/read_again.h"
#include "picture/core/row_layout.h"
#include "shell/path_buffer.h"

namespace {

constexpr std::uint64_t kPixelOffset = 54;  // where a header that passes puts the pixel bytes

// The picture image, whose information header also serves as the composite's format: the header
// and, when it describes a picture that the pass can blend, its pixel bytes. Memory that cannot be
// had for it ends the pass.
PassStep ReadPictureImage(PassState& pass) {
    OpenedPictureFile file(g_szFilePath);  // vanished or unreadable: the status bar says so
    const Background& background = pass.background;
    try {
        pass.last->image = ReadFileImage(
            file, [&](const unsigned char* head, std::uint64_t head_size, std::uint64_t length) {
                return PictureExtent(head, head_size, length, background);
            });
    } catch (CMemoryException* e) {
        e->Delete();
        return OutOfMemoryEnd(("“" + file.GetFilePath() + "”").c_str(), 0);
    }
    const FileImage& image = pass.last->image;
    pass.last->head.assign(image.bytes(), image.bytes() + std::min(image.size(), kImageHead));
    return std::nullopt;
}

// A picture in padded rows or in another format is read whole into packed rows; its composite is
// a standard BMP, padded where its rows need it.
PassStep ReadOther(PassState& pass) {
    LastPass& last = *pass.last;
    unsigned char* packed = nullptr;
    if (PassStep end = ReadOtherPicture(*pass.opened, g_szFilePath, pass.background, &packed))
        return end;
    last.picture_block.reset(packed);
    pass.width = pass.opened->width();
    pass.height = pass.opened->height();
    PackedInfoHeader(pass.width, pass.height, last.format);
    pass.format = last.format;
    pass.padded_composite = RowsNeedPadding(pass.width);
    last.way_line = pass.opened->TraceLine();
    return std::nullopt;
}

// Judges the opened picture by its header before anything is obtained or read by its sizes. The
// header reader gives no verdict, so the header is judged from the file image, which the stream
// must have read alike. Sizes are checked against the file's length.
PassStep JudgeHeader(const PassState& pass) {
    const FileImage& image = pass.last->image;
    const int width = pass.width;
    const int height = pass.height;
    const unsigned char* bytes = image.bytes();
    if (!BmpHeaderPasses(bytes, image.size()) || LoadLe32(bytes, 18) != width ||
        LoadLe32(bytes, 22) != height ||
        std::ftell(pass.stream.get()) != static_cast<long>(kPixelOffset)) {
        const char* text = QT_TRANSLATE_NOOP(
            "Interface", "打开的文件不是未压缩的 24 位 BMP 图片：文件头未通过检查。");
        return PassEnd::BoxFirst(text, text);
    }
    if (width <= 0 || height <= 0) {
        const std::string text = fw::FormatText(
            QT_TRANSLATE_NOOP("Interface", "图片的宽度和高度须为正数，此图片为 %d × %d。"), width,
            height);
        return PassEnd::BoxFirst(text, text);
    }
    if (pass.pixel_bytes > image.length() - kPixelOffset)
        return ShortFileEnd(width, height, pass.pixel_bytes, image.length() - kPixelOffset);
    if (!WindowInside(pass.background, width, height)) {
        const std::string text = TooLargeText(pass.background, width, height);
        return PassEnd::BoxFirst(text, text);
    }
    if (pass.pixel_bytes > image.size() - kPixelOffset) {
        // The file shrank while it was read.
        return ShortFileEnd(width, height, pass.pixel_bytes, image.size() - kPixelOffset);
    }
    return std::nullopt;
}

// A picture in the packed layout is the file image's pixel bytes, which the stream's must equal:
// they are read again through it and compared, and where they differ the stream's are taken.
PassStep ReadPackedAgain(PassState& pass) {
    if (PassStep end = JudgeHeader(pass))
        return end;
    pass.picture = pass.last->image.bytes() + kPixelOffset;
    // Each piece costs a read or two through the stream: few pieces, each small enough to stay in
    // the cache for its comparison.
    constexpr std::size_t kPiece = 512 * 1024;
    const Block<unsigned char> piece = Obtain<unsigned char>(kPiece);
    if (!piece)
        return PassEnd::StatusOrBox(
            fw::MemoryFailureReason(QT_TRANSLATE_NOOP("Interface", "图片"), kPiece),
            "cannot malloc memory for bmp data.");
    const std::uint64_t got = ReadAgainComparing(pass.stream.get(), pass.picture, pass.pixel_bytes,
                                                 piece.get(), kPiece, &pass.same);
    if (got != pass.pixel_bytes) {
        // The file shrank since its image was read.
        return ShortFileEnd(pass.width, pass.height, pass.pixel_bytes, got);
    }
    return std::nullopt;
}

}  // namespace

PassStep ReadPicture(PassState& pass) {
    // No file opened yet: the background is all there is.
    if (g_szFilePath[0] == '\0')
        return PassEnd::Quiet();
    if (PassStep end = ReadPictureImage(pass))
        return end;

    // The picture again through a stream: its header, then its pixel bytes.
    pass.stream.reset(OpenRegularFile(g_szFilePath));
    if (!pass.stream)
        return PassEnd::BoxFirst(
            "cannot open file.\n",
            fw::FormatText(QT_TRANSLATE_NOOP("Interface", "无法打开“%s”读取，无法合成。"),
                           g_szFilePath));
    ReadBmpHeader(pass.stream.get(), &pass.width, &pass.height);

    const FileImage& image = pass.last->image;
    pass.opened.emplace(g_szFilePath, pass.stream.get(), image.length());
    pass.format = image.bytes() + 14;
    if (pass.opened->way() != OpenedPicture::kPacked) {
        if (PassStep end = ReadOther(pass))
            return end;
        pass.pixel_bytes = PixelBytes(pass.width, pass.height);
        pass.picture = pass.last->picture_block.get();
        return std::nullopt;
    }
    pass.pixel_bytes = PixelBytes(pass.width, pass.height);
    return ReadPackedAgain(pass);
}
