// Small pictures for the tests of reading and keeping them: made with QImage, written in the
// formats the readers take, and their pixels as packed rows, computed apart from the code under
// test.
#pragma once

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/picture/bmp_bytes.h"

namespace picture_files {

using Bytes = std::vector<unsigned char>;

// Pixels of pseudo-random colours; with `alpha`, about every other one fully transparent (the
// rest opaque, so that a mix over a matte is the matte or the colour itself).
inline QImage Noise(int width, int height, bool alpha, unsigned seed = 7) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const unsigned v = seed >> 8;
            const int a = alpha && (v & 0x80000u) ? 0 : 255;
            image.setPixel(x, y, qRgba(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, a));
        }
    }
    return image;
}

// The picture as it shows over matte (0xRRGGBB): a transparent pixel is the matte.
inline QImage Over(const QImage& picture, std::uint32_t matte) {
    QImage over = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 0)
                over.setPixel(x, y, 0xFF000000u | matte);
    return over;
}

// The picture's pixels as packed rows: blue, green, red, bottom row first.
inline Bytes PackedRows(const QImage& picture) {
    Bytes rows;
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            rows.insert(rows.end(), {static_cast<unsigned char>(qBlue(p)),
                                     static_cast<unsigned char>(qGreen(p)),
                                     static_cast<unsigned char>(qRed(p))});
        }
    }
    return rows;
}

// A 24-bit BMP in the standard layout: rows filled up to a multiple of 4 bytes.
inline Bytes PaddedBmp(const QImage& picture) {
    Bytes file = bmp_bytes::SoundHeader(picture.width(), picture.height());
    const Bytes rows = PackedRows(picture);
    const std::size_t row = static_cast<std::size_t>(picture.width()) * 3;
    for (std::size_t at = 0; at < rows.size(); at += row) {
        file.insert(file.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                    rows.begin() + static_cast<std::ptrdiff_t>(at + row));
        file.resize(file.size() + (4 - row % 4) % 4, 0);
    }
    return file;
}

// The picture written by Qt's writer for `format`.
inline Bytes Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, format == QByteArray("jpeg") ? 95 : -1);
    return Bytes(bytes.begin(), bytes.end());
}

// Writes bytes as the file `name` in folder and waits past the file system's timestamp step, so
// that a later change of the file is bound to show in its stamp. Gives the file's path.
inline std::string WriteSettled(const std::string& folder, const std::string& name,
                                const Bytes& bytes) {
    const std::string path = folder + "/" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr) << path;
    if (out) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return path;
}

}  // namespace picture_files
