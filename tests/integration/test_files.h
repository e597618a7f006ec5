// Files for integration tests, in a temporary folder that the fixture removes.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/picture/bmp_bytes.h"

// A 24-bit picture: a sound header followed by the given pixel bytes.
inline std::vector<unsigned char> PictureBytes(int width, int height,
                                               const std::vector<unsigned char>& pixels) {
    std::vector<unsigned char> bytes = bmp_bytes::SoundHeader(width, height);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// A width x height 24-bit BMP in the packed layout whose pixel (x, y), counted from the top left,
// has colour(x, y).
template <class Colour>
std::vector<unsigned char> PictureOf(int width, int height, Colour colour) {
    std::vector<unsigned char> pixels;
    pixels.reserve(3u * width * height);
    for (int y = height - 1; y >= 0; --y)  // bottom-up
        for (int x = 0; x < width; ++x) {
            const unsigned c = colour(x, y);  // 0xRRGGBB
            pixels.push_back(static_cast<unsigned char>(c));
            pixels.push_back(static_cast<unsigned char>(c >> 8));
            pixels.push_back(static_cast<unsigned char>(c >> 16));
        }
    return PictureBytes(width, height, pixels);
}

class TestFolder {
public:
    // name is a byte string: it reaches the file system as it is, valid UTF-8 or not.
    std::string Path(const std::string& name) const {
        const std::string folder = dir_.path().toStdString();
        return name.empty() ? folder : folder + "/" + name;
    }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const std::string path = Path(name);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }
    std::vector<unsigned char> Read(const std::string& name) const {
        std::vector<unsigned char> bytes;
        if (std::FILE* f = std::fopen(Path(name).c_str(), "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;)
                bytes.push_back(static_cast<unsigned char>(c));
            std::fclose(f);
        }
        return bytes;
    }

private:
    QTemporaryDir dir_;
};

// Bytes read by this process so far, as the kernel counts them (-1 when it cannot tell).
inline long long BytesRead() {
    std::FILE* io = std::fopen("/proc/self/io", "r");
    long long bytes = -1;
    if (io) {
        char line[128];
        while (std::fgets(line, sizeof line, io)) {
            if (std::sscanf(line, "rchar: %lld", &bytes) == 1)
                break;
        }
        std::fclose(io);
    }
    return bytes;
}

// The last line of a trace, without its line end.
inline std::string LastLine(const std::string& trace) {
    std::string t = trace;
    if (!t.empty() && t.back() == '\n')
        t.pop_back();
    const size_t at = t.rfind('\n');
    return at == std::string::npos ? t : t.substr(at + 1);
}

// A JPEG's EXIF segment holding the orientation tag alone, as a camera writes it after the JFIF
// segment.
inline QByteArray ExifOrientationSegment(int tag) {
    return QByteArray(
               "\xFF\xE1\x00\x22"
               "Exif\0\0MM\0\x2A\0\0\0\x08"
               "\0\x01\x01\x12\0\x03\0\0\0\x01\0",
               29) +
           QByteArray(1, static_cast<char>(tag)) + QByteArray(6, '\0');
}
