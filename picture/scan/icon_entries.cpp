#include "picture/scan/icon_entries.h"

#include <algorithm>
#include <cstring>

#include "picture/scan/forward_reader.h"
#include "picture/scan/png_chunks.h"

namespace {

std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

}  // namespace

StructureScan ScanIcon(int fd, std::uint64_t length) {
    ForwardReader reader(fd, 0, length);
    unsigned char head[6 + 16];
    if (!reader.Bytes(head, sizeof head) || head[0] != 0 || head[1] != 0 ||
        (head[2] != 1 && head[2] != 2) || head[3] != 0 || (head[4] == 0 && head[5] == 0))
        return StructureScan();
    const std::uint64_t size = Le32(head + 6 + 8), offset = Le32(head + 6 + 12);
    if (offset >= length)
        return StructureScan();
    const std::uint64_t end = std::min(length, offset + size);
    ForwardReader picture(fd, offset, end);
    unsigned char signature[8];
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!picture.Bytes(signature, 8) || std::memcmp(signature, kPng, 8) != 0)
        return StructureScan();
    ForwardReader png(fd, offset, end);
    StructureScan scan = ScanPng(png, end - offset);
    scan.rows_given.clear();  // the icon reader says nothing of rows it did not get
    return scan;
}
