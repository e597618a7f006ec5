#include "picture/scan/tiff_directory.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/core/interface_text.h"
#include "picture/core/regular_file.h"
#include "picture/scan/least_bytes.h"

namespace {

// The most entries of a directory, and of a strip or tile list, that the scan reads.
constexpr std::uint64_t kMostEntries = 4096;
constexpr std::uint64_t kMostPieces = 1u << 20;

class TiffFile {
public:
    TiffFile(int fd, std::uint64_t length, bool big_endian)
        : fd_(fd), length_(length), big_endian_(big_endian) {}

    bool At(std::uint64_t offset, unsigned char* into, std::size_t size) const {
        return offset <= length_ && size <= length_ - offset &&
               ReadFileAt(fd_, offset, into, size) == size;
    }
    std::uint32_t Number(const unsigned char* p, int bytes) const {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = big_endian_ ? (v << 8) | p[i] : v | (std::uint32_t{p[i]} << (8 * i));
        return v;
    }

private:
    int fd_;
    std::uint64_t length_;
    bool big_endian_;
};

struct Entry {
    unsigned type = 0;  // 3: SHORT, 4: LONG
    std::uint64_t count = 0;
    unsigned char value[4] = {};  // the value, or the offset of the values
};

// The values of a SHORT or LONG entry: up to kMostPieces of them, fewer when the file ends first.
std::vector<std::uint32_t> Values(const TiffFile& file, const Entry& entry) {
    std::vector<std::uint32_t> values;
    const int size = entry.type == 3 ? 2 : entry.type == 4 ? 4 : 0;
    if (size == 0)
        return values;
    const std::uint64_t count = std::min(entry.count, kMostPieces);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count * size));
    if (count * size <= 4)
        std::copy(entry.value, entry.value + count * size, bytes.begin());
    else if (!file.At(file.Number(entry.value, 4), bytes.data(), bytes.size()))
        return values;
    for (std::uint64_t i = 0; i < count; ++i)
        values.push_back(file.Number(bytes.data() + i * size, size));
    return values;
}

// How many bytes of samples, at most, one byte of data stands for with the compression.
std::uint64_t BestRatio(std::uint32_t compression, std::uint64_t width, std::uint64_t samples) {
    switch (compression) {
        case 1:  // none
            return 1;
        case 32773:  // PackBits: 128 bytes in 2
            return 64;
        case 5:  // LZW: 4094 codes of 12 bits stand for 8.4 MB before the table is full
            return 1400;
        case 8:
        case 32946:  // Deflate
            return 1032;
        case 7:  // JPEG (Huffman-coded): one bit for each 8 x 8 block of the first component
            return 512 * samples;
        case 2:
        case 3:
        case 4:  // CCITT: a one-bit row in one bit
            return std::max<std::uint64_t>(width, 1);
        default:  // other codings (LZMA, Zstandard, ...): no floor that a hostile file misses
            return 32768;
    }
}

}  // namespace

StructureScan ScanTiff(int fd, std::uint64_t length, int width, int height) {
    StructureScan scan;
    unsigned char head[8];
    if (ReadFileAt(fd, 0, head, 8) != 8)
        return scan;
    const bool big_endian = head[0] == 'M';
    const TiffFile file(fd, length, big_endian);
    if (file.Number(head + 2, 2) != 42)  // BigTIFF (43) passes
        return scan;
    const std::uint64_t directory = file.Number(head + 4, 4);
    unsigned char count_bytes[2];
    if (!file.At(directory, count_bytes, 2))
        return scan;
    const std::uint64_t entries =
        std::min<std::uint64_t>(file.Number(count_bytes, 2), kMostEntries);
    std::vector<unsigned char> table(static_cast<std::size_t>(entries * 12));
    if (!file.At(directory + 2, table.data(), table.size()))
        return scan;
    std::uint64_t image_width = 0, image_length = 0, samples = 1, bits = 1, compression = 1;
    Entry offsets, counts;
    for (std::uint64_t i = 0; i < entries; ++i) {
        const unsigned char* e = table.data() + i * 12;
        Entry entry;
        entry.type = file.Number(e + 2, 2);
        entry.count = file.Number(e + 4, 4);
        std::copy(e + 8, e + 12, entry.value);
        const std::vector<std::uint32_t> first =
            entry.count == 1 ? Values(file, entry) : std::vector<std::uint32_t>();
        const std::uint32_t single = first.empty() ? 0 : first[0];
        switch (file.Number(e, 2)) {
            case 256:
                image_width = single;
                break;
            case 257:
                image_length = single;
                break;
            case 258: {  // bits per sample: one value, or one for each sample
                const std::vector<std::uint32_t> each = Values(file, entry);
                bits = each.empty() ? 1 : *std::min_element(each.begin(), each.end());
                break;
            }
            case 259:
                compression = single;
                break;
            case 277:
                samples = single;
                break;
            case 273:
            case 324:
                offsets = entry;
                break;
            case 279:
            case 325:
                counts = entry;
                break;
            default:
                break;
        }
    }
    if (image_width == 0 || image_length == 0)
        return scan;
    if (image_width != static_cast<std::uint64_t>(width) ||
        image_length != static_cast<std::uint64_t>(height)) {
        scan.refusal = fw::FormatText(
            QT_TRANSLATE_NOOP("Interface", "TIFF 的目录说图片是 %llu × %llu，读取器说 %d × %d"),
            static_cast<unsigned long long>(image_width),
            static_cast<unsigned long long>(image_length), width, height);
        return scan;
    }
    // The strips' bytes that the file holds: each from its offset, up to the file's end.
    const std::vector<std::uint32_t> at = Values(file, offsets), size = Values(file, counts);
    std::uint64_t held = 0;
    for (std::size_t i = 0; i < std::min(at.size(), size.size()); ++i) {
        if (at[i] < length)
            held += std::min<std::uint64_t>(size[i], length - at[i]);
    }
    // Bits and samples as far as any reader takes them; the product saturates.
    const std::uint64_t row_bytes = (image_width * std::clamp<std::uint64_t>(bits, 1, 64) *
                                         std::clamp<std::uint64_t>(samples, 1, 64) +
                                     7) /
                                    8;
    std::uint64_t sample_bytes = 0;
    if (__builtin_mul_overflow(row_bytes, image_length, &sample_bytes))
        sample_bytes = UINT64_MAX;
    const std::uint64_t least =
        sample_bytes / BestRatio(static_cast<std::uint32_t>(compression), image_width,
                                 std::clamp<std::uint64_t>(samples, 1, 64));
    if (held < least) {
        scan.refusal = fw::FormatText(
            QT_TRANSLATE_NOOP("Interface",
                              "TIFF 的图像数据只有 %llu 字节，而 %d × %d 的图片以其压缩方式 %llu "
                              "至少需要 %llu 字节"),
            static_cast<unsigned long long>(held), width, height,
            static_cast<unsigned long long>(compression), static_cast<unsigned long long>(least));
    }
    return scan;
}
