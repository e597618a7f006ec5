#include "picture_scan/jpeg_scans.h"

#include <cstdio>

#include "picture_scan/least_bytes.h"

namespace {

// SOF0 to SOF15 without DHT (C4), JPG (C8) and DAC (CC).
bool IsFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsArithmetic(unsigned marker) {
    return marker >= 0xC9;
}

std::string Said(const char* format, int a) {
    char text[160];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

// Reads past the entropy-coded data of a scan, to the next marker that is not a restart marker
// (its second byte into *marker). Gives the count of data bytes passed; false when the file ends
// first.
bool PassEntropyData(ForwardReader& reader, unsigned* marker, std::uint64_t* data) {
    unsigned char byte = 0;
    *data = 0;
    while (reader.Byte(&byte)) {
        if (byte != 0xFF) {
            ++*data;
            continue;
        }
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

}  // namespace

StructureScan ScanJpeg(ForwardReader& reader, std::uint64_t length) {
    StructureScan scan;
    unsigned char head[2];
    if (!reader.Bytes(head, 2) || head[0] != 0xFF || head[1] != 0xD8)
        return scan;
    int scans = 0;
    bool entropy_follows = false;
    unsigned marker = 0;
    for (;;) {
        if (entropy_follows) {
            std::uint64_t data = 0;
            if (!PassEntropyData(reader, &marker, &data))
                return scan;  // the file ends in the scan: the decoder says what it makes of it
            if (data == 0) {
                scan.refusal = Said("第 %d 个扫描没有图像数据", scans);
                return scan;
            }
            entropy_follows = false;
        } else {
            unsigned char byte = 0;
            if (!reader.Byte(&byte) || byte != 0xFF)
                return scan;
            do {
                if (!reader.Byte(&byte))
                    return scan;
            } while (byte == 0xFF);
            marker = byte;
        }
        if (marker == 0xD9)  // end of image
            return scan;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length follows
        unsigned char size_bytes[2];
        if (!reader.Bytes(size_bytes, 2))
            return scan;
        const unsigned size = (size_bytes[0] << 8) | size_bytes[1];
        if (size < 2)
            return scan;
        if (IsFrame(marker)) {
            unsigned char frame[5];
            if (size < 7 || !reader.Bytes(frame, 5) || !reader.Skip(size - 7))
                return scan;
            const int height = (frame[1] << 8) | frame[2];
            const int width = (frame[3] << 8) | frame[4];
            if (!IsArithmetic(marker)) {
                scan.refusal = TooSmallFor("JPEG", width, height, length);
                if (!scan.refusal.empty())
                    return scan;
            }
            continue;
        }
        if (!reader.Skip(size - 2))
            return scan;
        if (marker == 0xDA) {  // start of scan
            if (++scans > kMostJpegScans) {
                scan.refusal = Said("扫描多于 %d 个（没有图片需要这么多）", kMostJpegScans);
                return scan;
            }
            entropy_follows = true;
        }
    }
}
