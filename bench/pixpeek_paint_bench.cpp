// pixpeek's paint pass as a mouse move runs it, for pictures of growing size against the first
// (smallest) one: a pass reads only the rows that reach the repainted strip, so its cost should
// not grow with the file.
//
//   build/bench/pixpeek_paint_bench [--sizes=640x480,4096x4096,8192x8192] [--view=640x480]
//                                   [--zoom=1] [--reread] [google-benchmark flags]
//
// Each picture has its own view, by default as large as the first picture, so that the readout
// strip that a mouse move repaints (150 x 40 at the top right) shows picture pixels in every
// view and the passes differ only in the file they read. (In a view wider than the first picture
// its strip shows none of it, and its pass reads no pixels at all.) One iteration of
// MouseMove/N moves the mouse over the first picture's view and over picture N's, alternately
// first, each timed on its own; the time is picture N's pass, and the counters are the medians
// of both and their ratio. A summary at the end prints each ratio. FullPaint/N times a paint of
// the whole view, for scale. --zoom=N (8, 1/8, ...) zooms every view about its top-left. A view
// zoomed out keeps the pixels it showed of an unchanged file; --reread makes it forget them
// before each move, as a move after a scroll or a change of the file reads its rows.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "framework/window/view_scale.h"
#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"

namespace {

std::string g_root;
std::vector<PictureSize> g_sizes;
PictureSize g_view;
double g_zoom = 1;
bool g_reread = false;

struct Picture {
    std::string path;
    std::unique_ptr<CPixpeekView> view;
};

std::map<std::size_t, Picture> g_pictures;  // closed before the application ends

std::string Name(const PictureSize& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The picture of size `index` and its view, made on first use.
Picture& PictureFor(std::size_t index) {
    Picture& p = g_pictures[index];
    if (p.view)
        return p;
    const PictureSize s = g_sizes[index];
    p.path = g_root + "/" + Name(s) + ".bmp";
    WriteBmp(p.path, s.width, s.height, [&](int y, unsigned char* bytes) {
        for (int i = 0; i < 3 * s.width; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + y * 3);
    });
    p.view = std::make_unique<CPixpeekView>();
    p.view->Create(nullptr, nullptr);
    p.view->ResizeClient(g_view.width, g_view.height);
    const QPointF top_left(0, 0);
    p.view->SetZoom(g_zoom, &top_left);
    std::memcpy(g_szFilePath, p.path.c_str(), p.path.size() + 1);
    p.view->UpdateWindow();
    return p;
}

// One mouse move over the picture's view and the repaint of the readout strip it causes.
void MoveOnce(Picture& p, int x) {
    std::memcpy(g_szFilePath, p.path.c_str(), p.path.size() + 1);
    if (g_reread)
        p.view->ForgetKeptFiles();
    p.view->OnMouseMove(0, CPoint(x % g_view.width, g_view.height / 2));
    p.view->UpdateWindow();
}

struct Ratio {
    double pass_ms, first_ms;
};
std::map<std::size_t, Ratio> g_ratios;

void BM_MouseMove(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    Picture& first = PictureFor(0);
    Picture& picture = PictureFor(index);
    int x = 0;
    MoveOnce(first, x);  // the first move draws the readout's glyphs
    MoveOnce(picture, x);

    const TurnMedians times = TimeInTurns(
        state, [&] { MoveOnce(picture, ++x); }, [&] { MoveOnce(first, x); });
    const Ratio r{times.measured_ms, times.reference_ms};
    g_ratios[index] = r;
    state.counters["pass_ms"] = r.pass_ms;
    state.counters["first_ms"] = r.first_ms;
    state.counters["pass/first"] = r.pass_ms / r.first_ms;
}

void BM_FullPaint(benchmark::State& state) {
    Picture& p = PictureFor(static_cast<std::size_t>(state.range(0)));
    std::memcpy(g_szFilePath, p.path.c_str(), p.path.size() + 1);
    for (auto _ : state) {
        p.view->Invalidate(true);
        p.view->UpdateWindow();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QApplication app(qt_argc, argv);

    g_sizes = TakeSizes(
        argc, argv, {{640, 480}, {4096, 4096}, {8192, 8192}}, "--sizes=",
        [](const PictureSize& s) {
            return s.width >= 1 && s.height >= 1 && s.width <= 65536 && s.height <= 65536;
        },
        "WxH sizes from 1 to 65536, the first the one to compare with");
    const std::vector<PictureSize> view = TakeSizes(
        argc, argv, {g_sizes[0]}, "--view=",
        [](const PictureSize& s) {
            return s.width >= 151 && s.height >= 41 && s.width <= 4096 && s.height <= 4096;
        },
        "one WxH from 151x41 to 4096x4096");
    g_view = view.back();
    for (int i = 1; i < argc; ++i) {
        const bool reread = std::strcmp(argv[i], "--reread") == 0;
        if (!reread && std::strncmp(argv[i], "--zoom=", 7) != 0)
            continue;
        g_reread = g_reread || reread;
        if (!reread && !ParseZoom(argv[i] + 7, &g_zoom)) {
            std::fprintf(stderr, "--zoom wants n or 1/n from 1/16 to 64\n");
            return 2;
        }
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    for (std::size_t i = 0; i < g_sizes.size(); ++i) {
        benchmark::RegisterBenchmark(("MouseMove/" + Name(g_sizes[i])).c_str(), BM_MouseMove)
            ->Arg(static_cast<int>(i))
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (std::size_t i = 0; i < g_sizes.size(); ++i) {
        benchmark::RegisterBenchmark(("FullPaint/" + Name(g_sizes[i])).c_str(), BM_FullPaint)
            ->Arg(static_cast<int>(i))
            ->Unit(benchmark::kMicrosecond);
    }

    char folder[] = "/tmp/pixpeek_bench_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    g_root = folder;

    std::ostream& report = DivertTrace();
    RunBenchmarks(argc, argv, report);

    report << "\nMouse-move pass in a " << Name(g_view) << " view against the same pass over "
           << Name(g_sizes[0]) << ", medians (target: <= 1.5)\n";
    for (const auto& [index, r] : g_ratios) {
        char line[160];
        std::snprintf(line, sizeof line, "  %11s  pass %8.1f us  %s %8.1f us  ratio %5.2f\n",
                      Name(g_sizes[index]).c_str(), 1e3 * r.pass_ms, Name(g_sizes[0]).c_str(),
                      1e3 * r.first_ms, r.pass_ms / r.first_ms);
        report << line;
    }
    report.flush();

    g_pictures.clear();
    for (const PictureSize& size : g_sizes)
        std::remove((g_root + "/" + Name(size) + ".bmp").c_str());
    rmdir(folder);
    return 0;
}
