// An offscreen compositor view in a temporary working folder, with pictures made for each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileInfo>
#include <QImage>
#include <climits>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "compositor/discblend_view.h"
#include "compositor/pass_heap.h"
#include "shell/path_buffer.h"
#include "tests/integration/test_files.h"
#include "tests/unit/message_box_recorder.h"
#include "tests/unit/stdout_capture.h"

using Bytes = std::vector<unsigned char>;

// A rectangle in failure messages, as its corners.
inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// Pixel bytes of a picture, bottom row first, addressed by displayed position.
struct Pixels {
    int width = 0;
    int height = 0;
    Bytes bytes;

    unsigned char* At(int x, int y) {
        return bytes.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
    }
    const unsigned char* At(int x, int y) const {
        return bytes.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
    }
    QRgb Rgb(int x, int y) const {
        const unsigned char* p = At(x, y);
        return qRgb(p[2], p[1], p[0]);
    }
    Bytes File() const { return PictureBytes(width, height, bytes); }
};

inline unsigned NextRandom(unsigned& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
}

// Pixels of every colour.
inline Pixels RandomPixels(int width, int height, unsigned seed) {
    Pixels p{width, height, Bytes(static_cast<std::size_t>(width) * height * 3)};
    for (auto& b : p.bytes)
        b = static_cast<unsigned char>(NextRandom(seed));
    return p;
}

// The key colour with a disc of varied colours whose bounding square is 2R wide with its
// top-left pixel at (left, top): the pixels whose centres lie within R of the square's centre.
inline Pixels DiscPixels(int width, int height, int left, int top, int radius, unsigned seed) {
    Pixels p{width, height, Bytes(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* px = p.At(x, y);
            const long dx = 2L * x + 1 - 2L * (left + radius);
            const long dy = 2L * y + 1 - 2L * (top + radius);
            const bool disc = dx * dx + dy * dy <= 4L * radius * radius;
            // A blue byte other than 0 is never the key colour.
            px[0] = disc ? static_cast<unsigned char>(1 + NextRandom(seed) % 255) : 0x00;
            px[1] = disc ? static_cast<unsigned char>(NextRandom(seed)) : 0xFF;
            px[2] = disc ? static_cast<unsigned char>(NextRandom(seed)) : 0xFF;
        }
    }
    return p;
}

class PassTest : public testing::Test {
protected:
    static constexpr int kClientWidth = 800;
    static constexpr int kClientHeight = 600;

    void SetUp() override {
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        saved_cwd_ = cwd;
        ASSERT_EQ(chdir(folder.Path("").c_str()), 0);
        g_szFilePath[0] = '\0';
        g_szReadout[0] = '\0';
        view.Create(nullptr, nullptr);
        view.ResizeClient(kClientWidth, kClientHeight);
    }

    void TearDown() override {
        if (heap_replaced_)
            SetPassHeap(saved_heap_);
        ASSERT_EQ(chdir(saved_cwd_.c_str()), 0);
    }

    // Makes the pass draw on `heap` for the rest of the test.
    void UseHeap(const PassHeap& heap) {
        const PassHeap previous = SetPassHeap(heap);
        if (!heap_replaced_)
            saved_heap_ = previous;
        heap_replaced_ = true;
    }

    void WriteBackground(const Pixels& p) { folder.Write("vorla.bmp", p.File()); }

    // Stores the path as the document does after a successful open.
    void Open(const std::string& path) {
        ASSERT_LT(path.size(), g_nFilePathSize);
        std::memcpy(g_szFilePath, path.c_str(), path.size() + 1);
    }

    // One paint of the whole client area, as after an open.
    void PaintAll() {
        view.Invalidate(true);
        view.UpdateWindow();
    }

    QRgb Screen(int x, int y) const { return view.Surface().pixel(x, y); }

    bool AllWhite(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (Screen(x, y) != qRgb(255, 255, 255))
                    return false;
            }
        }
        return true;
    }

    // The readout strip at the top right holds drawn text.
    bool ReadoutDrawn() const { return !AllWhite(kClientWidth - 150, 0, kClientWidth, 20); }

    bool MidIsFile() const {
        return QFileInfo(QString::fromStdString(folder.Path("mid.bmp"))).isFile();
    }

    TestFolder folder;
    StdoutCapture trace;
    MessageBoxRecorder boxes;
    CDiscblendView view;

private:
    std::string saved_cwd_;
    PassHeap saved_heap_{};
    bool heap_replaced_ = false;
};
