// The cache of decoded pictures: a picture is read once and kept while its file keeps its stamp,
// by the rules each caller asks for (packed rows from the caller's allocator, or the reader's
// image), and let go of as those rules say.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/files/file_stamp.h"
#include "picture/core/regular_file.h"
#include "picture/io/picture_cache.h"
#include "tests/hostile_pictures.h"
#include "tests/picture/picture_files.h"

namespace {

using picture_files::Bytes;
using picture_files::Encoded;
using picture_files::Noise;
using picture_files::PackedRows;
using picture_files::PaddedBmp;

constexpr std::uint32_t kWhite = 0xFFFFFF;

// A file of the folder, open as the callers open it, with its stamp taken before it is judged.
struct OpenFile {
    StreamOwner stream;
    std::uint64_t length = 0;
    FileStamp stamp;
    bool stamped = false;
};

class PictureCacheTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        return picture_files::WriteSettled(folder_.path().toStdString(), name, bytes);
    }
    OpenFile Open(const std::string& path) {
        OpenFile file;
        file.stream.reset(OpenRegularFile(path.c_str(), &file.length));
        EXPECT_TRUE(file.stream) << path;
        if (file.stream)
            file.stamped = TakeStamp(::fileno(file.stream.get()), &file.stamp);
        return file;
    }
    static KeepRequest Request(const OpenFile& file, bool packed_rows) {
        KeepRequest request;
        request.stamp = file.stamp;
        request.stamped = file.stamped;
        request.packed_rows = packed_rows;
        request.needed = QRect(0, 0, 1 << 15, 1 << 15);
        request.matte = kWhite;
        return request;
    }
    // The kept picture's pixels as packed rows, however they are kept.
    static Bytes KeptRows(const DecodedPicture& kept) {
        if (kept.packed)
            return Bytes(kept.packed.get(), kept.packed.get() + 3 * kept.width * kept.height);
        return PackedRows(kept.image);
    }

    QTemporaryDir folder_;
};

// A picture is read once while its file is unchanged, and read again once the file changes; the
// pixels kept are the file's, however they are asked to be kept.
TEST_F(PictureCacheTest, KeepsAPictureWhileItsFileIsUnchanged) {
    const QImage first = Noise(6, 5, false, 1);
    const QImage second = Noise(6, 5, false, 2);
    struct Case {
        const char* name;
        Bytes (*write)(const QImage&);
        bool packed_rows;
    };
    const Case cases[] = {
        {"padded.bmp", [](const QImage& p) { return PaddedBmp(p); }, false},
        {"picture.png", [](const QImage& p) { return Encoded(p, "png"); }, false},
        {"picture.png", [](const QImage& p) { return Encoded(p, "png"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.packed_rows ? ", packed rows" : ""));
        const std::string path = Write(c.name, c.write(first));
        PictureCache cache;
        std::shared_ptr<const DecodedPicture> kept;
        for (int paint = 0; paint < 3; ++paint) {
            const OpenFile file = Open(path);
            ASSERT_TRUE(file.stamped);
            OpenedPicture opened(path.c_str(), file.stream.get(), file.length);
            const KeepOutcome outcome = cache.Keep(opened, Request(file, c.packed_rows));
            ASSERT_TRUE(outcome) << outcome.problem;
            EXPECT_EQ(cache.reads(), 1u) << "paint " << paint << " read the file again";
            if (paint == 0)
                kept = cache.Kept();
            EXPECT_EQ(cache.Kept(), kept);
        }
        ASSERT_TRUE(kept);
        EXPECT_EQ(KeptRows(*kept), PackedRows(first));
        EXPECT_EQ(kept->incomplete, "");

        Write(c.name, c.write(second));
        const OpenFile file = Open(path);
        OpenedPicture opened(path.c_str(), file.stream.get(), file.length);
        ASSERT_TRUE(cache.Keep(opened, Request(file, c.packed_rows)));
        EXPECT_EQ(cache.reads(), 2u);
        EXPECT_EQ(KeptRows(cache.Picture()), PackedRows(second));
        EXPECT_EQ(KeptRows(*kept), PackedRows(first)) << "a share held stays as it was";
    }
}

// Counts of what the caller's allocator gave and took back, and of the decodes run in its scope.
struct Allocations {
    static inline int given = 0;
    static inline int released = 0;
    static inline bool fail = false;
    static inline int within = 0;
    static void* Allocate(std::size_t bytes) {
        if (fail)
            return nullptr;
        ++given;
        return std::malloc(bytes);
    }
    static void Release(void* block) {
        ++released;
        std::free(block);
    }
};

// Packed rows come from the caller's allocator and go back to it once nothing holds them; the
// decode runs within the caller's scope; a refused allocation is told with its size and leaves
// nothing kept.
TEST_F(PictureCacheTest, PackedRowsComeFromAndGoBackToTheCallersAllocator) {
    Allocations::given = Allocations::released = Allocations::within = 0;
    Allocations::fail = false;
    PictureCache cache;
    const auto keep = [&](const std::string& path) {
        const OpenFile file = Open(path);
        OpenedPicture opened(path.c_str(), file.stream.get(), file.length);
        KeepRequest request = Request(file, true);
        request.allocate = Allocations::Allocate;
        request.release = Allocations::Release;
        request.decode_within = [](const std::function<void()>& decode) {
            ++Allocations::within;
            decode();
        };
        return cache.Keep(opened, request);
    };
    const std::string first = Write("first.png", Encoded(Noise(7, 3, true), "png"));
    const std::string second = Write("second.png", Encoded(Noise(9, 4, false), "png"));
    ASSERT_TRUE(keep(first));
    EXPECT_EQ(Allocations::given, 1);
    EXPECT_EQ(Allocations::within, 1);
    EXPECT_EQ(KeptRows(cache.Picture()),
              PackedRows(picture_files::Over(Noise(7, 3, true), kWhite)));
    {
        const std::shared_ptr<const DecodedPicture> held = cache.Kept();
        ASSERT_TRUE(keep(second));
        EXPECT_EQ(Allocations::given, 2);
        EXPECT_EQ(Allocations::released, 0) << "released while a pass still holds it";
    }
    EXPECT_EQ(Allocations::released, 1);

    Allocations::fail = true;
    const KeepOutcome refused = keep(first);
    EXPECT_EQ(refused.kind, KeepOutcome::kNoMemory);
    EXPECT_EQ(refused.bytes, 7u * 3u * 3u);
    EXPECT_FALSE(cache.Picture().Holds());
    EXPECT_EQ(cache.Kept(), nullptr);
    EXPECT_EQ(Allocations::released, 2) << "the kept picture goes before the next is obtained";
    EXPECT_EQ(Allocations::within, 2) << "nothing is decoded without its rows";
}

// A kept picture in packed rows is found by its file's stamp alone while that file is unchanged;
// not for another file, nor without a stamp, nor when kept as the reader's image.
TEST_F(PictureCacheTest, FindsAWholePictureByItsFilesStamp) {
    const std::string path = Write("picture.png", Encoded(Noise(4, 4, false), "png"));
    const std::string other = Write("other.png", Encoded(Noise(4, 4, false), "png"));
    const OpenFile file = Open(path);
    ASSERT_TRUE(file.stamped);
    for (const bool packed_rows : {false, true}) {
        SCOPED_TRACE(packed_rows);
        PictureCache cache;
        OpenedPicture opened(path.c_str(), file.stream.get(), file.length);
        ASSERT_TRUE(cache.Keep(opened, Request(file, packed_rows)));
        const std::shared_ptr<const DecodedPicture> found = cache.WholeFor(file.stamp, true);
        EXPECT_EQ(found != nullptr, packed_rows);
        EXPECT_EQ(cache.WholeFor(file.stamp, false), nullptr);
        EXPECT_EQ(cache.WholeFor(Open(other).stamp, true), nullptr);
        cache.Forget();
        EXPECT_EQ(cache.WholeFor(file.stamp, true), nullptr);
        if (found) {
            EXPECT_EQ(KeptRows(*found), PackedRows(Noise(4, 4, false))) << "held past Forget";
        }
    }
}

// A picture whose data ends early is kept with its rows as far as they go and what the read said
// of it, or refused with that text when the caller composites only whole pictures.
TEST_F(PictureCacheTest, AnIncompletePictureIsKeptOrRefusedAsAsked) {
    Bytes png = hostile_pictures::Png(64, 64);
    png.resize(png.size() * 2 / 3);
    const std::string path = Write("cut.png", png);
    const OpenFile file = Open(path);
    PictureCache cache;
    std::string said;
    for (const bool whole_only : {false, true}) {
        SCOPED_TRACE(whole_only);
        OpenedPicture opened(path.c_str(), file.stream.get(), file.length);
        ASSERT_EQ(opened.way(), OpenedPicture::kDecoded);
        cache.Forget();
        KeepRequest request = Request(file, true);
        request.whole_only = whole_only;
        const KeepOutcome outcome = cache.Keep(opened, request);
        if (!whole_only) {
            ASSERT_TRUE(outcome) << outcome.problem;
            said = cache.Picture().incomplete;
            EXPECT_FALSE(said.empty());
            continue;
        }
        EXPECT_EQ(outcome.kind, KeepOutcome::kRefused);
        EXPECT_EQ(outcome.problem, said);
        EXPECT_EQ(cache.Kept(), nullptr);
    }
}

// An animated picture's decoder is kept while its file keeps its stamp, so that a later frame
// goes on from the one read last; a changed file gets a decoder of its own.
TEST_F(PictureCacheTest, AnAnimatedPicturesDecoderGoesOnWhileItsFileIsUnchanged) {
    const Bytes gif = hostile_pictures::GifOf(
        hostile_pictures::GifHeader(8, 8), {hostile_pictures::GifImage(8, 8, false, 7, 0, 0, 0),
                                            hostile_pictures::GifImage(8, 8, false, 7, 0, 0, 1),
                                            hostile_pictures::GifImage(8, 8, false, 7, 0, 0, 2)});
    const std::string path = Write("animated.gif", gif);
    PictureCache cache;
    std::shared_ptr<PictureDecoder> first;
    for (int frame = 0; frame < 3; ++frame) {
        const OpenFile file = Open(path);
        OpenedPicture opened(path.c_str(), file.stream.get(), file.length);
        ASSERT_EQ(opened.frames(), 3);
        opened.SetFrame(frame);
        ASSERT_TRUE(cache.Keep(opened, Request(file, false)));
        EXPECT_EQ(cache.Picture().frame, frame);
        EXPECT_EQ(cache.reads(), static_cast<unsigned>(frame + 1)) << "each frame is a read";
        if (frame == 0)
            first = opened.Decoder();
        EXPECT_EQ(opened.Decoder(), first) << "frame " << frame << " started a decoder anew";
    }
    Write("animated.gif", gif);
    const OpenFile file = Open(path);
    OpenedPicture opened(path.c_str(), file.stream.get(), file.length);
    opened.SetFrame(1);
    ASSERT_TRUE(cache.Keep(opened, Request(file, false)));
    EXPECT_NE(opened.Decoder(), first);
}

}  // namespace
