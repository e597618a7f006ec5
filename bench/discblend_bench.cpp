// The compositor's paint pass as a mouse move runs it, against its file-traffic floor: the reads
// and the write that the pass itself makes, and nothing else.
//
//   build/bench/discblend_bench [--sizes=1024,2048,4096] [google-benchmark flags]
//
// For each side S there is a red disc on the key colour, S x S pixels, and a background just
// large enough to hold it at (290, 300): (290 + S) rounded up to a multiple of 4 wide, 300 + S
// high. The view is as large as the background, so all three pictures are painted whole.
//
// One iteration runs the floor and the pass, alternately first, each timed on its own; the
// benchmark's time is the pass's, and its counters are the medians of both and their ratio.
// Timing both in turn keeps the ratio steady on a machine whose load changes. A summary at the
// end prints pass / floor for each size.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compositor/composite_file.h"
#include "compositor/discblend_view.h"
#include "framework/message_box.h"
#include "shell/path_buffer.h"

namespace {

std::string g_root;
CDiscblendView* g_view = nullptr;

struct Scene {
    int side = 0;
    int background_width = 0;
    int background_height = 0;
    std::string folder;
    std::string picture;  // absolute path of the disc picture
};

// The folder of a side's pictures, made on first use so that a filtered run writes only its own.
const Scene& SceneFor(int side) {
    static std::map<int, Scene> scenes;
    Scene& s = scenes[side];
    if (s.side != 0)
        return s;
    s.side = side;
    s.background_width = SceneBackgroundWidth(side);
    s.background_height = SceneBackgroundHeight(side);
    s.folder = g_root + "/" + std::to_string(side);
    s.picture = s.folder + "/disc.bmp";
    if (mkdir(s.folder.c_str(), 0700) != 0)
        std::abort();
    WriteDiscScene(s.folder, side);
    return s;
}

// Reads a whole file as the pass's file class does: its 54-byte head, then the rest.
void ReadAsFileImage(const char* path, unsigned char* into, std::size_t size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) != size ||
        ::read(fd, into, 54) != 54 ||
        ::read(fd, into + 54, size - 54) != static_cast<ssize_t>(size - 54))
        std::abort();
    ::close(fd);
}

// The pass's file traffic alone, into buffers that stay allocated: "vorla.bmp" whole, the picture
// whole and again through a stream (header, then pixels), and "mid.bmp" replaced through a new
// file and a rename by the pass's own writer.
class Floor {
public:
    explicit Floor(const Scene& s)
        : scene_(s),
          background_(54 + 3 * static_cast<std::size_t>(s.background_width) * s.background_height),
          image_(54 + 3 * static_cast<std::size_t>(s.side) * s.side),
          block_(image_.size() - 54) {
        Run();  // every buffer touched once
    }

    void Run() {
        ReadAsFileImage("vorla.bmp", background_.data(), background_.size());
        ReadAsFileImage(scene_.picture.c_str(), image_.data(), image_.size());
        std::FILE* in = std::fopen(scene_.picture.c_str(), "rb");
        unsigned char header[54];
        if (!in || std::fread(header, 1, 54, in) != 54 ||
            std::fread(block_.data(), 1, block_.size(), in) != block_.size())
            std::abort();
        std::fclose(in);
        if (!ReplaceWithPicture("mid.bmp", block_.data(), scene_.side, scene_.side, block_.size()))
            std::abort();
        benchmark::DoNotOptimize(background_.data());
        benchmark::DoNotOptimize(image_.data());
    }

private:
    const Scene& scene_;
    std::vector<unsigned char> background_, image_, block_;
};

long MinorFaults() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One mouse move over the view and the paint it causes: the whole pass.
void MoveOnce(int& x) {
    g_view->OnMouseMove(0, CPoint(x++ % 100, 10));
    g_view->UpdateWindow();
}

struct Ratio {
    double pass_ms, floor_ms;
};
std::map<int, Ratio> g_ratios;  // the last run of each side

void BM_PassAgainstFloor(benchmark::State& state) {
    const Scene& scene = SceneFor(static_cast<int>(state.range(0)));
    if (chdir(scene.folder.c_str()) != 0)
        std::abort();
    std::memcpy(g_szFilePath, scene.picture.c_str(), scene.picture.size() + 1);
    g_view->ResizeClient(scene.background_width, scene.background_height);
    g_view->UpdateWindow();  // the first paint of the whole view
    Floor floor(scene);
    int x = 0;
    // The first moves draw the readout's glyphs and settle the heap.
    MoveOnce(x);
    MoveOnce(x);

    long faults = 0;  // of the passes
    long passes = 0;
    const TurnMedians times = TimeInTurns(
        state,
        [&] {
            const long faults_before = MinorFaults();
            MoveOnce(x);
            faults += MinorFaults() - faults_before;
            ++passes;
        },
        [&] { floor.Run(); });
    const Ratio r{times.measured_ms, times.reference_ms};
    g_ratios[scene.side] = r;
    state.counters["pass_ms"] = r.pass_ms;
    state.counters["floor_ms"] = r.floor_ms;
    state.counters["pass/floor"] = r.pass_ms / r.floor_ms;
    // Page faults of a pass and its floor, which has none once its buffers are touched.
    state.counters["faults"] = static_cast<double>(faults) / static_cast<double>(passes);
}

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

    // FindCircle wants an even side; the disc keeps a margin of 6 pixels.
    const std::vector<PictureSize> sizes = TakeSizes(
        argc, argv, {{1024, 1024}, {2048, 2048}, {4096, 4096}}, "--sizes=",
        [](const PictureSize& s) {
            return s.width == s.height && s.width >= 16 && s.width <= 16384 && s.width % 2 == 0;
        },
        "even sides from 16 to 16384, such as 1024,2048");
    for (const PictureSize& size : sizes) {
        benchmark::RegisterBenchmark("PassAgainstFloor", BM_PassAgainstFloor)
            ->Arg(size.width)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    char folder[] = "/tmp/discblend_bench_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    g_root = folder;

    std::ostream& report = DivertTrace();
    CDiscblendView view;
    view.Create(nullptr, nullptr);
    g_view = &view;
    // A pass at 4096 takes a quarter of a second: two seconds of passes by default, which a
    // --benchmark_min_time of the caller's overrides.
    std::vector<char*> args(argv, argv + argc);
    char min_time[] = "--benchmark_min_time=2";
    args.insert(args.begin() + 1, min_time);
    int args_count = static_cast<int>(args.size());
    args.push_back(nullptr);
    RunBenchmarks(args_count, args.data(), report);

    report << "\nMouse-move pass against its file traffic, medians (target: pass / floor <= 3)\n";
    for (const auto& [side, r] : g_ratios) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "  %5d x %-5d  pass %8.2f ms  floor %8.2f ms  pass / floor %5.2f\n", side,
                      side, r.pass_ms, r.floor_ms, r.pass_ms / r.floor_ms);
        report << line;
    }
    report.flush();

    if (chdir("/") != 0)
        return 1;
    for (const PictureSize& size : sizes) {
        const std::string dir = g_root + "/" + std::to_string(size.width);
        for (const char* name : {"vorla.bmp", "disc.bmp", "mid.bmp"})
            std::remove((dir + "/" + name).c_str());
        rmdir(dir.c_str());
    }
    rmdir(folder);
    return 0;
}
