// Writes the sample pictures: the background "vorla.bmp" and a few disc pictures (red discs on
// the yellow key colour); and on its own, the same background in a size for real pictures. With
// --check it compares the pictures with the files in the folder instead, so that a test can tell
// when samples/ is out of date.
//
//   make_samples FOLDER                     write the samples into FOLDER
//   make_samples --check FOLDER             exit 1 when a file in FOLDER differs from what would
//                                           be written
//   make_samples --large-background FILE    write a background for pictures up to 1024 x 1024
//
// Pictures use the programs' layout: the 54-byte header, then width x height packed triples
// (blue, green, red), bottom row first, no row padding. Only integer arithmetic, so the bytes
// are the same on every machine.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Pixel {
    unsigned char blue, green, red;
};

class Picture {
public:
    Picture(int width, int height, Pixel fill)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    // Row y counts from the top as displayed.
    void Set(int x, int y, Pixel p) { pixels_[static_cast<std::size_t>(y) * width_ + x] = p; }

    std::vector<unsigned char> Bytes() const {
        const std::uint32_t image = static_cast<std::uint32_t>(width_) * height_ * 3;
        std::vector<unsigned char> b;
        auto put = [&b](std::uint32_t v, int size) {
            for (int i = 0; i < size; ++i)
                b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        b.push_back('B');
        b.push_back('M');
        put(image + 54, 4);  // file size
        put(0, 4);           // two reserved words
        put(54, 4);          // pixel offset
        put(40, 4);          // information header size
        put(static_cast<std::uint32_t>(width_), 4);
        put(static_cast<std::uint32_t>(height_), 4);
        put(1, 2);   // planes
        put(24, 2);  // bits a pixel
        put(0, 4);   // no compression
        put(image, 4);
        put(3780, 4);  // 96 dots an inch, both ways
        put(3780, 4);
        put(0, 4);  // colours used
        put(0, 4);  // important colours
        for (int y = height_ - 1; y >= 0; --y) {
            for (int x = 0; x < width_; ++x) {
                const Pixel& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
                b.push_back(p.blue);
                b.push_back(p.green);
                b.push_back(p.red);
            }
        }
        return b;
    }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

constexpr Pixel kKey{0x00, 0xFF, 0xFF};
constexpr Pixel kRed{0x00, 0x00, 0xFF};

// A colour wheel from left to right, darkening downward, crossed by diagonal stripes, so that a
// blend over any part of it shows.
Picture Background(int width, int height) {
    Picture p(width, height, Pixel{0, 0, 0});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int hue = x * 1536 / width;  // six segments of 256 steps
            const int step = hue % 256;
            int r = 0, g = 0, b = 0;
            switch (hue / 256) {
                case 0:
                    r = 255, g = step;
                    break;
                case 1:
                    r = 255 - step, g = 255;
                    break;
                case 2:
                    g = 255, b = step;
                    break;
                case 3:
                    g = 255 - step, b = 255;
                    break;
                case 4:
                    r = step, b = 255;
                    break;
                default:
                    r = 255, b = 255 - step;
                    break;
            }
            const int shade = 255 - y * 160 / height;
            const bool stripe = (x + y) / 12 % 4 == 0;
            const int scale = stripe ? shade / 2 : shade;
            p.Set(x, y,
                  Pixel{static_cast<unsigned char>(b * scale / 255),
                        static_cast<unsigned char>(g * scale / 255),
                        static_cast<unsigned char>(r * scale / 255)});
        }
    }
    return p;
}

// A red disc of radius R whose bounding square has its top-left pixel at (left, top): the pixels
// whose centres lie within R of the square's centre, which fill exactly a 2R x 2R box.
Picture Disc(int width, int height, int left, int top, int radius) {
    Picture p(width, height, kKey);
    const int cx2 = 2 * (left + radius);  // doubled coordinates keep pixel centres integral
    const int cy2 = 2 * (top + radius);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = 2 * x + 1 - cx2;
            const int dy = 2 * y + 1 - cy2;
            if (dx * dx + dy * dy <= 4 * radius * radius)
                p.Set(x, y, kRed);
        }
    }
    return p;
}

struct Sample {
    const char* name;
    Picture picture;
};

std::vector<Sample> Samples() {
    // The largest disc picture is 64 x 64, so the background must be at least 290 + 64 wide and
    // 300 + 64 high; its width stays a multiple of 4.
    return {
        {"vorla.bmp", Background(356, 364)},          {"disc_r8.bmp", Disc(32, 32, 10, 6, 8)},
        {"disc_r16.bmp", Disc(48, 40, 8, 4, 16)},     {"disc_r24.bmp", Disc(64, 64, 8, 12, 24)},
        {"disc_r30_w62.bmp", Disc(62, 62, 1, 1, 30)},  // a width that is not a multiple of 4
        {"nodisc.bmp", Picture(40, 40, kKey)},
    };
}

// The compositor blends a W x H picture over the background from (290, 300) on: for pictures up
// to 1024 x 1024 the background is at least 1314 x 1324, and its width stays a multiple of 4.
Picture LargeBackground() {
    return Background(1316, 1324);
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[65536];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return bytes;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    const bool large = argc == 3 && std::strcmp(argv[1], "--large-background") == 0;
    if (argc != 2 && !check && !large) {
        std::fprintf(stderr, "usage: %s [--check] FOLDER | --large-background FILE\n", argv[0]);
        return 2;
    }
    if (large) {
        if (!WriteFile(argv[2], LargeBackground().Bytes())) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    const std::string folder = argv[argc - 1];
    int failures = 0;
    for (const Sample& s : Samples()) {
        const std::string path = folder + "/" + s.name;
        const std::vector<unsigned char> bytes = s.picture.Bytes();
        if (check) {
            if (ReadFile(path) != bytes) {
                std::fprintf(stderr, "%s differs from what make_samples writes\n", path.c_str());
                ++failures;
            }
        } else if (WriteFile(path, bytes)) {
            std::printf("%s: %d x %d\n", path.c_str(), s.picture.width(), s.picture.height());
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
