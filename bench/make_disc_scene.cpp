// Writes the compositor's benchmark scene for a side S into a folder: "disc.bmp" (S x S) and
// "vorla.bmp", the background just large enough for it. Used by compare_imagemagick.sh.
//
//   build/bench/make_disc_scene FOLDER SIDE
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"

int main(int argc, char** argv) {
    const long side = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (side < 16 || side > 16384 || side % 2 != 0) {
        std::fprintf(stderr, "usage: make_disc_scene FOLDER SIDE (an even side, 16 to 16384)\n");
        return 2;
    }
    // The header writer traces to standard output; the pictures are all this tool says.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    WriteDiscScene(argv[1], static_cast<int>(side));
    return 0;
}
