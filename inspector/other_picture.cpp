#include "inspector/other_picture.h"
#include "framework/interface_text.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

namespace {
constexpr std::uint32_t kViewWhite = 0xFFFFFF;
}  // namespace

std::string TooLargeForView(int width, int height) {
    if (width <= kMostViewSide && height <= kMostViewSide &&
        static_cast<long long>(width) * height <= kMostViewPixels)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof text,
                  AfxTranslated(QT_TRANSLATE_NOOP(
                                    "Interface",
                                    "图片太大（%d × %d），最多可显示 %lld 个像素（8192 × 8192）"))
                      .c_str(),
                  width, height, kMostViewPixels);
    return text;
}

std::string KeepOtherPicture(OpenedPicture& opened, std::FILE* stream, KeptPicture* kept) {
    const int width = opened.width();
    const int height = opened.height();
    std::string problem = TooLargeForView(width, height);
    if (!problem.empty()) {
        kept->packed.reset();
        return problem;
    }
    // The file's stamp before anything of it is read: a change from here on shows in the next.
    FileStamp stamp;
    const bool stamped = TakeStamp(::fileno(stream), &stamp);
    if (stamped && kept->packed && kept->width == width && kept->height == height &&
        kept->frame == opened.frame() && Unchanged(kept->stamp, stamp))
        return std::string();
    kept->packed.reset();  // released before the new picture is obtained
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[bytes]);
    if (!packed)
        return AfxTranslated(QT_TRANSLATE_NOOP("Interface", "内存不足，无法读取图片"));
    // Padded rows are read from the stream, which the packed count reads from afterwards.
    const off_t position = ::ftello(stream);
    const bool read = opened.ReadUntraced(stream, packed.get(), kViewWhite, &problem);
    if (position >= 0)
        ::fseeko(stream, position, SEEK_SET);
    if (!read)
        return problem;
    // Without a stamp the picture serves this paint only: a stamp of nothing matches no file.
    *kept = KeptPicture{
        stamped ? stamp : FileStamp{}, width,          height,         std::move(packed),
        opened.Incomplete(),           opened.frame(), kept->reads + 1};
    return std::string();
}

void PlacePackedRows(const unsigned char* packed, int width, int height, const VisibleArea& visible,
                     TripleRowSink& sink) {
    const int left = std::max(visible.left, 0);
    const int right = std::min(visible.right, width);
    if (left >= right)
        return;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    for (int y = std::max(visible.top, 0); y < std::min(visible.bottom, height); ++y)
        sink.Row(left, y, packed + static_cast<std::size_t>(height - 1 - y) * row_bytes + left * 3,
                 right - left);
}
