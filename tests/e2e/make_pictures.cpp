// Writes the pictures the end-to-end runs open, into the folder given: "vorla.bmp", the
// compositor's background (a 400 x 400 colour ramp), "picture.bmp", a 64 x 64 red disc on the
// yellow key colour that both programs can open, and "blue.bmp", the same disc in blue.
#include <cstdio>
#include <string>
#include <vector>

#include "picture/core/bmp_header.h"

namespace {

bool Write(const std::string& path, int width, int height, const std::vector<unsigned char>& bgr) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    WriteBmpHeader(f, width, height);
    const bool ok = std::fwrite(bgr.data(), 1, bgr.size(), f) == bgr.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<unsigned char> background;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            background.push_back(static_cast<unsigned char>(x * 255 / 399));
            background.push_back(static_cast<unsigned char>(y * 255 / 399));
            background.push_back(96);
        }
    }
    // Blue, green and red of the disc; the key colour around it is yellow.
    auto disc = [](unsigned char b, unsigned char g, unsigned char r) {
        std::vector<unsigned char> bgr;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int dx = 2 * x + 1 - 64, dy = 2 * y + 1 - 64;
                if (dx * dx + dy * dy <= 40 * 40)
                    bgr.insert(bgr.end(), {b, g, r});
                else
                    bgr.insert(bgr.end(), {0, 255, 255});
            }
        }
        return bgr;
    };
    const bool ok = Write(folder + "/vorla.bmp", 400, 400, background) &&
                    Write(folder + "/picture.bmp", 64, 64, disc(0, 0, 255)) &&
                    Write(folder + "/blue.bmp", 64, 64, disc(255, 0, 0));
    return ok ? 0 : 1;
}
