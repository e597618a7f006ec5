#include "bench/bench_support.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "compositor/picture_checks.h"
#include "picture/core/bmp_header.h"

// The length of `option` includes its closing '=', which the error text drops again. With
// 640x480,1024 the first entry reads 640, meets the x and reads 480; the second has no x and keeps
// 1024 for both sides. A repeated option replaces the earlier list.
std::vector<PictureSize> TakeSizes(int& argc, char** argv, std::vector<PictureSize> defaults,
                                   const char* option, bool (*usable)(const PictureSize&),
                                   const char* wanted) {
    std::vector<PictureSize> sizes = std::move(defaults);
    const std::size_t option_length = std::strlen(option);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, option_length) != 0)
            continue;
        sizes.clear();
        for (const char* p = argv[i] + option_length; *p;) {
            char* end = nullptr;
            PictureSize size{static_cast<int>(std::strtol(p, &end, 10)), 0};
            const bool number = end != p;
            size.height = size.width;
            if (number && *end == 'x') {
                p = end + 1;
                size.height = static_cast<int>(std::strtol(p, &end, 10));
            }
            if (!number || end == p || (*end != ',' && *end != '\0') || !usable(size)) {
                std::fprintf(stderr, "%.*s wants %s: %s\n", static_cast<int>(option_length) - 1,
                             option, wanted, argv[i]);
                std::exit(2);
            }
            sizes.push_back(size);
            p = *end == ',' ? end + 1 : end;
        }
        if (sizes.empty()) {
            std::fprintf(stderr, "%s wants %s\n", argv[i], wanted);
            std::exit(2);
        }
        // The copied range includes the null pointer at argv[argc], so the list stays terminated.
        // Stepping i back makes the loop examine the argument that moved into this slot.
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        --i;
    }
    return sizes;
}

std::ostream& DivertTrace() {
    static std::unique_ptr<std::ofstream> report;
    // The descriptor is duplicated before freopen closes the original, and the flush sends text
    // already buffered to the old target. Call this once: a second call would destroy the stream
    // returned by the first.
    const int fd = dup(fileno(stdout));
    std::fflush(stdout);
    if (fd < 0 || !std::freopen("/dev/null", "w", stdout))
        std::abort();
    // Appending: where standard output is a file, the report continues it instead of writing
    // over it from its start.
    report = std::make_unique<std::ofstream>("/proc/self/fd/" + std::to_string(fd), std::ios::app);
    return *report;
}

void RunBenchmarks(int& argc, char** argv, std::ostream& report) {
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&report);
    reporter.SetErrorStream(&report);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report.flush();
}

// Sorts its own copy. An even count averages the middle two: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
// No values give 0.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

TurnMedians TimeInTurns(benchmark::State& state, const std::function<void()>& measured,
                        const std::function<void()>& reference,
                        const std::function<void()>& before) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> measured_s, reference_s;
    bool measured_first = false;
    for (auto _ : state) {
        if (before)
            before();
        const std::function<void()>& one = measured_first ? measured : reference;
        const std::function<void()>& other = measured_first ? reference : measured;
        const auto t0 = Clock::now();
        one();
        const auto t1 = Clock::now();
        other();
        const auto t2 = Clock::now();
        const std::chrono::duration<double> first = t1 - t0, second = t2 - t1;
        // The reference runs first in the first iteration, so there `second` is the measured time.
        // The benchmark needs UseManualTime for the time set below to count.
        measured_s.push_back(measured_first ? first.count() : second.count());
        reference_s.push_back(measured_first ? second.count() : first.count());
        state.SetIterationTime(measured_s.back());
        measured_first = !measured_first;
    }
    return {1e3 * Median(measured_s), 1e3 * Median(reference_s)};
}

// One buffer serves all rows and is not cleared in between, so `row` has to set every byte.
void WriteBmpRows(const std::string& path, int width, int height,
                  void (*row)(void* context, int y, unsigned char* bytes), void* context) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    WriteBmpHeader(f, width, height);
    std::vector<unsigned char> bytes(3 * static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {  // bottom row first
        row(context, y, bytes.data());
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            std::abort();
    }
    // Buffered bytes may be written only on closing, so a write error can first appear here.
    if (std::fclose(f) != 0)
        std::abort();
}

int SceneBackgroundWidth(int side) {
    return (kWindowLeft + side + 3) / 4 * 4;
}

int SceneBackgroundHeight(int side) {
    return kWindowTop + side;
}

// Coordinates are doubled because pixel centres lie at halves, which keeps the test in integers.
// For side 16 the radius is 2 and centre2 is 16; at y = 7 the disc spans x = 6 to 9, since dx = 3
// gives 9 + 1 <= 16 while dx = 5 gives 25 + 1.
void WriteDiscScene(const std::string& folder, int side) {
    const long radius = side / 2 - 6;
    const long centre2 = 2 * (6 + radius);
    WriteBmp(folder + "/disc.bmp", side, side, [&](int y, unsigned char* bytes) {
        for (int x = 0; x < side; ++x) {
            const long dx = 2L * x + 1 - centre2;
            const long dy = 2L * y + 1 - centre2;
            const bool disc = dx * dx + dy * dy <= 4 * radius * radius;
            bytes[3 * x] = 0x00;
            bytes[3 * x + 1] = disc ? 0x00 : 0xFF;
            bytes[3 * x + 2] = 0xFF;
        }
    });
    const int width = SceneBackgroundWidth(side);
    WriteBmp(folder + "/vorla.bmp", width, SceneBackgroundHeight(side),
             [&](int y, unsigned char* bytes) {
                 for (int i = 0; i < 3 * width; ++i)
                     bytes[i] = static_cast<unsigned char>(i * 7 + y * 5 + i / 97);
             });
}
