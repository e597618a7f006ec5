#include "picture/core/read_again.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr long kHead = 54;  // bytes the stream has read before the pixels

Bytes Random(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    return bytes;
}

// A file of a head, the pixels and a trailer, read through a stream up to the pixels: the stream
// has read ahead from the file into its buffer, as after a header reader's freads.
struct PictureFile {
    explicit PictureFile(const Bytes& pixels, std::size_t kept) : stream(std::tmpfile()) {
        const Bytes head(kHead, 0x42);
        std::fwrite(head.data(), 1, head.size(), stream);
        std::fwrite(pixels.data(), 1, std::min(kept, pixels.size()), stream);
        if (kept >= pixels.size())
            std::fputc(kTrailer, stream);
        std::fflush(stream);
        std::rewind(stream);
        unsigned char read_head[kHead];
        if (std::fread(read_head, 1, sizeof read_head, stream) != sizeof read_head)
            ADD_FAILURE() << "the head cannot be read back";
    }
    ~PictureFile() { std::fclose(stream); }

    static constexpr int kTrailer = 0x7E;
    std::FILE* stream;
};

using Reader = std::uint64_t (*)(std::FILE*, unsigned char*, std::uint64_t, unsigned char*,
                                 std::size_t, bool*);

// Each reader against each file: the count it read, the pixels as the file holds them, whether it
// said they were the same, and the stream left right after what it read.
TEST(ReadAgain, TakesWhatTheFileHoldsAndSaysWhetherItDiffered) {
    // Large enough for the positioned reads to go in bands on several threads.
    constexpr std::size_t kCount = 3 * 1024 * 1024 + 5;
    const Bytes first = Random(kCount, 1);
    const struct {
        const char* name;
        std::size_t changed_at;  // kCount: nothing changed
        std::size_t kept;        // bytes of the pixels the file holds
        std::size_t piece;
    } cases[] = {
        {"same", kCount, kCount, 512 * 1024},
        {"same in small pieces", kCount, kCount, 64},
        {"changed in what the stream read ahead", 100, kCount, 512 * 1024},
        {"changed in the last eighth", kCount - 3, kCount, 512 * 1024},
        {"changed in small pieces", kCount / 2 + 1, kCount, 64},
        {"cut short in the second eighth", kCount, kCount / 8 + 12345, 512 * 1024},
        {"cut short in what the stream read ahead", kCount, 1000, 512 * 1024},
    };
    const struct {
        const char* name;
        Reader read;
    } readers[] = {{"through the stream", ReadThroughComparing}, {"again", ReadAgainComparing}};
    for (const auto& r : readers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            Bytes file_pixels = first;
            if (c.changed_at < kCount)
                file_pixels[c.changed_at] ^= 0x5A;
            const PictureFile file(file_pixels, c.kept);
            Bytes pixels = first;
            Bytes piece(c.piece);
            bool same = true;
            const std::uint64_t got =
                r.read(file.stream, pixels.data(), kCount, piece.data(), piece.size(), &same);
            const std::size_t held = std::min(c.kept, kCount);
            EXPECT_EQ(got, held);
            EXPECT_EQ(same, c.changed_at >= held);
            EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + held, file_pixels.begin()));
            EXPECT_EQ(std::ftell(file.stream), kHead + static_cast<long>(held));
            EXPECT_EQ(std::fgetc(file.stream), held == kCount ? PictureFile::kTrailer : EOF);
        }
    }
}

}  // namespace
