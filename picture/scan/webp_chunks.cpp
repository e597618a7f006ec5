#include "picture/scan/webp_chunks.h"

#include <algorithm>
#include <cstring>

#include "framework/core/interface_text.h"

namespace {

std::uint32_t Le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

}  // namespace

StructureScan ScanWebp(ForwardReader& reader, std::uint64_t length, int width, int height) {
    StructureScan scan;
    unsigned char head[12 + 8 + 10];
    if (!reader.Bytes(head, 20) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WEBP", 4) != 0)
        return scan;
    const std::uint64_t riff = Le(head + 4, 4), chunk = Le(head + 16, 4);
    if (riff + 8 > length || 20 + chunk > length) {
        scan.refusal = fw::FormatText(
            QT_TRANSLATE_NOOP("Interface", "WebP 文件不完整：它声明 %llu 字节，文件只有 %llu 字节"),
            static_cast<unsigned long long>(std::max(riff + 8, 20 + chunk)),
            static_cast<unsigned long long>(length));
        return scan;
    }
    unsigned char* data = head + 20;
    std::uint64_t stored_width = 0, stored_height = 0;
    if (std::memcmp(head + 12, "VP8X", 4) == 0) {
        // Flags, 3 reserved bytes, then the canvas's width and height less one, 24 bits each.
        if (!reader.Bytes(data, 10))
            return scan;
        stored_width = Le(data + 4, 3) + 1;
        stored_height = Le(data + 7, 3) + 1;
    } else if (std::memcmp(head + 12, "VP8L", 4) == 0) {
        // The signature 0x2F, then the width and height less one, 14 bits each.
        if (!reader.Bytes(data, 5) || data[0] != 0x2F)
            return scan;
        const std::uint32_t bits = Le(data + 1, 4);
        stored_width = (bits & 0x3FFF) + 1;
        stored_height = ((bits >> 14) & 0x3FFF) + 1;
    } else if (std::memcmp(head + 12, "VP8 ", 4) == 0) {
        // A 3-byte frame tag, the start code 9D 01 2A, then the width and height in 14 bits each
        // (and a scale in the two bits above).
        if (!reader.Bytes(data, 10) || data[3] != 0x9D || data[4] != 0x01 || data[5] != 0x2A)
            return scan;
        stored_width = Le(data + 6, 2) & 0x3FFF;
        stored_height = Le(data + 8, 2) & 0x3FFF;
    } else {
        return scan;
    }
    if (stored_width != static_cast<std::uint64_t>(width) ||
        stored_height != static_cast<std::uint64_t>(height))
        scan.refusal = fw::FormatText(
            QT_TRANSLATE_NOOP("Interface", "WebP 的文件头说图片是 %llu × %llu，读取器说 %d × %d"),
            static_cast<unsigned long long>(stored_width),
            static_cast<unsigned long long>(stored_height), width, height);
    return scan;
}
