// The compositor's paint pass as a mouse move runs it, against its file-traffic floor; the move
// over files that have not changed; and the peak memory of the program's whole pass.
//
//   build/bench/discblend_bench [--sizes=1024,2048,4096] [--move-sizes=256,1024,4096]
//                               [--peak-sizes=SIDES] [google-benchmark flags]
//
// For each side S there is a red disc on the key colour, S x S pixels, and a background just
// large enough to hold it at (290, 300): (290 + S) rounded up to a multiple of 4 wide, 300 + S
// high. The view is as large as the background, so all three pictures are shown.
//
// PassAgainstFloor/S (--sizes): one iteration runs the floor and the pass, alternately first,
// each timed on its own; the benchmark's time is the pass's, and its counters are the medians of
// both and their ratio. Timing both in turn keeps the ratio steady on a machine whose load
// changes. Before each iteration, outside both timings, the picture's timestamps are set to now
// (its ctime changes with them), so that the move runs the whole pass also where a move over
// unchanged files repaints only the readout; a timed move that does not rewrite "mid.bmp" fails
// the benchmark.
//
// MoveOverUnchangedFiles/S (--move-sizes): a first paint of the whole view, a pause of 100 ms
// so that every file's timestamps are older than the clock by more than any margin for them, a
// few moves to warm up, then each move and its repaint timed on its own; the time is their
// median. The counter `whole` is the share of timed moves that rewrote "mid.bmp", that is, ran
// the whole pass.
//
// PeakMemory/S (--peak-sizes, by default the sides of --sizes): runs the program itself,
// "discblend -snapshot peak.png disc.bmp" in the scene's folder, headless with its own
// XDG_CONFIG_HOME, and takes its peak resident memory from wait4; the start-up figure is the same
// run on a 16 x 16 scene. The snapshot's view is the program's default, 800 x 600.
//
// pixpeek's move is not measured here: pixpeek_core and discblend_core each build the shell with
// their own program's names (theApp, g_szFilePath, the resources), so the two cannot be linked
// into one program. pixpeek_paint_bench --sizes=256,1024,4096 times it at the same sides.
//
// A summary at the end prints pass / floor, each move and move(largest) / move(smallest), and
// each peak in bytes per picture pixel above start-up.
#include <fcntl.h>
#include <ftw.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/child_peak.h"
#include "compositor/composite_file.h"
#include "compositor/discblend_view.h"
#include "framework/core/message_box.h"
#include "shell/path_buffer.h"

namespace {

std::string g_root;
CDiscblendView* g_view = nullptr;
ChildStarter* g_starter = nullptr;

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

// A buffer of its own mapping, outside the heap: the pass heap keeps the pages of its blocks from
// one pass to the next, and the floor's buffers taken from that heap among the pass's blocks would
// push the pass's blocks onto fresh pages for many passes.
class FloorBuffer {
public:
    explicit FloorBuffer(std::size_t size)
        : size_(size),
          data_(static_cast<unsigned char*>(
              ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
        if (data_ == MAP_FAILED)
            std::abort();
    }
    ~FloorBuffer() { ::munmap(data_, size_); }
    FloorBuffer(const FloorBuffer&) = delete;
    FloorBuffer& operator=(const FloorBuffer&) = delete;

    unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    unsigned char* data_;
};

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
    FloorBuffer background_, image_, block_;
};

long MinorFaults() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Which file a name stands for and when it was last written: a pass replaces "mid.bmp" through a
// new file and a rename, so a rewritten file has another inode (and a later mtime).
struct FileMark {
    dev_t device = 0;
    ino_t inode = 0;
    timespec mtime{};
    bool operator==(const FileMark& o) const {
        return device == o.device && inode == o.inode && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

FileMark Mark(const char* path) {
    struct stat st;
    if (::stat(path, &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_mtim};
}

// Sets the picture's timestamps to now, which changes its ctime too: the next move finds a
// changed file.
void TouchPicture(const Scene& scene) {
    const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    if (utimensat(AT_FDCWD, scene.picture.c_str(), now, 0) != 0)
        std::abort();
}

// Makes a side's scene the one on view: its folder the working folder, its picture the opened
// file, the view as large as the background, and a paint of the whole view.
const Scene& ShowScene(int side) {
    const Scene& scene = SceneFor(side);
    if (chdir(scene.folder.c_str()) != 0)
        std::abort();
    std::memcpy(g_szFilePath, scene.picture.c_str(), scene.picture.size() + 1);
    g_view->ResizeClient(scene.background_width, scene.background_height);
    g_view->Invalidate(true);
    g_view->UpdateWindow();
    return scene;
}

// One mouse move over the view and the repaint it causes.
void MoveOnce(int& x) {
    g_view->OnMouseMove(0, CPoint(x++ % 100, 10));
    g_view->UpdateWindow();
}

struct Ratio {
    double pass_ms, floor_ms;
};
std::map<int, Ratio> g_ratios;  // the last run of each side, when it succeeded

void BM_PassAgainstFloor(benchmark::State& state) {
    g_ratios.erase(static_cast<int>(state.range(0)));
    const Scene& scene = ShowScene(static_cast<int>(state.range(0)));
    Floor floor(scene);
    int x = 0;
    // The first moves draw the readout's glyphs and settle the heap.
    for (int i = 0; i < 2; ++i) {
        TouchPicture(scene);
        MoveOnce(x);
    }

    long faults = 0;  // of the passes
    long passes = 0;
    long partial = 0;  // timed moves that left "mid.bmp" as it was
    const TurnMedians times = TimeInTurns(
        state,
        [&] {
            const FileMark mid = Mark("mid.bmp");
            const long faults_before = MinorFaults();
            MoveOnce(x);
            faults += MinorFaults() - faults_before;
            ++passes;
            partial += Mark("mid.bmp") == mid;
        },
        [&] { floor.Run(); }, [&] { TouchPicture(scene); });
    if (partial > 0) {
        state.SkipWithError(
            (std::to_string(partial) + " of " + std::to_string(passes) +
             " moves after a change of the picture's timestamps did not rewrite mid.bmp")
                .c_str());
        return;
    }
    const Ratio r{times.measured_ms, times.reference_ms};
    g_ratios[scene.side] = r;
    state.counters["pass_ms"] = r.pass_ms;
    state.counters["floor_ms"] = r.floor_ms;
    state.counters["pass/floor"] = r.pass_ms / r.floor_ms;
    // Page faults of a pass and its floor, which has none once its buffers are touched.
    state.counters["faults"] = static_cast<double>(faults) / static_cast<double>(passes);
}

struct Move {
    double us;
    double whole;  // the share of moves that ran the whole pass
};
std::map<int, Move> g_moves;  // the last run of each side

void BM_MoveOverUnchangedFiles(benchmark::State& state) {
    const Scene& scene = ShowScene(static_cast<int>(state.range(0)));
    // Old enough for any margin on the files' timestamps, also on a loaded machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int x = 0;
    // The first moves draw the readout's glyphs; the first after a pass may read "mid.bmp".
    for (int i = 0; i < 3; ++i)
        MoveOnce(x);

    using Clock = std::chrono::steady_clock;
    std::vector<double> us;
    long whole = 0;
    for (auto _ : state) {
        const FileMark mid = Mark("mid.bmp");
        const auto t0 = Clock::now();
        MoveOnce(x);
        const std::chrono::duration<double> took = Clock::now() - t0;
        state.SetIterationTime(took.count());
        us.push_back(1e6 * took.count());
        whole += !(Mark("mid.bmp") == mid);
    }
    const Move m{Median(us), us.empty() ? 0 : static_cast<double>(whole) / us.size()};
    g_moves[scene.side] = m;
    state.counters["move_us"] = m.us;
    state.counters["whole"] = m.whole;
}

// "discblend -snapshot peak.png disc.bmp" in the scene's folder.
ChildRun SnapshotRun(const Scene& scene) {
    return g_starter->Run(scene.folder, {DISCBLEND_PROGRAM, "-snapshot", "peak.png", "disc.bmp"},
                          {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + g_root + "/config",
                           "XDG_RUNTIME_DIR=" + g_root + "/runtime"});
}

std::string Failure(const ChildRun& run, int side) {
    return "discblend -snapshot on the " + std::to_string(side) + " x " + std::to_string(side) +
           " scene " +
           (run.exited ? "exited with " + std::to_string(run.status) : std::string("was killed"));
}

struct Peak {
    double mb;
    double bytes_per_pixel;  // above start-up
};
std::map<int, Peak> g_peaks;  // the last run of each side, when it succeeded
long g_start_up_kb = 0;

void BM_PeakMemory(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    g_peaks.erase(side);
    if (g_start_up_kb == 0) {
        const ChildRun start_up = SnapshotRun(SceneFor(16));
        if (!start_up.exited || start_up.status != 0) {
            state.SkipWithError(Failure(start_up, 16).c_str());
            return;
        }
        g_start_up_kb = start_up.peak_kb;
    }
    const Scene& scene = SceneFor(side);
    long peak_kb = 0;
    for (auto _ : state) {
        const ChildRun run = SnapshotRun(scene);
        if (!run.exited || run.status != 0) {
            state.SkipWithError(Failure(run, side).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peak_kb = std::max(peak_kb, run.peak_kb);
    }
    const Peak p{peak_kb / 1024.0, 1024.0 * static_cast<double>(peak_kb - g_start_up_kb) /
                                       (static_cast<double>(side) * side)};
    g_peaks[side] = p;
    state.counters["peak_MB"] = p.mb;
    state.counters["B/pixel"] = p.bytes_per_pixel;
}

int RemoveOne(const char* path, const struct stat*, int, struct FTW*) {
    return std::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
    // FindCircle wants an even side; the disc keeps a margin of 6 pixels.
    auto even_side = [](const PictureSize& s) {
        return s.width == s.height && s.width >= 16 && s.width <= 16384 && s.width % 2 == 0;
    };
    const char* wanted = "even sides from 16 to 16384, such as 1024,2048";
    const std::vector<PictureSize> sizes = TakeSizes(
        argc, argv, {{1024, 1024}, {2048, 2048}, {4096, 4096}}, "--sizes=", even_side, wanted);
    const std::vector<PictureSize> move_sizes = TakeSizes(
        argc, argv, {{256, 256}, {1024, 1024}, {4096, 4096}}, "--move-sizes=", even_side, wanted);
    const std::vector<PictureSize> peak_sizes =
        TakeSizes(argc, argv, sizes, "--peak-sizes=", even_side, wanted);

    char folder[] = "/tmp/discblend_bench_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    g_root = folder;
    for (const char* name : {"/config", "/runtime"})
        if (mkdir((g_root + name).c_str(), 0700) != 0)
            return 1;
    // Forked while this process is small: its children's peaks are their own.
    ChildStarter starter;
    g_starter = &starter;

    // Settings and Qt's runtime files in the benchmark's own folder, for it and its children.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", (g_root + "/config").c_str());
    qputenv("XDG_RUNTIME_DIR", (g_root + "/runtime").c_str());
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    // A benchmark that shows a message box measures the wrong thing.
    SetMessageBoxSink([](const char* text) -> int {
        std::fprintf(stderr, "unexpected message box: %s\n", text);
        std::abort();
    });

    for (const PictureSize& size : sizes) {
        benchmark::RegisterBenchmark("PassAgainstFloor", BM_PassAgainstFloor)
            ->Arg(size.width)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const PictureSize& size : move_sizes) {
        benchmark::RegisterBenchmark("MoveOverUnchangedFiles", BM_MoveOverUnchangedFiles)
            ->Arg(size.width)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (const PictureSize& size : peak_sizes) {
        benchmark::RegisterBenchmark("PeakMemory", BM_PeakMemory)
            ->Arg(size.width)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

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

    char line[200];
    if (!g_ratios.empty())
        report << "\nMouse-move pass after a change of the picture against its file traffic, "
                  "medians (target: pass / floor <= 1.5)\n";
    for (const auto& [side, r] : g_ratios) {
        std::snprintf(line, sizeof line,
                      "  %5d x %-5d  pass %8.2f ms  floor %8.2f ms  pass / floor %5.2f\n", side,
                      side, r.pass_ms, r.floor_ms, r.pass_ms / r.floor_ms);
        report << line;
    }
    if (!g_moves.empty())
        report << "\nMouse move over unchanged files, medians\n";
    for (const auto& [side, m] : g_moves) {
        std::snprintf(line, sizeof line,
                      "  move %5d x %-5d %10.2f us  (%.0f%% ran the whole pass)\n", side, side,
                      m.us, 100 * m.whole);
        report << line;
    }
    if (g_moves.size() >= 2) {
        const auto& [small_side, small] = *g_moves.begin();
        const auto& [large_side, large] = *g_moves.rbegin();
        std::snprintf(line, sizeof line, "  move(%d) / move(%d)  %.2f (target <= 1.5)\n",
                      large_side, small_side, large.us / small.us);
        report << line;
    }
    if (!g_peaks.empty()) {
        std::snprintf(line, sizeof line,
                      "\nPeak memory of discblend -snapshot, start-up (16 x 16) %.1f MB "
                      "(target: <= 10 bytes per picture pixel at 4096)\n",
                      g_start_up_kb / 1024.0);
        report << line;
    }
    for (const auto& [side, p] : g_peaks) {
        std::snprintf(line, sizeof line,
                      "  peak %5d x %-5d %7.1f MB  (%.2f bytes per picture pixel above start-up)\n",
                      side, side, p.mb, p.bytes_per_pixel);
        report << line;
    }
    report.flush();

    if (chdir("/") != 0)
        return 1;
    if (nftw(folder, RemoveOne, 16, FTW_DEPTH | FTW_PHYS) != 0) {
        std::fprintf(stderr, "cannot remove all of %s\n", folder);
        return 1;
    }
    return 0;
}
