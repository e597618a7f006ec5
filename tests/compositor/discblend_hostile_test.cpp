// The compositing pass where files are linked, swapped, rewritten or huge: mid.bmp is replaced
// whole or not at all, never through a link and never over the picture itself; a failure is shown
// once while it repeats; and a pass reads no more than the headers describe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <new>
#include <thread>

#include "compositor/coverage_mask.h"
#include "framework/pass/large_block.h"
#include "picture/core/row_layout.h"
#include "tests/address_sanitizer.h"
#include "tests/compositor/pass_fixture.h"
#include "tests/hostile_pictures.h"

namespace {

constexpr char kPictureIsComposite[] =
    "打开的图片就是 mid.bmp：合成结果不写入文件，以免覆盖这张图片。";

Bytes Text(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

class DiscblendHostile : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        WriteBackground(RandomPixels(364, 388, 1));
        picture = DiscPixels(60, 64, 10, 12, 20, 9);
    }

    // The names in the working folder.
    QStringList Names() const {
        return QDir(QString::fromStdString(folder.Path(""))).entryList(QDir::Files | QDir::System);
    }

    void MoveMouse() {
        view.OnMouseMove(0, CPoint(10, 10));
        view.UpdateWindow();
    }

    Pixels picture;
};

TEST_F(DiscblendHostile, ALinkNamedMidIsReplacedNeverWrittenThrough) {
    Open(folder.Write("disc.bmp", picture.File()));
    const std::string target = folder.Write("target", Text("keep"));
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        std::remove("mid.bmp");
        ASSERT_EQ(hard ? link(target.c_str(), "mid.bmp") : symlink(target.c_str(), "mid.bmp"), 0);
        PaintAll();
        EXPECT_EQ(folder.Read("target"), Text("keep"));
        struct stat st;
        ASSERT_EQ(lstat("mid.bmp", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(st.st_size, static_cast<off_t>(54 + picture.bytes.size()));
        EXPECT_TRUE(boxes.texts().empty());
        // No working file is left behind.
        EXPECT_EQ(Names(), (QStringList{"disc.bmp", "mid.bmp", "target", "vorla.bmp"}));
    }
}

// Opened as the picture, "mid.bmp" (by that name or any other) is composited and painted as
// always, but never overwritten; the box that says so comes once.
TEST_F(DiscblendHostile, ThePictureIsNeverItsOwnOutput) {
    const Bytes file = picture.File();
    folder.Write("mid.bmp", file);
    ASSERT_EQ(link("mid.bmp", "other.bmp"), 0);
    for (const char* name : {"mid.bmp", "other.bmp"}) {
        SCOPED_TRACE(name);
        Open(folder.Path(name));
        boxes.Clear();
        PaintAll();
        MoveMouse();
        MoveMouse();
        EXPECT_EQ(folder.Read("mid.bmp"), file);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{kPictureIsComposite});
        // The disc's centre, weight 1, shows the picture's pixel in the composite.
        EXPECT_EQ(Screen(290 + 30, 300 + 32), picture.Rgb(30, 32));
        EXPECT_TRUE(ReadoutDrawn());
    }
}

// Every mouse move reruns the pass: a failure is shown once for the same files, and again after
// the file changes or another one is opened; the trace still comes on every pass.
TEST_F(DiscblendHostile, AFailureIsShownOnceWhileItRepeats) {
    Bytes bad = picture.File();
    bad.resize(54 + 100);
    const std::string short_file = folder.Write("short.bmp", bad);
    const std::string no_disc = folder.Write("nodisc.bmp", DiscPixels(60, 64, 0, 0, 0, 1).File());
    const std::string said_short =
        "文件不完整：60 × 64 的图片需要 11520 字节像素数据，文件中只有 100 字节。";

    Open(short_file);
    trace.Take();
    PaintAll();
    MoveMouse();
    MoveMouse();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{said_short});
    const std::string t = trace.Take();
    std::size_t passes = 0;
    for (std::size_t at = 0; (at = t.find("Read the bmp file header...", at)) != std::string::npos;
         ++at)
        ++passes;
    EXPECT_EQ(passes, 3u);

    // The file changes (a newer modification time): said again.
    struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, short_file.c_str(), times, 0), 0);
    MoveMouse();
    MoveMouse();
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{said_short, said_short}));

    // Another file with its own failure, then the first again.
    boxes.Clear();
    Open(no_disc);
    PaintAll();
    MoveMouse();
    Open(short_file);
    PaintAll();
    MoveMouse();
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"can't find top", said_short}));
}

// Memory that runs out in a window: a box says so, once while it repeats on the same files.
void NoMask(int, DiscEdge*) {
    throw std::bad_alloc();
}

TEST_F(DiscblendHostile, MemoryThatRunsOutIsShownOnceWhileItRepeats) {
    Open(folder.Write("disc.bmp", picture.File()));
    UseHeap({AllocateLarge, NoMask});
    PaintAll();
    MoveMouse();
    MoveMouse();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"内存不足，无法合成图片。"});
    EXPECT_FALSE(MidIsFile());
}

// The picture rewritten in place between the pass's two reads of it: the reads differ in every
// byte, and one box says so for the pass.
std::string g_rewrite_path;

void* RewritingAllocate(std::size_t bytes) {
    if (std::FILE* f = std::fopen(g_rewrite_path.c_str(), "r+b")) {
        std::fseek(f, 54, SEEK_SET);
        std::vector<unsigned char> pixels(11520);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(std::fgetc(f) ^ 0xFF);
        std::fseek(f, 54, SEEK_SET);
        std::fwrite(pixels.data(), 1, pixels.size(), f);
        std::fclose(f);
    }
    g_rewrite_path.clear();  // only the first request: the picture block
    return std::malloc(bytes == 0 ? 1 : bytes);
}

TEST_F(DiscblendHostile, APictureRewrittenBetweenItsReadsGivesOneBoxAPass) {
    const std::string path = folder.Write("disc.bmp", picture.File());
    Open(path);
    UseHeap({RewritingAllocate, MakeDiscEdge});
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        boxes.Clear();
        g_rewrite_path = path;
        PaintAll();
        const std::vector<std::string> texts = boxes.texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "mem not same"), 1);
    }
}

// While passes rewrite mid.bmp, a reader never finds it empty or partly written.
TEST_F(DiscblendHostile, AReaderNeverSeesAPartialComposite) {
    WriteBackground(RandomPixels(900, 900, 2));
    const Pixels big = DiscPixels(600, 600, 20, 30, 250, 3);
    Open(folder.Write("disc.bmp", big.File()));
    PaintAll();
    const Bytes whole = folder.Read("mid.bmp");
    ASSERT_EQ(whole.size(), 54 + big.bytes.size());

    std::atomic<bool> done{false};
    int reads = 0;
    int partial = 0;
    std::thread reader([&] {
        while (!done) {
            if (folder.Read("mid.bmp") != whole)
                ++partial;
            ++reads;
        }
    });
    for (int i = 0; i < 30; ++i)
        MoveMouse();
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(partial, 0) << "of " << reads << " reads";
}

// Both files padded far beyond their pictures (sparse files, little room on disk): the pass
// reads what the headers describe, and the composite is what it is without the padding.
TEST_F(DiscblendHostile, PaddedFilesCostOnlyTheirHeadersPictures) {
    Open(folder.Write("disc.bmp", picture.File()));
    PaintAll();
    const Bytes expected = folder.Read("mid.bmp");
    ASSERT_EQ(expected.size(), 54 + picture.bytes.size());
    std::remove("mid.bmp");

    ASSERT_EQ(truncate("disc.bmp", 64LL << 30), 0);
    ASSERT_EQ(truncate("vorla.bmp", 64LL << 30), 0);
    const long long before = BytesRead();
    PaintAll();
    MoveMouse();
    const long long read = BytesRead() - before;
    EXPECT_EQ(folder.Read("mid.bmp"), expected);
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_LT(read, 4LL << 20);
}

// A background whose header claims 30000 x 30000 pixels, all there but sparse (gigabytes long,
// nothing on disk), in packed rows or, 29999 wide, in padded rows: a pass reads the part it paints
// and the blend's window, not the picture.
TEST_F(DiscblendHostile, AHugeSparseBackgroundCostsOnlyWhatThePassUses) {
    Open(folder.Write("disc.bmp", picture.File()));
    WriteBackground(Pixels{364, 388, Bytes(364u * 388u * 3u, 0)});  // the same zero pixels
    PaintAll();
    const Bytes expected = folder.Read("mid.bmp");
    ASSERT_EQ(expected.size(), 54 + picture.bytes.size());

    for (const int width : {30000, 29999}) {
        SCOPED_TRACE(width);
        std::remove("mid.bmp");
        folder.Write("vorla.bmp", PictureBytes(width, 30000, {}));
        ASSERT_EQ(truncate("vorla.bmp", 54 + static_cast<long long>(PaddedRowBytes(width)) * 30000),
                  0);
        const long long before = BytesRead();
        const auto start = std::chrono::steady_clock::now();
        PaintAll();
        MoveMouse();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long long read = BytesRead() - before;
        EXPECT_EQ(folder.Read("mid.bmp"), expected);
        EXPECT_TRUE(boxes.texts().empty());
        EXPECT_EQ(Screen(3, 4), qRgb(0, 0, 0));
        EXPECT_EQ(Screen(kClientWidth - 1, kClientHeight - 1), qRgb(0, 0, 0));
        EXPECT_LT(seconds, 0.5);
        // Two passes of the 800 x 600 view's pixels and the 60 x 64 window, and the picture.
        EXPECT_LT(read, 8LL << 20);
    }
}

// Resident memory of this process in bytes.
long long ResidentBytes() {
    long long pages = 0;
    long long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// A small picture after a large one gives the large one's memory back; passes of one size keep
// theirs (they reuse it without page faults).
TEST_F(DiscblendHostile, ASmallPassAfterALargeOneGivesMemoryBack) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps freed memory in its own quarantine";
    const int side = 2048;  // about 14 x 4 MiB of blocks a pass
    WriteBackground(Pixels{290 + side, 300 + side, Bytes(3u * (290 + side) * (300 + side), 0)});
    const std::string big =
        folder.Write("big.bmp", DiscPixels(side, side, 0, 0, side / 2, 4).File());
    const std::string small = folder.Write("disc.bmp", picture.File());
    Open(big);
    PaintAll();
    PaintAll();
    const long long after_big = ResidentBytes();
    Open(small);
    PaintAll();
    const long long after_small = ResidentBytes();
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_LT(after_small, after_big - (32LL << 20)) << after_big << " then " << after_small;
}

}  // namespace

namespace {

// Between passes a decoded picture costs what the same picture as a BMP costs: the decoder's
// short-lived picture leaves nothing behind in the pass heap.
TEST_F(DiscblendHostile, ADecodedPictureCostsBetweenPassesWhatItsBmpCosts) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps freed memory in its own quarantine";
    const int side = 4096;
    WriteBackground(Pixels{290 + side, 300 + side, Bytes(3u * (290 + side) * (300 + side), 0)});
    // A red disc on the key colour, as a BMP and as a PNG.
    auto colour = [&](int x, int y) -> std::uint32_t {
        const long dx = 2L * x + 1 - side, dy = 2L * y + 1 - side;
        return dx * dx + dy * dy <= 1L * side * side ? 0xC02040 : 0xFFFF00;
    };
    {
        Pixels disc{side, side, Bytes(3u * side * side)};
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const std::uint32_t c = colour(x, y);
                unsigned char* p = disc.At(x, y);
                p[0] = c & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = c >> 16;
            }
        }
        folder.Write("disc.bmp", disc.File());
    }
    folder.Write("disc.png", hostile_pictures::PngOf(side, side, colour));

    Open(folder.Path("disc.bmp"));
    PaintAll();
    const Bytes composite = folder.Read("mid.bmp");
    const long long after_bmp = ResidentBytes();
    Open(folder.Path("disc.png"));
    PaintAll();
    const long long after_png = ResidentBytes();
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(folder.Read("mid.bmp"), composite);
    // Within a byte a pixel (the decoder's picture alone is 4).
    EXPECT_LT(after_png, after_bmp + 1LL * side * side) << after_bmp << " then " << after_png;
}

}  // namespace
