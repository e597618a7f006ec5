// View > Reload (F5): every shown file read again, whatever its stamps say.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QTest>

#include "framework/core/command_ids.h"
#include "framework/docview/view.h"
#include "picture/core/bmp_header.h"
#include "tests/shell/shell_fixture.h"

namespace {

constexpr int kSide = 30;  // 90 bytes a row: the picture is stored with padded rows

// A kSide x kSide disc of colour (blue, green, red) on the key colour, in the standard padded
// layout: a picture that pixpeek keeps between paints, as discblend keeps its last pass.
std::string PaddedDisc(unsigned char b, unsigned char g, unsigned char r) {
    std::string bytes(54, '\0');
    if (std::FILE* header = fmemopen(bytes.data(), bytes.size(), "wb")) {
        WriteBmpHeader(header, kSide, kSide);
        std::fclose(header);
    }
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = 2 * x + 1 - kSide, dy = 2 * y + 1 - kSide;
            const bool inside = 100 * (dx * dx + dy * dy) <= 36 * kSide * kSide;
            unsigned char bgr[3] = {0, 255, 255};
            if (inside) {
                bgr[0] = b;
                bgr[1] = g;
                bgr[2] = r;
            }
            bytes.append(reinterpret_cast<const char*>(bgr), 3);
        }
        bytes.append(2, '\0');
    }
    return bytes;
}

bool SameTimes(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

// Writes through a shared mapping to pages that are already dirty change neither the file's
// modification nor its change time: a repaint keeps what it had (discblend repeats its last pass,
// pixpeek places its kept picture), and F5 reads the file again.
TEST_F(ShellTest, ReloadReadsAFileChangedThroughASharedMapping) {
    const std::string red = PaddedDisc(0, 0, 255);
    const std::string blue = PaddedDisc(255, 0, 0);
    const std::string picture = WriteFile("disc.bmp", red);
    const int fd = ::open(picture.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    void* mapped = ::mmap(nullptr, red.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<volatile char*>(mapped);
    // The first write to each page stamps the file; later writes to it until the page is written
    // back do not.
    for (std::size_t at = 0; at < red.size(); at += 4096)
        bytes[at] = bytes[at];
    QTest::qWait(60);  // the stamps older than the clock by more than a timestamp step

    ASSERT_TRUE(Start({picture}));
    Window()->resize(800, 600);
    Window()->show();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    // The disc's middle on the screen, and in discblend's composite.
    const QPoint middle = PROGRAM_HINTS_BACKGROUND ? QPoint(250 + kSide / 2, 250 + kSide / 2)
                                                   : QPoint(kSide / 2, kSide / 2);
    const auto composite_middle = [] { return QImage("mid.bmp").pixel(kSide / 2, kSide / 2); };
    ASSERT_EQ(view->Surface().pixel(middle), qRgb(255, 0, 0));
    if (PROGRAM_HINTS_BACKGROUND) {
        ASSERT_EQ(composite_middle(), qRgb(255, 0, 0));
    }

    struct stat before, after;
    ASSERT_EQ(::fstat(fd, &before), 0);
    for (std::size_t i = 0; i < blue.size(); ++i)
        bytes[i] = blue[i];
    ASSERT_EQ(::fstat(fd, &after), 0);
    ::munmap(mapped, red.size());
    ::close(fd);
    if (!SameTimes(before, after))
        GTEST_SKIP() << "the pages were written back meanwhile: the write changed the times";

    view->Invalidate(true);
    view->UpdateWindow();
    EXPECT_EQ(view->Surface().pixel(middle), qRgb(255, 0, 0)) << "the stamps hide the write";

    QTest::keyClick(Window(), Qt::Key_F5);
    view->UpdateWindow();
    EXPECT_EQ(view->Surface().pixel(middle), qRgb(0, 0, 255));
    if (PROGRAM_HINTS_BACKGROUND) {
        EXPECT_EQ(composite_middle(), qRgb(0, 0, 255)) << "the whole pass wrote mid.bmp again";
    }
}
