#include "picture/scan/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "framework/core/interface_text.h"
#include "picture/scan/least_bytes.h"
#include "picture/scan/png_metadata.h"

namespace {

std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The pieces in which libpng reads a chunk's image data (PNG_IDAT_READ_SIZE in its default
// configuration, which Debian's has): the rows it writes of a chunk cut short are those that its
// whole pieces complete.
constexpr std::size_t kReaderPiece = 8192;

bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The seven passes of Adam7: first column and row, then the step between them.
struct Pass {
    int x0, y0, dx, dy;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The picture's rows as the image data holds them: filter byte and packed samples each.
struct RowPlan {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bits = 0;  // a pixel's
    bool interlaced = false;

    std::uint64_t RowBytes(std::uint64_t pixels) const { return 1 + (pixels * bits + 7) / 8; }
    std::uint64_t PassSide(std::uint64_t side, int start, int step) const {
        return side > static_cast<std::uint64_t>(start) ? (side - start + step - 1) / step : 0;
    }
    std::uint64_t TotalBytes() const {
        if (!interlaced)
            return height * RowBytes(width);
        std::uint64_t total = 0;
        for (const Pass& p : kAdam7) {
            const std::uint64_t w = PassSide(width, p.x0, p.dx), h = PassSide(height, p.y0, p.dy);
            if (w > 0)
                total += h * RowBytes(w);
        }
        return total;
    }
    // For each row, whether `bytes` of inflated data complete it.
    std::vector<bool> RowsGiven(std::uint64_t bytes) const {
        std::vector<bool> given(height, false);
        if (!interlaced) {
            const std::uint64_t rows = std::min<std::uint64_t>(height, bytes / RowBytes(width));
            std::fill(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(rows), true);
            return given;
        }
        std::fill(given.begin(), given.end(), true);
        for (const Pass& p : kAdam7) {
            const std::uint64_t w = PassSide(width, p.x0, p.dx), h = PassSide(height, p.y0, p.dy);
            if (w == 0 || h == 0)
                continue;
            const std::uint64_t done = std::min<std::uint64_t>(h, bytes / RowBytes(w));
            bytes -= done * RowBytes(w);
            for (std::uint64_t r = done; r < h; ++r)
                given[p.y0 + r * p.dy] = false;
            if (done < h)
                bytes = 0;
        }
        return given;
    }
};

// Follows the inflated data row by row and finds where it stops being valid: at the first row
// whose filter byte is not one of the five filters, where the reader stops too.
class RowStarts {
public:
    explicit RowStarts(const RowPlan& plan) : plan_(plan) { NextPass(); }

    // Looks at `count` bytes inflated at `offset` of the data; false at a wrong filter byte, and
    // then Valid() is where its row starts.
    bool Look(const unsigned char* bytes, std::size_t count, std::uint64_t offset) {
        while (next_ < offset + count) {
            if (bytes[next_ - offset] > 4)
                return false;
            next_ += row_bytes_;
            if (++row_ == rows_)
                NextPass();
        }
        return true;
    }
    std::uint64_t Valid() const { return next_; }

private:
    // Moves to the next pass that has rows (the one pass of a picture that is not interlaced).
    void NextPass() {
        row_ = 0;
        rows_ = 0;
        while (rows_ == 0 && pass_ < (plan_.interlaced ? 7 : 1)) {
            const Pass p = plan_.interlaced ? kAdam7[pass_] : Pass{0, 0, 1, 1};
            const std::uint64_t w = plan_.PassSide(plan_.width, p.x0, p.dx);
            rows_ = w > 0 ? plan_.PassSide(plan_.height, p.y0, p.dy) : 0;
            row_bytes_ = plan_.RowBytes(w);
            ++pass_;
        }
        if (rows_ == 0)
            next_ = UINT64_MAX;  // past the last row: what follows is surplus, counted elsewhere
    }

    const RowPlan& plan_;
    int pass_ = 0;
    std::uint64_t rows_ = 0;
    std::uint64_t row_ = 0;
    std::uint64_t row_bytes_ = 0;
    std::uint64_t next_ = 0;
};

// Reads IHDR's fields into *plan; false when they are not a valid PNG header.
bool ReadHeader(const unsigned char* ihdr, RowPlan* plan) {
    const std::uint32_t width = Be32(ihdr), height = Be32(ihdr + 4);
    const unsigned depth = ihdr[8], colour = ihdr[9];
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || ihdr[10] != 0 ||
        ihdr[11] != 0 || ihdr[12] > 1)
        return false;
    unsigned channels = 0;
    bool depth_valid = false;
    switch (colour) {
        case 0:
            channels = 1;
            depth_valid = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            break;
        case 3:
            channels = 1;
            depth_valid = depth == 1 || depth == 2 || depth == 4 || depth == 8;
            break;
        case 2:
        case 4:
        case 6:
            channels = colour == 2 ? 3 : colour == 4 ? 2 : 4;
            depth_valid = depth == 8 || depth == 16;
            break;
        default:
            return false;
    }
    if (!depth_valid)
        return false;
    plan->width = width;
    plan->height = height;
    plan->bits = std::uint64_t{channels} * depth;
    plan->interlaced = ihdr[12] == 1;
    return true;
}

// Inflates the image data as it comes, into scratch space, counting what it gives.
class BoundedInflate {
public:
    BoundedInflate(const RowPlan& plan, std::uint64_t most) : rows_(plan), most_(most) {
        initialised_ = inflateInit(&stream_) == Z_OK;
        ok_ = initialised_;
    }
    ~BoundedInflate() {
        if (initialised_)
            inflateEnd(&stream_);
    }
    BoundedInflate(const BoundedInflate&) = delete;
    BoundedInflate& operator=(const BoundedInflate&) = delete;

    // Feeds compressed bytes. False once the data is wrong: it gives more than `most` bytes, or
    // comes after the stream's end (*refusal then says so), or cannot be inflated (then the
    // data ends there).
    bool Feed(const unsigned char* bytes, std::size_t count, std::string* refusal) {
        if (!ok_)
            return false;
        if (ended_) {
            *refusal =
                fw::Translated(QT_TRANSLATE_NOOP("Interface", "压缩的图像数据结束之后还有数据"));
            return false;
        }
        stream_.next_in = const_cast<unsigned char*>(bytes);
        stream_.avail_in = static_cast<uInt>(count);
        while (stream_.avail_in > 0) {
            stream_.next_out = scratch_;
            stream_.avail_out = sizeof scratch_;
            const int result = inflate(&stream_, Z_NO_FLUSH);
            const std::size_t made = sizeof scratch_ - stream_.avail_out;
            if (!rows_.Look(scratch_, made, given_)) {
                given_ = rows_.Valid();
                ok_ = false;
                return false;
            }
            given_ += made;
            if (given_ > most_) {
                char text[160];
                std::snprintf(
                    text, sizeof text,
                    fw::Translated(QT_TRANSLATE_NOOP("Interface",
                                                     "图像数据解压后多于图片各行所需的 %llu 字节"))
                        .c_str(),
                    static_cast<unsigned long long>(most_));
                *refusal = text;
                return false;
            }
            if (result == Z_STREAM_END) {
                ended_ = true;
                if (stream_.avail_in > 0) {
                    *refusal = fw::Translated(
                        QT_TRANSLATE_NOOP("Interface", "压缩的图像数据结束之后还有数据"));
                    return false;
                }
                return true;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                ok_ = false;
                return false;
            }
            if (result == Z_BUF_ERROR && stream_.avail_in > 0 && stream_.avail_out > 0)
                return false;
        }
        return true;
    }
    std::uint64_t Given() const { return given_; }
    // The data given up to a point where it turned out wrong (a chunk whose checksum fails).
    void GoBackTo(std::uint64_t given) {
        given_ = std::min(given_, given);
        ok_ = false;
    }

private:
    RowStarts rows_;
    z_stream stream_{};
    std::uint64_t most_;
    std::uint64_t given_ = 0;
    bool initialised_ = false;
    bool ok_ = false;  // initialised, and the data so far was right
    bool ended_ = false;
    unsigned char scratch_[32 * 1024];
};

}  // namespace

StructureScan ScanPng(ForwardReader& reader, std::uint64_t length, PngScan what) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    StructureScan scan;
    unsigned char head[8 + 8 + 13];
    if (!reader.Bytes(head, 8) || std::memcmp(head, kSignature, 8) != 0)
        return scan;
    RowPlan plan;
    if (!reader.Bytes(head + 8, 8 + 13) || Be32(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0 || !ReadHeader(head + 16, &plan) ||
        !reader.Skip(4)) {
        scan.refusal = fw::Translated(QT_TRANSLATE_NOOP("Interface", "PNG 文件头（IHDR）无效"));
        return scan;
    }
    scan.width = static_cast<int>(plan.width);
    scan.height = static_cast<int>(plan.height);
    const std::uint64_t rows = plan.TotalBytes();
    scan.refusal = TooSmallText("PNG", static_cast<int>(plan.width), static_cast<int>(plan.height),
                                length, rows / 1032);
    if (!scan.refusal.empty())
        return scan;
    const auto inflater = std::make_unique<BoundedInflate>(plan, rows);
    auto piece = std::make_unique<unsigned char[]>(kReaderPiece);
    PngMetadata metadata;
    // The image data can give no more: cut, wrong, or past its stream; or it is not looked at.
    bool data_ended = what == PngScan::kChunks;
    for (int index = 2;; ++index) {
        unsigned char chunk[8];
        if (!reader.Bytes(chunk, 8))
            break;
        const std::uint32_t size = Be32(chunk);
        if (!IsLetter(chunk[4]) || !IsLetter(chunk[5]) || !IsLetter(chunk[6]) ||
            !IsLetter(chunk[7]) || size > 0x7FFFFFFF) {
            char text[160];
            std::snprintf(text, sizeof text,
                          fw::Translated(
                              QT_TRANSLATE_NOOP("Interface", "第 %d 个数据块不是有效的 PNG 数据块"))
                              .c_str(),
                          index);
            scan.refusal = text;
            return scan;
        }
        const bool image_data = std::memcmp(chunk + 4, "IDAT", 4) == 0;
        if (!image_data && size > reader.Left()) {
            scan.refusal =
                fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个数据块声称的长度超出了文件"));
            return scan;
        }
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            break;
        if (IsPngMetadata(chunk + 4)) {
            if (!metadata.Pass(reader, chunk + 4, size, &scan.refusal)) {
                if (!scan.refusal.empty())
                    return scan;
                break;
            }
            if (!reader.Skip(4))
                break;
            continue;
        }
        if (!image_data || data_ended) {
            if (!reader.Skip(std::uint64_t{size} + 4))
                break;
            continue;
        }
        // The reader stops at a chunk whose checksum fails: its data counts for nothing.
        const std::uint64_t given_before = inflater->Given();
        uLong crc = crc32(0, chunk + 4, 4);
        bool cut = false;
        for (std::uint32_t left = size; left > 0;) {
            // As libpng reads a chunk: in pieces of kReaderPiece bytes, none of which it inflates
            // unless it has the whole piece.
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(left, kReaderPiece));
            const auto count =
                static_cast<std::size_t>(std::min<std::uint64_t>(wanted, reader.Left()));
            if (count < wanted || !reader.Bytes(piece.get(), count)) {
                cut = true;
                break;
            }
            left -= static_cast<std::uint32_t>(count);
            crc = crc32(crc, piece.get(), static_cast<uInt>(count));
            if (!data_ended && !inflater->Feed(piece.get(), count, &scan.refusal)) {
                if (!scan.refusal.empty())
                    return scan;
                data_ended = true;
            }
        }
        unsigned char stored[4];
        if (cut || !reader.Bytes(stored, 4)) {
            data_ended = true;
            break;
        }
        if (Be32(stored) != crc) {
            inflater->GoBackTo(given_before);
            data_ended = true;
        }
    }
    if (what == PngScan::kWhole && inflater->Given() < rows && plan.height <= kMostScannedRows)
        scan.rows_given = plan.RowsGiven(inflater->Given());
    return scan;
}
