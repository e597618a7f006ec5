#include "picture/scan/png_metadata.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/core/interface_text.h"

namespace {

bool Is(const unsigned char* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// Where a chunk's compressed part starts: found byte by byte, as its fields come. zTXt and iCCP:
// a name ended by a zero byte, then the method byte. iTXt: a keyword ended by a zero byte, the
// compression flag and method, a language and a translated keyword each ended by a zero byte; its
// text is compressed when the flag is 1.
class CompressedPart {
public:
    explicit CompressedPart(const unsigned char* type)
        : text_(Is(type, "iTXt")), compressed_(Is(type, "zTXt") || Is(type, "iCCP") || text_) {}

    // Takes one byte of the chunk's fields; true once the compressed part follows it.
    bool Field(unsigned char byte) {
        if (!compressed_)
            return false;
        ++seen_;
        if (zeros_ == 0) {
            zeros_ = byte == 0 ? 1 : 0;
            after_name_ = seen_;
            return false;
        }
        if (!text_)
            return Starts();  // the method byte
        if (seen_ == after_name_ + 1)
            flag_ = byte;
        else if (seen_ > after_name_ + 2 && byte == 0 && ++zeros_ == 3)
            return flag_ == 1 ? Starts() : (compressed_ = false);
        return false;
    }
    bool Started() const { return started_; }

private:
    bool Starts() { return started_ = true; }

    bool text_;
    bool compressed_;  // the chunk may still have a compressed part
    bool started_ = false;
    int zeros_ = 0;
    std::uint64_t seen_ = 0;
    std::uint64_t after_name_ = 0;
    unsigned char flag_ = 0;
};

}  // namespace

bool IsPngMetadata(const unsigned char* type) {
    return Is(type, "tEXt") || Is(type, "zTXt") || Is(type, "iTXt") || Is(type, "iCCP") ||
           Is(type, "sPLT") || Is(type, "eXIf");
}

bool PngMetadata::Pass(ForwardReader& reader, const unsigned char* type, std::uint32_t size,
                       std::string* refusal) {
    if (++chunks_ > kMostPngMetadataChunks) {
        *refusal = fw::FormatText(
            QT_TRANSLATE_NOOP("Interface", "文字等附加数据块多于 %d 个（没有图片需要这么多）"),
            kMostPngMetadataChunks);
        return false;
    }
    auto over = [&] {
        if (bytes_ <= kMostPngMetadataBytes)
            return false;
        *refusal =
            fw::FormatText(QT_TRANSLATE_NOOP("Interface", "文字等附加数据解压后多于 %llu 字节"),
                           static_cast<unsigned long long>(kMostPngMetadataBytes));
        return true;
    };
    bytes_ += size;
    if (over())
        return false;
    CompressedPart part(type);
    z_stream stream{};
    bool inflating = false, ended = false;
    constexpr std::size_t kPiece = 8192, kScratch = 32 * 1024;
    const auto piece = std::make_unique<unsigned char[]>(kPiece + kScratch);
    unsigned char* scratch = piece.get() + kPiece;
    bool passed = true;
    for (std::uint32_t left = size; left > 0 && passed;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint32_t>(left, kPiece));
        if (!reader.Bytes(piece.get(), count)) {
            passed = false;
            break;
        }
        left -= static_cast<std::uint32_t>(count);
        std::size_t at = 0;
        while (at < count && !part.Started())
            part.Field(piece[at++]);
        if (!part.Started() || ended || at == count)
            continue;
        if (!inflating) {
            inflating = inflateInit(&stream) == Z_OK;
            ended = !inflating;
        }
        stream.next_in = piece.get() + at;
        stream.avail_in = static_cast<uInt>(count - at);
        while (stream.avail_in > 0 && !ended) {
            stream.next_out = scratch;
            stream.avail_out = kScratch;
            const int result = inflate(&stream, Z_NO_FLUSH);
            bytes_ += kScratch - stream.avail_out;
            if (over()) {
                passed = false;
                break;
            }
            ended = result != Z_OK;  // the stream's end, or data that cannot be inflated
        }
    }
    if (inflating)
        inflateEnd(&stream);
    return passed;
}
