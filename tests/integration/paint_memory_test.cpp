// A paint of the inspector's view that memory stops at any allocation of the program's own code
// leaves no stream open on the picture's file. Each such allocation that the paint makes is failed
// in turn, one paint for each, until a paint makes all of its allocations. Allocations made inside
// shared libraries (Qt's, and the C++ library's own, such as a std::string's) are left alone: Qt
// does not promise to survive an exception, and one thrown where it holds a lock of its own would
// stop every later paint.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "framework/core/guard.h"
#include "framework/window/dc.h"
#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

// The allocation of this thread that fails next: counted down by each one while armed (-1: none
// fails). Only the armed thread's allocations count, so a helper thread of Qt's is not disturbed.
thread_local long t_fails_in = -1;
thread_local bool t_failed = false;

// Whether code at `at` belongs to this program rather than to a shared library.
bool InProgram(const void* at) {
    static const void* const program = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<const void*>(&InProgram), &info) ? info.dli_fbase : nullptr;
    }();
    Dl_info info{};
    return program && dladdr(at, &info) && info.dli_fbase == program;
}

void* Allocate(std::size_t bytes, const void* caller) {
    if (t_fails_in >= 0 && InProgram(caller) && t_fails_in-- == 0) {
        t_failed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(bytes ? bytes : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) {
    return Allocate(bytes, __builtin_return_address(0));
}
void* operator new[](std::size_t bytes) {
    return Allocate(bytes, __builtin_return_address(0));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// How many of this process's file descriptors are open on path.
int DescriptorsOn(const std::string& path) {
    int count = 0;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return -1;
    while (const dirent* entry = readdir(fds)) {
        char target[PATH_MAX];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == path)
            ++count;
    }
    closedir(fds);
    return count;
}

// The view whose paints fail at the allocation asked for: only those the view's own paint makes,
// not the window's work around it.
class FailingView : public CPixpeekView {
public:
    long fail_at = -1;  // -1: none fails
    bool failed = false;

    void OnDraw(CDC* dc) override {
        t_failed = false;
        t_fails_in = fail_at;
        try {
            CPixpeekView::OnDraw(dc);
        } catch (...) {
            Disarm();
            throw;
        }
        Disarm();
    }

private:
    void Disarm() {
        t_fails_in = -1;
        failed = t_failed;
    }
};

QImage Picture(int width, int height, QImage::Format format, QRgb colour) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

TEST(PaintMemory, APaintStoppedAtAnyAllocationLeavesNoStreamOpen) {
    TestFolder folder;
    const std::string packed =
        folder.Write("packed.bmp",
                     PictureOf(5, 4, [](int x, int y) { return 0x102030u * (x + 1) + 0x10u * y; }));
    const std::string opaque = folder.Path("opaque.png");
    const std::string transparent = folder.Path("transparent.png");
    ASSERT_TRUE(Picture(6, 5, QImage::Format_RGB32, qRgb(200, 100, 50))
                    .save(QString::fromStdString(opaque)));
    ASSERT_TRUE(Picture(6, 5, QImage::Format_ARGB32, qRgba(200, 100, 50, 90))
                    .save(QString::fromStdString(transparent)));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a packed picture", packed},
        {"a decoded picture", opaque},
        // Placed over the checkerboard backdrop, a sink of its own.
        {"a decoded picture with transparency", transparent},
    };
    for (const auto& c : cases) {
        for (const bool page : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (page ? ", on a page" : ", on the screen"));
            g_szFilePath[0] = '\0';
            FailingView view;
            view.Create(nullptr, nullptr);
            view.ResizeClient(200, 100);
            std::strncpy(g_szFilePath, c.path.c_str(), g_nFilePathSize - 1);
            StdoutCapture trace;
            // A paint on the window's surface, or on a page as printing paints it.
            const auto paint = [&] {
                if (!page) {
                    view.Invalidate(true);
                    return view.UpdateWindow();
                }
                QImage sheet(400, 300, QImage::Format_RGB32);
                QPainter painter(&sheet);
                CDC dc(&painter, &view);
                fw::CallGuarded([&] { view.OnDraw(&dc); });
            };
            paint();
            ASSERT_EQ(DescriptorsOn(c.path), 0) << "a whole paint left a stream open";
            bool completed = false;
            long fail = 0;
            for (; !completed && fail < 100000; ++fail) {
                view.ForgetKeptFiles();  // the next paint reads the file anew
                view.fail_at = fail;
                paint();
                view.fail_at = -1;
                completed = !view.failed;
                ASSERT_EQ(DescriptorsOn(c.path), 0) << "a paint whose allocation " << fail
                                                    << " failed left a stream open on " << c.path;
            }
            EXPECT_TRUE(completed) << "no paint made all of its " << fail << " allocations";
            // The paint allocates: at least one paint was stopped by a failure.
            EXPECT_GT(fail, 1) << "no allocation of the program's own code failed";
            trace.Take();
            g_szFilePath[0] = '\0';
        }
    }
}

}  // namespace
