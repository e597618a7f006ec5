// The stored values of a decoded picture come from what its cache entry kept at the file's own
// precision, not from a decode of their own; only an entry that kept none (a picture decoded in
// parts) has them decoded, and both give the same readout.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "framework/files/file_stamp.h"
#include "picture/core/regular_file.h"
#include "picture/io/picture_cache.h"
#include "picture/io/stored_value.h"
#include "tests/picture/picture_files.h"

namespace {

using picture_files::Bytes;
using picture_files::Encoded;
using picture_files::Noise;

constexpr int kWidth = 6;
constexpr int kHeight = 4;

// A picture of 16 bits a channel, with alpha, whose values differ with seed.
QImage Deep(unsigned seed) {
    QImage deep(kWidth, kHeight, QImage::Format_RGBA64);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1103515245u + 12345u;
            deep.setPixelColor(x, y,
                               QColor::fromRgba64(static_cast<quint16>(seed), 40000 + x * 997,
                                                  static_cast<quint16>(seed >> 16), 65535 - y));
        }
    }
    return deep;
}

class StoredValuesTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        return picture_files::WriteSettled(folder_.path().toStdString(), name, bytes);
    }
    // The picture at path kept by a cache as the view keeps it: whole, over white.
    static void Keep(const std::string& path, PictureCache* cache) {
        std::uint64_t length = 0;
        const StreamOwner stream(OpenRegularFile(path.c_str(), &length));
        ASSERT_TRUE(stream) << path;
        KeepRequest request;
        request.stamped = TakeStamp(::fileno(stream.get()), &request.stamp);
        request.needed = QRect(0, 0, kWidth, kHeight);
        OpenedPicture opened(path.c_str(), stream.get(), length);
        const KeepOutcome kept = cache->Keep(opened, request);
        ASSERT_TRUE(kept) << kept.problem;
    }
    // Every pixel's readout.
    static std::string Readouts(const StoredValues& values) {
        std::string all;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                all += values.Readout(x, y) + "\n";
        return all;
    }

    QTemporaryDir folder_;
};

TEST_F(StoredValuesTest, ComeFromTheCacheEntryWithoutASecondDecode) {
    struct Case {
        const char* name;
        QImage picture;
        const char* says;  // what a readout of it holds
    };
    const Case cases[] = {
        {"deep.png", Deep(3), "]/65535"},
        {"transparent.png", Noise(kWidth, kHeight, true), ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, Encoded(c.picture, "png"));
        PictureCache cache;
        Keep(path, &cache);
        const DecodedPicture& kept = cache.Picture();
        ASSERT_FALSE(kept.stored.values.isNull()) << "the decode kept no values";
        EXPECT_EQ(kept.stored.format, "PNG");
        StoredValues from_entry;
        from_entry.Load(path.c_str(), kept);
        const std::string readouts = Readouts(from_entry);
        EXPECT_NE(readouts.find(c.says), std::string::npos) << readouts;

        // An entry that kept no values (decoded in parts) has them decoded: the same readout.
        DecodedPicture parts;
        parts.width = kWidth;
        parts.height = kHeight;
        StoredValues decoded;
        decoded.Load(path.c_str(), parts);
        EXPECT_EQ(Readouts(decoded), readouts);

        // Values in the entry that are not the file's show that none were decoded again.
        DecodedPicture other;
        other.width = kWidth;
        other.height = kHeight;
        other.stored.format = "PNG";
        other.stored.values = Deep(99);
        StoredValues from_other;
        from_other.Load(path.c_str(), other);
        PictureCache other_cache;
        Keep(Write("other.png", Encoded(Deep(99), "png")), &other_cache);
        StoredValues expected;
        expected.Load(folder_.path().toStdString().append("/other.png").c_str(),
                      other_cache.Picture());
        EXPECT_EQ(Readouts(from_other), Readouts(expected));
        EXPECT_NE(Readouts(from_other), readouts);
    }
}

}  // namespace
