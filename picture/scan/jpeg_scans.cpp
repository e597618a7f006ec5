#include "picture/scan/jpeg_scans.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "framework/core/interface_text.h"
#include "picture/scan/forward_reader.h"
#include "picture/scan/jpeg_blocks.h"
#include "picture/scan/least_bytes.h"

namespace {

// SOF0 to SOF15 without DHT (C4), JPG (C8) and DAC (CC).
bool IsFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsArithmetic(unsigned marker) {
    return marker >= 0xC9;
}

// SOF2, SOF6, SOF10 and SOF14.
bool IsProgressive(unsigned marker) {
    return IsFrame(marker) && (marker & 3) == 2;
}

// The blocks of the given components of a width x height frame, each sampled as the frame says.
std::uint64_t ScanBlocks(const std::vector<std::pair<int, JpegComponent>>& frame,
                         const std::vector<JpegComponent>& components, int width, int height) {
    int most_h = 1, most_v = 1;
    for (const auto& f : frame) {
        most_h = std::max(most_h, f.second.horizontal);
        most_v = std::max(most_v, f.second.vertical);
    }
    std::uint64_t blocks = 0;
    for (const JpegComponent& c : components) {
        const std::uint64_t w =
            (std::uint64_t{static_cast<unsigned>(width)} * c.horizontal + most_h - 1) / most_h;
        const std::uint64_t h =
            (std::uint64_t{static_cast<unsigned>(height)} * c.vertical + most_v - 1) / most_v;
        blocks += (w + 7) / 8 * ((h + 7) / 8);
    }
    return blocks;
}

std::string Said(const char* format, int a) {
    char text[160];
    std::snprintf(text, sizeof text, fw::Translated(format).c_str(), a);
    return text;
}

// Reads past the entropy-coded data of a scan, to the next marker that is not a restart marker
// (its second byte into *marker). Gives the count of data bytes passed; false when the file ends
// first.
bool PassEntropyData(ForwardReader& reader, unsigned* marker, std::uint64_t* data) {
    unsigned char byte = 0;
    *data = 0;
    // The data bytes up to each 0xFF are passed in bulk.
    while (reader.PassUntil(0xFF, data) && reader.Byte(&byte)) {
        // Fill bytes (more 0xFF) may come before a marker.
        do {
            if (!reader.Byte(&byte))
                return false;
        } while (byte == 0xFF);
        if (byte == 0x00) {
            ++*data;  // a stuffed 0xFF data byte
        } else if (byte < 0xD0 || byte > 0xD7) {
            *marker = byte;
            return true;
        }
    }
    return false;
}

// Reads a DHT segment's tables (`size` bytes after its length) into *scan; false when it is
// not one.
bool ReadTables(ForwardReader& reader, unsigned size, JpegSequentialScan* scan) {
    while (size >= 17) {
        unsigned char head[17];
        if (!reader.Bytes(head, 17))
            return false;
        size -= 17;
        unsigned count = 0;
        for (int i = 1; i <= 16; ++i)
            count += head[i];
        const unsigned kind = head[0] >> 4, index = head[0] & 15;
        if (kind > 1 || index > 3 || count > 256 || count > size)
            return false;
        JpegHuffmanTable& table = kind == 0 ? scan->dc[index] : scan->ac[index];
        std::copy(head + 1, head + 17, table.counts);
        if (!reader.Bytes(table.symbols, count))
            return false;
        table.defined = true;
        size -= count;
    }
    return size == 0;
}

}  // namespace

StructureScan ScanJpeg(int fd, std::uint64_t length, JpegRows rows) {
    ForwardReader reader(fd, 0, length);
    StructureScan scan;
    unsigned char head[2];
    if (!reader.Bytes(head, 2) || head[0] != 0xFF || head[1] != 0xD8)
        return scan;
    int scans = 0;
    int segments = 0;  // comment and application segments
    std::uint64_t arithmetic_blocks = 0;
    bool entropy_follows = false;
    unsigned marker = 0;
    unsigned frame_marker = 0;
    // The frame's components by their identifiers, and what a sequential first scan needs.
    std::vector<std::pair<int, JpegComponent>> frame;
    JpegSequentialScan first;
    std::uint64_t first_data = 0;  // where the first scan's data starts
    bool first_whole = false;      // the first scan codes every component of the frame
    // The rows that the first scan's data codes, when it is the one scan of a sequential,
    // Huffman-coded picture and codes fewer than all.
    auto count_rows = [&] {
        const bool sequential = frame_marker == 0xC0 || frame_marker == 0xC1;
        if (scans != 1 || !sequential || !first_whole)
            return;
        const int coded = JpegRowsCoded(fd, first_data, length, first);
        if (coded >= 0 && coded < first.height &&
            static_cast<std::uint64_t>(first.height) <= kMostScannedRows) {
            scan.rows_given.assign(static_cast<std::size_t>(first.height), false);
            std::fill(scan.rows_given.begin(), scan.rows_given.begin() + coded, true);
        }
    };
    // The file ends before its end marker. Of a sequential picture the rows its data codes are
    // known; a progressive one is refused, since its last scans refine every row; the decoder
    // says what it makes of others.
    auto cut = [&] {
        if (scan.refusal.empty() && scans > 0 && IsProgressive(frame_marker)) {
            scan.refusal = Said(
                QT_TRANSLATE_NOOP("Interface", "渐进式 JPEG 不完整：文件在第 %d 个扫描处就结束了"),
                scans);
            scan.rows_given.clear();
        }
        return scan;
    };
    for (;;) {
        if (entropy_follows) {
            std::uint64_t data = 0;
            if (!PassEntropyData(reader, &marker, &data)) {
                count_rows();
                return cut();
            }
            if (data == 0) {
                scan.refusal =
                    Said(QT_TRANSLATE_NOOP("Interface", "第 %d 个扫描没有图像数据"), scans);
                return scan;
            }
            if (rows == JpegRows::kAlways)
                count_rows();
            entropy_follows = false;
        } else {
            unsigned char byte = 0;
            if (!reader.Byte(&byte))
                return cut();
            if (byte != 0xFF)
                return scan;
            do {
                if (!reader.Byte(&byte))
                    return cut();
            } while (byte == 0xFF);
            marker = byte;
        }
        if (marker == 0xD9)  // end of image
            return scan;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length follows
        unsigned char size_bytes[2];
        if (!reader.Bytes(size_bytes, 2))
            return cut();
        const unsigned size = (size_bytes[0] << 8) | size_bytes[1];
        if (size < 2)
            return scan;
        if (marker == 0xFE || (marker >= 0xE0 && marker <= 0xEF)) {
            // A reader keeps these in a list that it walks to the end for each new one. The walk
            // goes on to the frame (whose size names the picture), passing over them.
            if (++segments > kMostJpegSegments && scan.refusal.empty())
                scan.refusal =
                    Said(QT_TRANSLATE_NOOP("Interface",
                                           "注释和应用数据段多于 %d 个（没有图片需要这么多）"),
                         kMostJpegSegments);
            if (!reader.Skip(size - 2))
                return cut();
            continue;
        }
        if (IsFrame(marker)) {
            unsigned char header[6];
            if (size < 8 || !reader.Bytes(header, 6))
                return cut();
            frame_marker = marker;
            first.height = (header[1] << 8) | header[2];
            first.width = (header[3] << 8) | header[4];
            scan.width = first.width;
            scan.height = first.height;
            scan.refines = IsProgressive(marker);
            if (!scan.refusal.empty())
                return scan;
            if (!IsArithmetic(marker)) {
                scan.refusal = TooSmallFor("JPEG", first.width, first.height, length);
                if (!scan.refusal.empty())
                    return scan;
            }
            frame.clear();
            for (unsigned i = 0; i < header[5] && 8 + 3 * i + 3 <= size; ++i) {
                unsigned char c[3];
                if (!reader.Bytes(c, 3))
                    return cut();
                JpegComponent component;
                component.horizontal = c[1] >> 4;
                component.vertical = c[1] & 15;
                frame.emplace_back(c[0], component);
            }
            if (!reader.Skip(size - 8 - 3 * frame.size()))
                return cut();
            continue;
        }
        if (marker == 0xC4) {  // Huffman tables
            if (!ReadTables(reader, size - 2, &first))
                return reader.Left() == 0 ? cut() : scan;
            continue;
        }
        if (marker == 0xDD && size == 4) {  // restart interval
            unsigned char interval[2];
            if (!reader.Bytes(interval, 2))
                return cut();
            first.restart_interval = (interval[0] << 8) | interval[1];
            continue;
        }
        if (marker != 0xDA) {
            if (!reader.Skip(size - 2))
                return cut();
            continue;
        }
        // Start of scan: its components and their tables.
        if (!scan.refusal.empty())
            return scan;
        if (++scans > kMostJpegScans) {
            scan.refusal =
                Said(QT_TRANSLATE_NOOP("Interface", "扫描多于 %d 个（没有图片需要这么多）"),
                     kMostJpegScans);
            return scan;
        }
        unsigned char count = 0;
        if (size < 3 || !reader.Byte(&count))
            return cut();
        std::vector<JpegComponent> components;
        for (unsigned i = 0; i < count && 3 + 2 * i + 2 <= size; ++i) {
            unsigned char c[2];
            if (!reader.Bytes(c, 2))
                return cut();
            const auto in_frame = std::find_if(frame.begin(), frame.end(),
                                               [&](const auto& f) { return f.first == c[0]; });
            if (in_frame == frame.end())
                break;
            JpegComponent component = in_frame->second;
            component.dc_table = c[1] >> 4;
            component.ac_table = c[1] & 15;
            components.push_back(component);
        }
        if (!reader.Skip(size - 3 - 2 * components.size()))
            return cut();
        if (scans == 1) {
            first.components = components;
            first_whole = !frame.empty() && first.components.size() == frame.size();
            first_data = reader.Offset();
        }
        if (IsArithmetic(frame_marker)) {
            // Arithmetic coding has no floor of bytes a block, so the blocks that all scans
            // together make the decoder pass over are bounded instead.
            arithmetic_blocks += ScanBlocks(frame, components, first.width, first.height);
            if (arithmetic_blocks > kMostArithmeticBlocks) {
                scan.refusal =
                    Said(QT_TRANSLATE_NOOP("Interface", "算术编码的各个扫描共需解码的块多于 %d 个"),
                         static_cast<int>(kMostArithmeticBlocks));
                return scan;
            }
        }
        entropy_follows = true;
    }
}
