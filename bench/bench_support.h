// What the benchmarks share: the report on the original standard
// output (the passes trace to standard output, which goes to /dev/null), picture sizes from the
// command line and the median of timed runs.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct PictureSize {
    int width;
    int height;
};

// Takes OPTIONWxH,... (a side S for S x S), such as --sizes=640x480,1024, out of the arguments;
// the defaults when it is absent. Exits with a message naming `wanted` when a size is malformed
// or fails `usable`.
std::vector<PictureSize> TakeSizes(int& argc, char** argv, std::vector<PictureSize> defaults,
                                   const char* option, bool (*usable)(const PictureSize&),
                                   const char* wanted);

// Sends standard output to /dev/null and returns a stream on where it went before.
std::ostream& DivertTrace();

// Runs the selected benchmarks with their console report on `report`.
void RunBenchmarks(int& argc, char** argv, std::ostream& report);

double Median(std::vector<double> values);

// Times `measured` and `reference` once each per iteration of state, in turns (alternately
// first), so that a change in the machine's load touches both alike. The iteration's time is
// the measured run's. `before`, when given, runs at the start of each iteration, outside both
// timings. Gives both medians in milliseconds.
struct TurnMedians {
    double measured_ms;
    double reference_ms;
};
TurnMedians TimeInTurns(benchmark::State& state, const std::function<void()>& measured,
                        const std::function<void()>& reference,
                        const std::function<void()>& before = {});

// Writes a 24-bit BMP of width x height whose bottom-up pixel rows `row(y, bytes)` fills.
template <class RowFill>
void WriteBmp(const std::string& path, int width, int height, RowFill row);
void WriteBmpRows(const std::string& path, int width, int height,
                  void (*row)(void* context, int y, unsigned char* bytes), void* context);

template <class RowFill>
void WriteBmp(const std::string& path, int width, int height, RowFill row) {
    WriteBmpRows(
        path, width, height,
        [](void* context, int y, unsigned char* bytes) {
            (*static_cast<RowFill*>(context))(y, bytes);
        },
        &row);
}

// The compositor's scene for a side S: "disc.bmp", a red disc filling most of an S x S picture
// of the key colour (its bounding square 6 pixels in from each edge), and "vorla.bmp", a
// background just large enough to hold it at (290, 300): (290 + S) rounded up to a multiple of 4
// wide, 300 + S high. S is even and at least 16.
int SceneBackgroundWidth(int side);
int SceneBackgroundHeight(int side);
void WriteDiscScene(const std::string& folder, int side);
