#include "picture/io/picture_cache.h"

#include <new>
#include <utility>

namespace {

const DecodedPicture kNoPicture;

// The rows of a caller that names no allocator: from the C++ heap, as the program's other blocks.
void* NewRows(std::size_t bytes) {
    return new (std::nothrow) unsigned char[bytes];
}
void DeleteRows(void* rows) {
    delete[] static_cast<unsigned char*>(rows);
}

}  // namespace

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

const DecodedPicture& PictureCache::Picture() const {
    return kept_ ? *kept_ : kNoPicture;
}

void PictureCache::Release() {
    kept_.reset();
}

void PictureCache::Forget() {
    kept_.reset();
    frames_decoder_.reset();
    decoder_stamp_ = FileStamp{};
}

std::shared_ptr<const DecodedPicture> PictureCache::WholeFor(const FileStamp& stamp,
                                                             bool stamped) const {
    if (kept_ && kept_->packed && kept_->stamped && stamped && Unchanged(kept_->stamp, stamp))
        return kept_;
    return nullptr;
}

KeepOutcome PictureCache::Keep(OpenedPicture& opened, const KeepRequest& request) {
    const int width = opened.width();
    const int height = opened.height();
    const QRect picture(0, 0, width, height);
    const bool same = kept_ && kept_->Holds() && kept_->stamped && request.stamped &&
                      kept_->width == width && kept_->height == height &&
                      kept_->frame == opened.frame() && Unchanged(kept_->stamp, request.stamp);
    if (same && (kept_->packed || (QRegion(request.needed & picture) - kept_->decoded).isEmpty()))
        return KeepOutcome{KeepOutcome::kKept, std::string(), 0};
    if (opened.way() == OpenedPicture::kDecoded && !request.packed_rows)
        return KeepDecoded(opened, request, same);
    return KeepPacked(opened, request);
}

void PictureCache::Decode(const KeepRequest& request, const std::function<void()>& decode) const {
    if (request.decode_within)
        request.decode_within(decode);
    else
        decode();
}

DecodedPicture& PictureCache::Start(const OpenedPicture& opened, const KeepRequest& request) {
    kept_.reset();  // let go of before the new picture is obtained
    kept_ = std::make_shared<DecodedPicture>();
    // Without a stamp the picture serves this read only: a stamp of nothing matches no file.
    kept_->stamped = request.stamped;
    kept_->stamp = request.stamped ? request.stamp : FileStamp{};
    kept_->width = opened.width();
    kept_->height = opened.height();
    kept_->frame = opened.frame();
    return *kept_;
}

KeepOutcome PictureCache::KeepPacked(OpenedPicture& opened, const KeepRequest& request) {
    kept_.reset();  // let go of before the new picture is obtained
    const std::uint64_t bytes = 3 * static_cast<std::uint64_t>(opened.width()) *
                                static_cast<std::uint64_t>(opened.height());
    void* (*allocate)(std::size_t) = request.allocate ? request.allocate : NewRows;
    void (*release)(void*) = request.release ? request.release : DeleteRows;
    PackedRows rows(static_cast<unsigned char*>(allocate(static_cast<std::size_t>(bytes))),
                    ReleaseRows{release});
    if (!rows)
        return KeepOutcome{KeepOutcome::kNoMemory, std::string(), bytes};
    PictureRequest read_request;
    read_request.packed = rows.get();
    read_request.matte = request.matte;
    PictureRead read;
    Decode(request, [&] { read = opened.Read(read_request); });
    if (!read)
        return KeepOutcome{KeepOutcome::kRefused, read.problem, 0};
    std::string incomplete = opened.Incomplete();
    if (request.whole_only && !incomplete.empty())
        return KeepOutcome{KeepOutcome::kRefused, std::move(incomplete), 0};
    // Padded rows need no decoder: an animated picture's goes.
    if (opened.way() != OpenedPicture::kDecoded)
        frames_decoder_.reset();
    DecodedPicture& kept = Start(opened, request);
    kept.read = ++reads_;
    kept.packed = std::move(rows);
    kept.decoded = QRect(0, 0, opened.width(), opened.height());
    kept.incomplete = std::move(incomplete);
    return KeepOutcome{KeepOutcome::kKept, std::string(), 0};
}

void PictureCache::KeepFramesDecoder(OpenedPicture& opened, const KeepRequest& request) {
    if (opened.frames() <= 1 || !request.stamped) {
        frames_decoder_.reset();
        return;
    }
    // An animated picture goes on from the frame that the kept decoder read last.
    if (frames_decoder_ && Unchanged(decoder_stamp_, request.stamp))
        opened.UseDecoder(frames_decoder_);
    else
        decoder_stamp_ = request.stamp;
    frames_decoder_ = opened.Decoder();
}

KeepOutcome PictureCache::KeepDecoded(OpenedPicture& opened, const KeepRequest& request,
                                      bool same) {
    KeepFramesDecoder(opened, request);
    const QRect picture(0, 0, opened.width(), opened.height());
    const QRect part = (same ? QRegion(request.needed & picture) - kept_->decoded
                             : QRegion(request.needed & picture))
                           .boundingRect();
    if (!same)
        Start(opened, request).read = ++reads_;
    DecodedPicture& kept = *kept_;
    PictureRequest read_request;
    read_request.matte = request.matte;
    PictureRead read;
    // The first paint's part alone when it is under half the picture. Any later need is met by
    // the whole picture, once: each part read anew decodes the rows above it again, so scrolling
    // part by part would cost that at every step.
    if (!part.isEmpty() && kept.decoded.isEmpty() &&
        2 * static_cast<long long>(part.width()) * part.height() <
            static_cast<long long>(picture.width()) * picture.height() &&
        opened.DecodesParts()) {
        QImage piece;
        read_request.image = &piece;
        read_request.part = part;
        Decode(request, [&] { read = opened.Read(read_request); });
        if (!read) {
            kept_.reset();
            return KeepOutcome{KeepOutcome::kRefused, read.problem, 0};
        }
        kept.parts.push_back({part, std::move(piece)});
        kept.decoded += part;
        return KeepOutcome{KeepOutcome::kKept, std::string(), 0};
    }
    kept.parts.clear();  // let go of before the whole picture is obtained
    read_request.image = &kept.image;
    read_request.stored = &kept.stored.values;
    Decode(request, [&] { read = opened.Read(read_request); });
    if (!read) {
        kept_.reset();
        return KeepOutcome{KeepOutcome::kRefused, read.problem, 0};
    }
    kept.decoded = picture;
    kept.stored.format = opened.FormatName();
    kept.incomplete = opened.Incomplete();
    if (request.whole_only && !kept.incomplete.empty()) {
        std::string incomplete = std::move(kept.incomplete);
        kept_.reset();
        return KeepOutcome{KeepOutcome::kRefused, std::move(incomplete), 0};
    }
    return KeepOutcome{KeepOutcome::kKept, std::string(), 0};
}
