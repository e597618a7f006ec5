// Any file as pixpeek's picture: header, then triples placed on the grid the header gives.
// Every run must lie inside the visible area, where one read per triple would have put its first
// pixel, in file order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/quiet_trace.h"
#include "picture/core/bmp_header.h"
#include "picture/core/triple_stream.h"

namespace {

constexpr VisibleArea kVisible{-40, -40, 40, 40};

class CheckingSink : public TripleRowSink {
public:
    CheckingSink(int width, int height) : width_(width), height_(height) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        const std::int64_t w = width_ < 0 ? -static_cast<std::int64_t>(width_) : width_;
        if (count <= 0 || x < 0 || x + static_cast<std::int64_t>(count) > w)
            std::abort();
        if (x < kVisible.left || x + count > kVisible.right || y < kVisible.top ||
            y >= kVisible.bottom)
            std::abort();
        const std::int64_t row = width_ > 0 ? height_ - 1LL - y : y - (height_ - 1LL);
        const std::int64_t index = row * w + x;
        if (row < 0 || index < next_)
            std::abort();
        volatile unsigned char touch = bgr[3 * count - 1];  // the run lies inside the buffer
        (void)touch;
        next_ = index + count;
    }

private:
    int width_, height_;
    std::int64_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    bytes.push_back(0);  // fmemopen refuses an empty buffer
    std::FILE* f = fmemopen(bytes.data(), size == 0 ? 1 : size, "rb");
    if (!f)
        return 0;
    if (size == 0)
        std::fgetc(f);
    int width = 0, height = 0;
    ReadBmpHeader(f, &width, &height);
    CheckingSink sink(width, height);
    const TripleStreamResult r = PlaceVisibleTriples(f, size, width, height, kVisible, sink);
    std::fclose(f);
    if (r.triples < 0 || r.triples > static_cast<std::int64_t>(size / 3))
        std::abort();
    return 0;
}
