// pixpeek's paint pass for a 640 x 480 picture, against reading the same bytes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bitmap/bmp_header.h"
#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct Picture {
    QTemporaryDir dir;
    std::string path = dir.filePath("p.bmp").toStdString();
    Picture() {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        WriteBmpHeader(f, kWidth, kHeight);
        std::vector<unsigned char> pixels(3 * kWidth * kHeight);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 7);
        std::fwrite(pixels.data(), 1, pixels.size(), f);
        std::fclose(f);
    }
};

const Picture& SharedPicture() {
    static Picture picture;
    return picture;
}

void ReadSameBytes(benchmark::State& state) {
    std::vector<unsigned char> buffer(54 + 3 * kWidth * kHeight);
    for (auto _ : state) {
        std::FILE* f = std::fopen(SharedPicture().path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(ReadSameBytes)->Unit(benchmark::kMillisecond);

void RunPass(benchmark::State& state, bool mouse_move) {
    std::strcpy(g_szFilePath, SharedPicture().path.c_str());
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(800, 600);
    view.UpdateWindow();
    int x = 0;
    for (auto _ : state) {
        if (mouse_move) {
            view.OnMouseMove(0, CPoint(x++ % 640, 100));  // the 150 x 40 readout strip
        } else {
            view.Invalidate(true);
        }
        view.UpdateWindow();
    }
    state.SetBytesProcessed(state.iterations() * (54 + 3LL * kWidth * kHeight));
}

void MouseMoveRepaint(benchmark::State& state) {
    RunPass(state, true);
}
BENCHMARK(MouseMoveRepaint)->Unit(benchmark::kMillisecond);

void FullRepaint(benchmark::State& state) {
    RunPass(state, false);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
