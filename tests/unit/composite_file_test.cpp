// Replacing a file with a picture: whole or not at all, whoever else writes or reads it.
#include "compositor/composite_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "tests/unit/stdout_capture.h"

namespace {

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[1 << 16];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return bytes;
}

// Two writers replace the same file with pictures of their own while a reader reads it: every
// read finds one writer's whole picture, never an empty, short or mixed one.
TEST(ReplaceWithPicture, TwoWritersLeaveOneWholePicture) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("mid.bmp").toStdString();
    const int width = 300, height = 300;
    const std::size_t bytes = 3u * width * height;
    const std::vector<unsigned char> a(bytes, 0x11), b(bytes, 0x22);
    StdoutCapture trace;  // the header writer's trace lines
    ASSERT_TRUE(ReplaceWithPicture(path.c_str(), a.data(), width, height, bytes));

    std::atomic<bool> done{false};
    std::atomic<int> bad{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            const std::vector<unsigned char> seen = ReadAll(path);
            const bool whole = seen.size() == 54 + bytes &&
                               (std::vector<unsigned char>(seen.begin() + 54, seen.end()) == a ||
                                std::vector<unsigned char>(seen.begin() + 54, seen.end()) == b);
            bad += !whole;
            ++reads;
        }
    });
    auto write = [&](const std::vector<unsigned char>& pixels) {
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(ReplaceWithPicture(path.c_str(), pixels.data(), width, height, bytes));
    };
    std::thread writer_a(write, std::cref(a));
    std::thread writer_b(write, std::cref(b));
    writer_a.join();
    writer_b.join();
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    // No working file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mid.bmp"});
}

TEST(ReplaceWithPicture, AFolderThatCannotTakeItChangesNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing/mid.bmp").toStdString();
    const std::vector<unsigned char> pixels(12, 7);
    EXPECT_FALSE(ReplaceWithPicture(path.c_str(), pixels.data(), 2, 2, pixels.size()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

}  // namespace
