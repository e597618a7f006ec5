// What the compositing pass does where its input or its resources fail it: every case ends with
// what the user is told, what is painted and written, and (in the sanitizer run) nothing leaked.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <new>

#include "compositor/coverage_mask.h"
#include "tests/compositor/pass_fixture.h"

namespace {

using bmp_bytes::Put16;
using bmp_bytes::Put32;

constexpr int kBackgroundWidth = 364;
constexpr int kBackgroundHeight = 388;
constexpr int kWidth = 60;
constexpr int kHeight = 64;

constexpr char kBadBackground[] = "vorla.bmp 不是完整的未压缩 24 位 BMP 图片，无法作为背景。";
constexpr char kNotAPicture[] = "打开的文件无法合成：不是可识别的图片（";
constexpr char kOutOfMemory[] = "内存不足，无法合成图片。";
constexpr char kNotWritten[] = "无法写入 mid.bmp，合成结果没有保存。";

// The pass heap of these tests: request number g_fail_at fails; the largest request is kept.
int g_requests = 0;
int g_fail_at = 0;
std::size_t g_largest = 0;

void* CountingAllocate(std::size_t bytes) {
    g_largest = std::max(g_largest, bytes);
    if (++g_requests == g_fail_at)
        return nullptr;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void NoMask(int, DiscEdge*) {
    throw std::bad_alloc();
}

struct Scenario {
    Pixels background;
    Bytes background_file;
    Bytes picture;
    PassHeap heap{CountingAllocate, MakeDiscEdge};
    bool mid_is_folder = false;
};

enum Seen : unsigned {
    kBackgroundPainted = 1,
    kPicturePainted = 2,
    kCompositePainted = 4,
    kReadout = 8,
    kMidWritten = 16,
};
constexpr unsigned kAll = 31;
constexpr unsigned kUpToPicture = kBackgroundPainted | kPicturePainted;

struct Case {
    const char* name;
    std::function<void(Scenario&)> change;
    std::vector<std::string> boxes;
    unsigned seen;
    const char* trace_end = "";
};

// A background of another size.
void ResizeBackground(Scenario& s, int width, int height) {
    s.background = RandomPixels(width, height, 3);
    s.background_file = s.background.File();
}

const Case kCases[] = {
    {"a sound picture", [](Scenario&) {}, {}, kAll},
    // The locator or the mask fails: nothing to blend, so the pass ends without a readout.
    {"no disc",
     [](Scenario& s) {
         for (std::size_t i = 54; i < s.picture.size(); i += 3) {
             s.picture[i] = 0x00;
             s.picture[i + 1] = s.picture[i + 2] = 0xFF;
         }
     },
     {"can't find top"},
     kUpToPicture},
    {"no mask", [](Scenario& s) { s.heap.make_edge = NoMask; }, {kOutOfMemory}, kUpToPicture},
    // The header fails its checks and Qt's BMP reader cannot decode the file either, or the
    // header gives a size of 0 or less: said before anything is read.
    {"header: letter",
     [](Scenario& s) { s.picture[0] = 'X'; },
     {kNotAPicture + std::string("既不是 BMP，也不是其他可读的图片格式）。")},
     kBackgroundPainted},
    {"header: 7 bits",
     [](Scenario& s) { Put16(s.picture, 28, 7); },
     {kNotAPicture + std::string("BMP 文件，信息头 40 字节，7 位，压缩方式 0）。")},
     kBackgroundPainted},
    {"header cut short",
     [](Scenario& s) { s.picture.resize(40); },
     {kNotAPicture + std::string("BMP 文件，信息头 40 字节，24 位，压缩方式 0）。")},
     kBackgroundPainted},
    // Standard BMPs that the header check does not describe are composited as Qt's BMP reader
    // decodes them.
    {"header: pixels at 60",
     [](Scenario& s) {
         Put32(s.picture, 10, 60);
         s.picture.insert(s.picture.begin() + 54, 6, 0);
     },
     {},
     kAll},
    {"header: colour table", [](Scenario& s) { Put32(s.picture, 50, 1); }, {}, kAll},
    {"width 0",
     [](Scenario& s) { Put32(s.picture, 18, 0); },
     {"图片的宽度和高度须为正数，此图片为 0 × 64。"},
     kBackgroundPainted},
    {"top-down",
     [](Scenario& s) { Put32(s.picture, 22, static_cast<std::uint32_t>(-64)); },
     {"图片的宽度和高度须为正数，此图片为 60 × -64。"},
     kBackgroundPainted},
    // The file holds fewer pixel bytes than its header says.
    {"short file",
     [](Scenario& s) { s.picture.resize(54 + 100); },
     {"文件不完整：60 × 64 的图片需要 11520 字节像素数据，文件中只有 100 字节。"},
     kBackgroundPainted},
    {"huge claim",
     [](Scenario& s) {
         Put32(s.picture, 18, 50000);
         Put32(s.picture, 22, 50000);
         s.picture.resize(54 + 12);
     },
     {"文件不完整：50000 × 50000 的图片需要 7500000000 字节像素数据，文件中只有 12 字节。"},
     kBackgroundPainted},
    // The window must lie inside the background, which must be a whole 24-bit picture.
    {"window too wide",
     [](Scenario& s) { ResizeBackground(s, 349, kBackgroundHeight); },
     {"图片太大：60 × 64 的图片在背景的 (290, 300) 处合成，需要至少 350 × 364 的 vorla.bmp，"
      "而它只有 349 × 388。"},
     kBackgroundPainted},
    {"window too tall",
     [](Scenario& s) { ResizeBackground(s, kBackgroundWidth, 363); },
     {"图片太大：60 × 64 的图片在背景的 (290, 300) 处合成，需要至少 350 × 364 的 vorla.bmp，"
      "而它只有 364 × 363。"},
     kBackgroundPainted},
    // A background that no reader takes: the box names what its first bytes hold.
    {"vorla 7 bits",
     [](Scenario& s) { Put16(s.background_file, 28, 7); },
     {"vorla.bmp 无法作为背景：不是可识别的图片（BMP 文件，信息头 40 字节，7 位，压缩方式 0）。"},
     0},
    {"vorla cut short", [](Scenario& s) { s.background_file.pop_back(); }, {kBadBackground}, 0},
    {"vorla header only",
     [](Scenario& s) { s.background_file.resize(30); },
     {"vorla.bmp 无法作为背景：不是可识别的图片（BMP 文件，信息头 40 字节）。"},
     0},
    // "mid.bmp" cannot be created: said, and the composite and readout still shown.
    {"mid.bmp cannot be created",
     [](Scenario& s) { s.mid_is_folder = true; },
     {kNotWritten},
     kAll & ~kMidWritten},
    // A block cannot be obtained, in the order the pass asks for them.
    {"picture block",
     [](Scenario&) { g_fail_at = 1; },
     {"cannot malloc memory for bmp data."},
     kBackgroundPainted},
    {"picture row table", [](Scenario&) { g_fail_at = 2; }, {kOutOfMemory}, kUpToPicture},
    {"window row table", [](Scenario&) { g_fail_at = 3; }, {kOutOfMemory}, kUpToPicture},
    {"composite block", [](Scenario&) { g_fail_at = 4; }, {kOutOfMemory}, kUpToPicture},
    {"composite row table", [](Scenario&) { g_fail_at = 5; }, {kOutOfMemory}, kUpToPicture},
    {"alpha plane",
     [](Scenario&) { g_fail_at = 6; },
     {kOutOfMemory},
     kUpToPicture,
     "Header reads end.\ncannot malloc memory for p_ALPHA."},
    {"alpha row table", [](Scenario&) { g_fail_at = 7; }, {kOutOfMemory}, kUpToPicture},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DiscblendChoices : public PassTest, public testing::WithParamInterface<Case> {};

TEST_P(DiscblendChoices, TellsAndShowsWhatWasDone) {
    const Case& c = GetParam();
    const Pixels picture = DiscPixels(kWidth, kHeight, 10, 12, 20, 5);
    Scenario s;
    ResizeBackground(s, kBackgroundWidth, kBackgroundHeight);
    s.picture = picture.File();
    g_requests = 0;
    g_fail_at = 0;
    g_largest = 0;
    c.change(s);
    const Pixels& background = s.background;
    folder.Write("vorla.bmp", s.background_file);
    Open(folder.Write("disc.bmp", s.picture));
    if (s.mid_is_folder) {
        ASSERT_EQ(mkdir("mid.bmp", 0755), 0);
    }
    UseHeap(s.heap);
    // Preconditions of the screen checks: each picture differs from what lies under it.
    ASSERT_NE(picture.Rgb(0, 0), background.Rgb(250, 250));
    ASSERT_NE(picture.Rgb(30, 32), background.Rgb(320, 332));

    trace.Take();
    PaintAll();
    const std::string t = trace.Take();

    EXPECT_EQ(boxes.texts(), c.boxes);
    EXPECT_EQ(Screen(3, 4) == background.Rgb(3, 4), (c.seen & kBackgroundPainted) != 0);
    EXPECT_EQ(Screen(250, 250) == picture.Rgb(0, 0), (c.seen & kPicturePainted) != 0);
    // The disc's centre has weight 1: the composite shows the picture's pixel there.
    EXPECT_EQ(Screen(290 + 30, 300 + 32) == picture.Rgb(30, 32), (c.seen & kCompositePainted) != 0);
    // Without the composite, its place shows the picture under it, and the background beyond it.
    if ((c.seen & kPicturePainted) != 0 && (c.seen & kCompositePainted) == 0) {
        EXPECT_TRUE(Screen(290, 300) == picture.Rgb(40, 50));
        EXPECT_TRUE(Screen(290 + kWidth - 1, 300 + kHeight - 1) ==
                    background.Rgb(290 + kWidth - 1, 300 + kHeight - 1));
    }
    EXPECT_EQ(ReadoutDrawn(), (c.seen & kReadout) != 0);
    EXPECT_EQ(MidIsFile(), (c.seen & kMidWritten) != 0);
    const std::string end = c.trace_end;
    EXPECT_EQ(t.substr(t.size() - std::min(t.size(), end.size())), end);
    // No block is ever larger than what the files hold.
    EXPECT_LE(g_largest, std::max(s.picture.size(), s.background_file.size()) * sizeof(double));
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscblendChoices, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
