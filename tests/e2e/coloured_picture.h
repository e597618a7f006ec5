// The picture the on-screen checks show, in which every pixel has its own colour, so that a pixel
// read back from the X server names the picture pixel under it; and a wait that keeps Qt's event
// loop going.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/picture/bmp_bytes.h"

namespace coloured_picture {

// Red and green the low bits of x and y, blue their high bits (pictures up to 4096 x 4096).
inline void Colour(int x, int y, unsigned char* bgr) {
    bgr[2] = static_cast<unsigned char>(x & 255);
    bgr[1] = static_cast<unsigned char>(y & 255);
    bgr[0] = static_cast<unsigned char>(((x >> 8) << 4) | (y >> 8));
}

// Writes the width x height picture as a 24-bit BMP; false when it could not be written.
inline bool WritePicture(const std::string& path, int width, int height) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const std::vector<unsigned char> header = bmp_bytes::SoundHeader(width, height);
    std::fwrite(header.data(), 1, header.size(), f);
    std::vector<unsigned char> row(3u * static_cast<unsigned>(width));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            Colour(x, y, &row[3u * static_cast<unsigned>(x)]);
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

// Lets the event loop run for ms milliseconds.
inline void Settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace coloured_picture
