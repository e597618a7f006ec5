// The compositor's paint pass, as a mouse move runs it, against reading and writing the same
// bytes: "vorla.bmp" whole, the opened picture whole and again through a stream, and "mid.bmp".
// Pictures are red discs on the key colour; the view is large enough to show all three pictures.
//
//   build/bench/discblend_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bitmap/bmp_header.h"
#include "compositor/blend.h"
#include "compositor/discblend_view.h"
#include "framework/message_box.h"
#include "shell/path_buffer.h"

namespace {

constexpr int kBackgroundWidth = 1316;  // room for a 1024 x 1024 picture at (290, 300)
constexpr int kBackgroundHeight = 1324;

std::string g_folder;
CDiscblendView* g_view = nullptr;

std::string PicturePath(int side) {
    return g_folder + "/disc" + std::to_string(side) + ".bmp";
}

void WritePicture(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& pixels) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    WriteBmpHeader(f, width, height);
    std::fwrite(pixels.data(), 1, pixels.size(), f);
    std::fclose(f);
}

// A red disc filling most of a side x side picture of the key colour.
void WriteDisc(int side) {
    const int radius = side / 2 - 6;
    const int centre2 = 2 * (6 + radius);
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(side) * side * 3);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            const long dx = 2L * x + 1 - centre2;
            const long dy = 2L * y + 1 - centre2;
            const bool disc = dx * dx + dy * dy <= 4L * radius * radius;
            pixels.push_back(0x00);
            pixels.push_back(disc ? 0x00 : 0xFF);
            pixels.push_back(0xFF);
        }
    }
    WritePicture(PicturePath(side), side, side, pixels);
}

void WriteBackground() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kBackgroundWidth) *
                                      kBackgroundHeight * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7 + i / 3948);
    WritePicture(g_folder + "/vorla.bmp", kBackgroundWidth, kBackgroundHeight, pixels);
}

// One mouse move over the view and the paint it causes: the whole pass.
void BM_PassOnMouseMove(benchmark::State& state) {
    const std::string path = PicturePath(static_cast<int>(state.range(0)));
    std::memcpy(g_szFilePath, path.c_str(), path.size() + 1);
    int x = 0;
    for (auto _ : state) {
        g_view->OnMouseMove(0, CPoint(x++ % 100, 10));
        g_view->UpdateWindow();
    }
}

std::vector<unsigned char> ReadWhole(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        std::abort();
    std::fseek(f, 0, SEEK_END);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::ftell(f)));
    std::rewind(f);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        std::abort();
    std::fclose(f);
    return bytes;
}

// The pass's file traffic alone: the same reads and the same write, nothing else.
void BM_ReadAndWriteTheSameBytes(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::string path = PicturePath(side);
    const std::size_t pixel_bytes = static_cast<std::size_t>(side) * side * 3;
    std::vector<unsigned char> block(pixel_bytes);
    for (auto _ : state) {
        const std::vector<unsigned char> background = ReadWhole("vorla.bmp");
        const std::vector<unsigned char> image = ReadWhole(path.c_str());
        std::FILE* in = std::fopen(path.c_str(), "rb");
        unsigned char header[54];
        if (!in || std::fread(header, 1, 54, in) != 54 ||
            std::fread(block.data(), 1, pixel_bytes, in) != pixel_bytes)
            std::abort();
        std::fclose(in);
        std::FILE* out = std::fopen("mid.bmp", "wb");
        if (!out)
            std::abort();
        std::fwrite(header, 1, 54, out);
        std::fwrite(block.data(), 1, pixel_bytes, out);
        std::fclose(out);
        benchmark::DoNotOptimize(background.data());
        benchmark::DoNotOptimize(image.data());
    }
}

// The blend alone over a whole picture, for scale.
void BM_BlendOnly(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::size_t bytes = static_cast<std::size_t>(side) * side * 3;
    std::vector<unsigned char> picture(bytes, 0x80), window(bytes, 0x40), out(bytes);
    std::vector<double> alpha(static_cast<std::size_t>(side) * side, 0.5);
    std::vector<unsigned char*> p(side), w(side), o(side);
    std::vector<double*> a(side);
    BuildPixelRowTable(p.data(), picture.data(), side, side);
    BuildPixelRowTable(w.data(), window.data(), side, side);
    BuildPixelRowTable(o.data(), out.data(), side, side);
    BuildAlphaRowTable(a.data(), alpha.data(), side, side);
    for (auto _ : state) {
        Blend(o.data(), p.data(), w.data(), a.data(), side, side);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_PassOnMouseMove)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWriteTheSameBytes)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendOnly)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    // A benchmark that shows a message box measures the wrong thing.
    SetMessageBoxSink([](const char* text) -> int {
        std::fprintf(stderr, "unexpected message box: %s\n", text);
        std::abort();
    });

    char folder[] = "/tmp/discblend_bench_XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0)
        return 1;
    g_folder = folder;
    WriteBackground();
    WriteDisc(200);
    WriteDisc(1024);

    // The pass traces to standard output; the report goes to where standard output was.
    const int report_fd = dup(fileno(stdout));
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    std::ofstream report("/proc/self/fd/" + std::to_string(report_fd));
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&report);
    reporter.SetErrorStream(&report);

    CDiscblendView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(kBackgroundWidth + 100, kBackgroundHeight + 100);
    g_view = &view;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report.flush();

    for (const char* name : {"vorla.bmp", "disc200.bmp", "disc1024.bmp", "mid.bmp"})
        std::remove((g_folder + "/" + name).c_str());
    rmdir(folder);
    return 0;
}
