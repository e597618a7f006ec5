// The least a composite of the benchmark's scene can cost as a process of its own: maps
// "vorla.bmp" and the picture, blends the picture over the background's window at (290, 300)
// through the edge of the disc that the caller names (no search), and writes "mid.bmp" from a
// 1 MiB buffer, a band of rows at a time. No view, no PNG, no second read of the picture. The
// blend is the compositor's own, so that "mid.bmp" is byte for byte the one discblend writes.
//
//   build/bench/mapped_composite_floor PICTURE LEFT TOP RADIUS   (in the scene's folder)
//
// Both files must be 24-bit BMPs with the 54-byte header in packed rows, as the scene's are.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compositor/blend.h"
#include "compositor/coverage_mask.h"
#include "picture/core/bmp_header.h"

namespace {

constexpr int kWindowX = 290;
constexpr int kWindowY = 300;
constexpr std::size_t kPiece = std::size_t{1} << 20;

struct Mapped {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    int width = 0;
    int height = 0;
};

std::int32_t Le32(const unsigned char* p) {
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
}

// Maps a packed 24-bit BMP whole; exits when it is not one.
Mapped Map(const char* path) {
    Mapped m;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size < 54) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    m.size = static_cast<std::size_t>(st.st_size);
    void* at = ::mmap(nullptr, m.size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED) {
        std::fprintf(stderr, "cannot map %s\n", path);
        std::exit(1);
    }
    m.bytes = static_cast<const unsigned char*>(at);
    m.width = Le32(m.bytes + 18);
    m.height = Le32(m.bytes + 22);
    if (m.width <= 0 || m.height <= 0 ||
        54 + 3 * static_cast<std::uint64_t>(m.width) * m.height > m.size) {
        std::fprintf(stderr, "%s is not a packed 24-bit BMP\n", path);
        std::exit(1);
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: mapped_composite_floor PICTURE LEFT TOP RADIUS\n");
        return 2;
    }
    const Mapped picture = Map(argv[1]);
    const Mapped background = Map("vorla.bmp");
    const int left = std::atoi(argv[2]);
    const int top = std::atoi(argv[3]);
    const int radius = std::atoi(argv[4]);
    const int width = picture.width;
    const int height = picture.height;
    if (kWindowX + width > background.width || kWindowY + height > background.height) {
        std::fprintf(stderr, "the background is too small for the picture\n");
        return 1;
    }
    // The mask's trace goes to standard output, as discblend's does.
    DiscEdge edge;
    MakeDiscEdge(radius, &edge);

    const std::size_t row_bytes = 3 * static_cast<std::size_t>(width);
    const int band_rows = static_cast<int>(std::max<std::size_t>(1, kPiece / row_bytes));
    std::vector<unsigned char> band(band_rows * row_bytes);
    std::vector<unsigned char*> out_rows(band_rows), picture_rows(band_rows),
        window_rows(band_rows);

    const int fd = ::open("mid.bmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    unsigned char header[54];
    BmpHeaderBytes(width, height, header);
    if (fd < 0 || ::write(fd, header, sizeof header) != sizeof header) {
        std::fprintf(stderr, "cannot write mid.bmp\n");
        return 1;
    }
    // Stored rows go out bottom row first; stored row s is displayed row height - 1 - s. A band
    // of stored rows [s, s + n) is displayed rows [height - s - n, height - s), its row table
    // counted from its top.
    for (int s = 0; s < height; s += band_rows) {
        const int n = std::min(band_rows, height - s);
        const int first_shown = height - s - n;
        for (int k = 0; k < n; ++k) {
            const int stored = s + n - 1 - k;
            out_rows[k] = band.data() + static_cast<std::size_t>(n - 1 - k) * row_bytes;
            picture_rows[k] = const_cast<unsigned char*>(picture.bytes + 54 + stored * row_bytes);
            const std::size_t window_stored =
                static_cast<std::size_t>(background.height - kWindowY - height) + stored;
            window_rows[k] = const_cast<unsigned char*>(
                background.bytes + 54 +
                window_stored * 3 * static_cast<std::size_t>(background.width) +
                3 * static_cast<std::size_t>(kWindowX));
        }
        BlendThroughEdge(out_rows.data(), picture_rows.data(), window_rows.data(), width, n, left,
                         top - first_shown, edge);
        const std::size_t bytes = static_cast<std::size_t>(n) * row_bytes;
        if (::write(fd, band.data(), bytes) != static_cast<ssize_t>(bytes)) {
            std::fprintf(stderr, "cannot write mid.bmp\n");
            return 1;
        }
    }
    return ::close(fd) == 0 ? 0 : 1;
}
