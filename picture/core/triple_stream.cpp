#include "picture/core/triple_stream.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "framework/files/file_stamp.h"
#include "picture/core/regular_file.h"
#include "picture/core/sampled_rows.h"

namespace {

// Reads `size` bytes at `offset`: with one positioned read of the stream's file, which costs a
// single call, or with a seek and a read where the stream has no file (a stream in memory).
std::size_t ReadAt(std::FILE* stream, std::uint64_t offset, unsigned char* into, std::size_t size) {
    const int fd = ::fileno(stream);
    if (fd < 0) {
        if (::fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0)
            return 0;
        return std::fread(into, 1, size, stream);
    }
    return ReadFileAt(fd, offset, into, size);
}

// Reads row runs that lie next to each other in the file with one read, up to a buffer's worth.
class SpanReader {
public:
    SpanReader(std::FILE* stream, TripleRowSink& sink) : stream_(stream), sink_(sink) {}

    // Queues count triples at byte offset for row y from column x on. False once a read failed.
    bool Add(std::uint64_t offset, int x, int y, std::int64_t count) {
        const std::uint64_t bytes = 3 * static_cast<std::uint64_t>(count);
        if (!runs_.empty() && (offset != end_ || end_ - start_ + bytes > kSpan) && !Flush())
            return false;
        if (runs_.empty())
            start_ = end_ = offset;
        runs_.push_back({x, y, count});
        end_ += bytes;
        return true;
    }

    // Reads the queued span and hands its runs over. False when it came short.
    bool Flush() {
        if (runs_.empty())
            return true;
        const std::size_t size = end_ - start_;
        buffer_.resize(size + kAlign - 1);
        // The span starts on a cache line, wherever the heap put the buffer: both the kernel's
        // copy into it and the conversion of its rows run at their best speed there.
        unsigned char* const span =
            buffer_.data() + (-reinterpret_cast<std::uintptr_t>(buffer_.data()) & (kAlign - 1));
        const std::size_t got = ReadAt(stream_, start_, span, size);
        const unsigned char* bgr = span;
        std::size_t left = got;
        for (const Run& run : runs_) {
            const std::int64_t whole = std::min<std::int64_t>(run.count, left / 3);
            if (whole > 0)
                sink_.Row(run.x, run.y, bgr, static_cast<int>(whole));
            if (whole < run.count)
                break;
            bgr += 3 * whole;
            left -= 3 * whole;
        }
        runs_.clear();
        return got == size;
    }

private:
    // A run longer than this is read on its own.
    static constexpr std::uint64_t kSpan = 1 << 18;
    static constexpr std::size_t kAlign = 64;
    struct Run {
        int x, y;
        std::int64_t count;
    };
    std::FILE* stream_;
    TripleRowSink& sink_;
    std::vector<Run> runs_;
    std::vector<unsigned char> buffer_;
    std::uint64_t start_ = 0, end_ = 0;
};

// Hands on every step-th triple of the runs it receives (each starts at a multiple of step), and
// keeps them when it has somewhere to.
class Sampler : public TripleRowSink {
public:
    Sampler(int step, TripleRowSink& sink, SampledRows* kept)
        : step_(step), sink_(sink), kept_(kept) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        const int sampled = (count - 1) / step_ + 1;
        buffer_.resize(3 * static_cast<std::size_t>(sampled));
        for (std::size_t i = 0; i < static_cast<std::size_t>(sampled); ++i) {
            const unsigned char* from = bgr + 3 * i * static_cast<std::size_t>(step_);
            std::copy(from, from + 3, buffer_.data() + 3 * i);
        }
        if (kept_)
            kept_->Keep(y, x, buffer_.data(), sampled);
        sink_.SampledRow(x, y, step_, buffer_.data(), sampled);
    }

private:
    int step_;
    TripleRowSink& sink_;
    SampledRows* kept_;
    std::vector<unsigned char> buffer_;
};

}  // namespace

TripleStreamResult PlaceVisibleTriples(std::FILE* stream, std::uint64_t length, int width,
                                       int height, const VisibleArea& visible, TripleRowSink& sink,
                                       SampledRows* kept) {
    TripleStreamResult result;
    if (std::feof(stream))
        return result;  // the header reader already met the end
    const off_t position = ::ftello(stream);
    const std::uint64_t start = position < 0 ? length : static_cast<std::uint64_t>(position);
    const std::int64_t triples = static_cast<std::int64_t>((length - std::min(length, start)) / 3);
    result.triples = triples;
    result.last_read = 0;  // the read that meets the end gets no whole triple
    if (width == 0 || triples == 0)
        return result;

    // Grid row q holds triples q * w to q * w + w - 1 and lands on y = height - 1 - q, or on
    // y = height - 1 + q when the width is negative (the signed division counts downward).
    const std::int64_t w = width < 0 ? -static_cast<std::int64_t>(width) : width;
    const std::int64_t rows = (triples + w - 1) / w;
    const std::int64_t h = height;
    std::int64_t first = width > 0 ? h - visible.bottom : visible.top - h + 1;
    std::int64_t last = width > 0 ? h - 1 - visible.top : visible.bottom - h;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, rows - 1);
    const std::int64_t step = std::max(visible.step, 1);
    // The first column that is a multiple of step.
    const std::int64_t left = (std::max<std::int64_t>(visible.left, 0) + step - 1) / step * step;

    // Zoomed out, only the sampled columns go on, and the kept ones are not read again. What is
    // kept is judged by the file's stamp, taken before the first row is read.
    const bool sampled = step > 1;
    if (!sampled)
        kept = nullptr;
    bool stamped = false;
    auto stamp = [&] {
        stamped = true;
        FileStamp now;
        const int fd = ::fileno(stream);
        if (fd >= 0 && TakeStamp(fd, &now))
            kept->Begin(now, {start, width, height, static_cast<int>(step)});
        else
            kept->Clear();
    };
    Sampler sampler(static_cast<int>(step), sink, kept);
    SpanReader reader(stream, sampled ? static_cast<TripleRowSink&>(sampler) : sink);
    for (std::int64_t q = first; q <= last; ++q) {
        const std::int64_t in_row = std::min(w, triples - q * w);
        // One past the last column that is a multiple of step.
        std::int64_t right = std::min<std::int64_t>(visible.right, in_row);
        if (left >= right)
            continue;
        right = (right - 1) / step * step + 1;
        const std::int64_t y = width > 0 ? h - 1 - q : h - 1 + q;
        if (step > 1 && (y % step + step) % step != 0)
            continue;
        if (kept) {
            if (!stamped)
                stamp();
            const unsigned char* bgr =
                kept->Find(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right));
            if (bgr) {
                sink.SampledRow(static_cast<int>(left), static_cast<int>(y), static_cast<int>(step),
                                bgr, static_cast<int>((right - 1 - left) / step + 1));
                continue;
            }
        }
        const std::uint64_t offset = start + 3 * static_cast<std::uint64_t>(q * w + left);
        if (!reader.Add(offset, static_cast<int>(left), static_cast<int>(y), right - left))
            return result;
    }
    reader.Flush();
    return result;
}
