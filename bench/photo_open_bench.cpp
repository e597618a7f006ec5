// Opening a photo in pixpeek against the floor of opening it: `pixpeek -snapshot` of its
// 800 x 600 view against photo_open_floor, which reads only what that view shows and saves the
// same PNG, whole process against whole process, in turns. Prints the medians of wall time and
// peak memory, and open / floor for each.
//
//   build/bench/photo_open_bench [RUNS [WxH]]      (defaults: 7, 6000x4000)
//
// With PHOTO_OPEN_BEFORE=PATH set to another build's pixpeek, that program takes its turns too and
// a "before" line under each case gives its figures against the same floor runs.
//
// The photos are 6000 x 4000 pixels (or W x H) of noise over gradients, made by ImageMagick as a
// JPEG, as a PNG and as a PNG with an alpha channel, in a temporary folder, removed at the end.
// Zoom 1 is floored by a clip read (JPEG) or a whole read (PNG, whose reader cannot clip), zoom 1/8
// by a scaled read (JPEG's DCT scaling) or a whole read.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_peak.h"

namespace {

struct Case {
    const char* photo;
    const char* zoom;  // pixpeek's -zoom
    const char* floor_mode;
    const char* floor_n;
};

const Case kCases[] = {
    {"photo.jpg", "1", "clip", "1"},
    {"photo.jpg", "1/8", "scaled", "8"},
    {"photo.png", "1", "whole", "1"},
    {"photo.png", "1/8", "whole", "8"},
    // With transparency: the readout's values at the file's precision come with the decode.
    {"photo-alpha.png", "1", "whole", "1"},
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything grows: the runs' peaks must be their own.
    ChildStarter starter;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    char folder_template[] = "/tmp/photo_open_bench.XXXXXX";
    const char* folder = mkdtemp(folder_template);
    if (!folder) {
        std::perror("photo_open_bench: mkdtemp");
        return 1;
    }
    const std::string work = folder;
    const char* before_program = std::getenv("PHOTO_OPEN_BEFORE");
    if (before_program && !*before_program)
        before_program = nullptr;
    const std::string size = argc > 2 ? argv[2] : "6000x4000";
    if (size.find_first_not_of("0123456789x") != std::string::npos) {
        std::fprintf(stderr, "photo_open_bench: the size is WxH, not %s\n", size.c_str());
        return 2;
    }
    const std::string make =
        "cd '" + work + "' && convert -size " + size +
        " gradient:'#204080'-'#e0c060' "
        "-attenuate 0.6 +noise Gaussian -depth 8 -write photo.png -quality 90 photo.jpg && "
        "convert photo.png -alpha set -channel A -evaluate set 60% +channel photo-alpha.png";
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "photo_open_bench: ImageMagick's convert could not make the photos\n");
        return 1;
    }
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                          "XDG_CONFIG_HOME=" + work + "/config",
                                          "XDG_RUNTIME_DIR=" + work};
    int failures = 0;
    std::printf("%-14s %-5s %10s %10s %8s %10s %10s %8s\n", "photo", "zoom", "open ms", "floor ms",
                "ratio", "open MB", "floor MB", "ratio");
    for (const Case& c : kCases) {
        const std::vector<std::string> open = {PIXPEEK_PROGRAM, "-snapshot", "open.png",
                                               "-zoom",         c.zoom,      c.photo};
        const std::vector<std::string> floor = {PHOTO_OPEN_FLOOR, c.floor_mode, c.floor_n, c.photo,
                                                "floor.png"};
        std::vector<std::string> before = open;
        before[0] = before_program ? before_program : "";
        // The programs in turn: pixpeek, the floor and, when given, the earlier pixpeek.
        const std::vector<const std::vector<std::string>*> programs =
            before_program ? std::vector<const std::vector<std::string>*>{&open, &floor, &before}
                           : std::vector<const std::vector<std::string>*>{&open, &floor};
        const char* names[] = {"pixpeek", "the floor", "the earlier pixpeek"};
        const std::size_t n = programs.size();
        std::vector<std::vector<double>> ms(n), mb(n);
        // One of each first, so that all start from a warm page cache; then in turns, each
        // round starting with the next.
        for (const auto* program : programs)
            starter.Run(work, *program, env);
        for (int i = 0; i < runs; ++i) {
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t p = (static_cast<std::size_t>(i) + k) % n;
                const ChildRun r = starter.Run(work, *programs[p], env);
                if (!r.exited || r.status != 0) {
                    std::fprintf(stderr, "photo_open_bench: %s failed on %s\n", names[p], c.photo);
                    ++failures;
                }
                ms[p].push_back(r.seconds * 1000);
                mb[p].push_back(static_cast<double>(r.peak_kb) / 1024);
            }
        }
        const double f = Median(ms[1]), fm = Median(mb[1]);
        for (std::size_t p = 0; p < n; p += 2) {
            const double o = Median(ms[p]), om = Median(mb[p]);
            std::printf("%-14s %-5s %10.0f %10.0f %8.2f %10.0f %10.0f %8.2f\n",
                        p == 0 ? c.photo : "  before", c.zoom, o, f, f > 0 ? o / f : 0, om, fm,
                        fm > 0 ? om / fm : 0);
        }
        std::fflush(stdout);
    }
    std::system(("rm -rf '" + work + "'").c_str());
    return failures == 0 ? 0 : 1;
}
