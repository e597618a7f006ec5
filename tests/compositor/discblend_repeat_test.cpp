// A repaint over files that have not changed repeats the last whole pass from what it kept: the
// screen, the trace, the readout and mid.bmp are what the whole pass gives, for every kind of
// picture and view; any change of the files, or of the view's size, zoom or scroll, runs the
// whole pass. The whole pass is told from its repeat by mid.bmp, which only the whole pass
// replaces (a new file each time).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "framework/files/file_stamp.h"
#include "tests/compositor/pass_fixture.h"
#include "tests/integration/picture_kinds.h"

namespace {

// What a paint left behind.
struct Outcome {
    std::string trace;
    QImage screen;
    std::string readout;
    Bytes mid;
    std::vector<std::string> boxes;
};

// mid.bmp's file and its last write; any whole pass gives another.
struct Written {
    ino_t inode = 0;
    long long modified_ns = -1;
    bool operator==(const Written& o) const {
        return inode == o.inode && modified_ns == o.modified_ns;
    }
};

class DiscblendRepeat : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        WriteBackground(RandomPixels(420, 400, 3));
    }

    // Past the timestamp step within which a stamp cannot tell a change (20 ms here).
    static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

    // The whole view painted over files that are not new, as when a picture is opened.
    void PaintSettled() {
        Settle();
        PaintAll();
    }

    Written MidWritten() const {
        struct stat st;
        if (::lstat(folder.Path("mid.bmp").c_str(), &st) != 0)
            return {};
        return {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }

    Outcome Move() {
        trace.Take();
        boxes.Clear();
        view.OnMouseMove(0, CPoint(5, 5));
        view.UpdateWindow();
        return {trace.Take(), view.Surface().copy(), g_szReadout, folder.Read("mid.bmp"),
                boxes.texts()};
    }

    // The same move through the whole pass.
    Outcome WholePass() {
        view.ForgetLastPass();
        const Written before = MidWritten();
        Outcome whole = Move();
        EXPECT_FALSE(MidWritten() == before) << "the whole pass did not write mid.bmp";
        return whole;
    }

    static void ExpectSame(const Outcome& got, const Outcome& whole) {
        EXPECT_EQ(got.trace, whole.trace);
        EXPECT_TRUE(got.screen == whole.screen) << "the screens differ";
        EXPECT_EQ(got.readout, whole.readout);
        EXPECT_TRUE(got.mid == whole.mid) << "mid.bmp differs";
        EXPECT_EQ(got.boxes, whole.boxes);
    }

    // Two moves after the pass that painted the view: both repeat it, the first one after
    // comparing mid.bmp's bytes, whose stamp is too new to tell, the second by the stamps alone.
    void ExpectMovesRepeatTheWholePass() {
        Settle();
        const Written painted = MidWritten();
        const Outcome first = Move();
        const Outcome second = Move();
        EXPECT_TRUE(MidWritten() == painted) << "a move over unchanged files ran the whole pass";
        const Outcome whole = WholePass();
        EXPECT_NE(whole.trace.find("Header finished."), std::string::npos) << whole.trace;
        EXPECT_FALSE(whole.readout.empty());
        EXPECT_TRUE(whole.boxes.empty());
        ExpectSame(first, whole);
        ExpectSame(second, whole);
    }
};

TEST(FileStampSettled, AStampTellsChangesOnlyOnceItsTimestampsAreAStepOld) {
    const auto at = [](long long ns) {
        return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    };
    constexpr long long kTaken = 1000LL * 1000000000 + 500000000;  // 1000.5 s
    struct Case {
        const char* name;
        long long modified, changed;
        bool settled;
    } cases[] = {
        {"both 30 ms old", kTaken - 30000000, kTaken - 30000000, true},
        {"changed 5 ms before", kTaken - 30000000, kTaken - 5000000, false},
        {"modified 5 ms before", kTaken - 5000000, kTaken - 30000000, false},
        {"changed in the clock's tick", kTaken - 30000000, kTaken, false},
        {"stamped after the clock (it went back)", kTaken + 1000000, kTaken + 1000000, false},
        // Whole-second timestamps: a change later within the same second keeps them.
        {"whole seconds, 0.5 s old", 1000LL * 1000000000, 1000LL * 1000000000, false},
        {"whole seconds, 1.5 s old", 999LL * 1000000000, 999LL * 1000000000, false},
        {"whole seconds, 3.5 s old", 997LL * 1000000000, 997LL * 1000000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileStamp stamp;
        stamp.modified = at(c.modified);
        stamp.changed = at(c.changed);
        stamp.taken_at = at(kTaken);
        EXPECT_EQ(StampSettled(stamp), c.settled);
        FileStamp now = stamp;
        EXPECT_EQ(Unchanged(stamp, now), c.settled);
        now.changed.tv_nsec += 1;
        EXPECT_FALSE(Unchanged(stamp, now));
    }
}

// The programs' own layout at widths with and without padding, and the other kinds a pass reads
// whole (padded rows, other headers, other formats), each with its own trace line.
TEST_F(DiscblendRepeat, AMoveOverUnchangedFilesRepeatsTheWholePassForEveryKind) {
    for (const int width : {64, 61}) {
        SCOPED_TRACE(width);
        Open(folder.Write("disc.bmp", DiscPixels(width, 60, 6, 8, 20, 4).File()));
        PaintSettled();
        ExpectMovesRepeatTheWholePass();
    }
    using namespace picture_kinds;
    for (const Kind& kind : Kinds()) {
        const std::string name = kind.name;
        const bool wanted = name == "bmp-24-padded-61" || name == "bmp-v5-24-64" ||
                            name == "bmp-24-top-down-61" || name == "png-alpha-62" ||
                            name == "gif-transparent-61";
        if (!wanted || (kind.written_header == 0 && !HaveConvert()))
            continue;
        SCOPED_TRACE(kind.name);
        ASSERT_FALSE(MakeKind(folder, kind, name + ".pic", 0xFFFF00).empty());
        Open(folder.Path(name + ".pic"));
        PaintSettled();
        ExpectMovesRepeatTheWholePass();
        EXPECT_NE(Move().trace.find(std::string("\n") + kind.trace + "\n"), std::string::npos);
    }
}

// Zoomed in and out, and scrolled so that the strip lies over the picture and the composite: the
// repeat paints the strip from the pictures it kept, mapped as the whole pass maps them.
TEST_F(DiscblendRepeat, ZoomedAndScrolledViewsRepeatTheWholePass) {
    Open(folder.Write("disc.bmp", DiscPixels(120, 100, 10, 12, 40, 6).File()));
    struct View {
        const char* name;
        int width, height;
        double zoom;
        CPoint scroll;
    } views[] = {
        {"zoom 2", 800, 600, 2, CPoint(0, 0)},
        {"zoom 1/2", 800, 600, 0.5, CPoint(0, 0)},
        // The strip covers view columns 250 to 399 and rows 300 to 319.
        {"strip over both pictures", 300, 100, 1, CPoint(100, 300)},
        // The strip covers view columns 350 to 399 and rows 333 to 339.
        {"zoom 3, strip over the composite", 300, 100, 3, CPoint(300, 333)},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        view.ResizeClient(v.width, v.height);
        const QPointF origin(0, 0);
        view.SetZoom(v.zoom, &origin);
        view.ScrollToPosition(v.scroll);
        PaintSettled();
        ExpectMovesRepeatTheWholePass();
    }
}

// Each change of the files, the view or the opened picture makes the next move run the whole
// pass, which gives what a whole pass after the change gives.
TEST_F(DiscblendRepeat, AnyChangeRunsTheWholePass) {
    const Pixels picture = DiscPixels(64, 60, 6, 8, 20, 4);
    const Pixels other = DiscPixels(64, 60, 6, 8, 20, 5);  // same size, other colours
    const std::string path = folder.Path("disc.bmp");
    // Rewrites a file in place with other bytes of the same length and gives it back its
    // modification time to the nanosecond: only its change time tells.
    const auto rewrite_keeping_time = [&](const std::string& name, const Bytes& bytes) {
        struct stat st;
        ASSERT_EQ(::stat(folder.Path(name).c_str(), &st), 0);
        ASSERT_EQ(folder.Read(name).size(), bytes.size());
        folder.Write(name, bytes);
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path(name).c_str(), times, 0), 0);
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool settle = true;  // whether the files are left to settle before the pass
    } changes[] = {
        {"picture rewritten within the same second",
         [&] { rewrite_keeping_time("disc.bmp", other.File()); }},
        {"picture replaced by another file",
         [&] {
             folder.Write("new.bmp", other.File());
             ASSERT_EQ(std::rename(folder.Path("new.bmp").c_str(), path.c_str()), 0);
         }},
        {"background rewritten within the same second",
         [&] { rewrite_keeping_time("vorla.bmp", RandomPixels(420, 400, 4).File()); }},
        {"mid.bmp rewritten within the same second",
         [&] {
             Bytes mid = folder.Read("mid.bmp");
             mid[100] ^= 0xFF;
             rewrite_keeping_time("mid.bmp", mid);
         }},
        {"mid.bmp removed", [&] { ASSERT_EQ(std::remove(folder.Path("mid.bmp").c_str()), 0); }},
        {"mid.bmp made a link to a copy of itself",
         [&] {
             folder.Write("copy.bmp", folder.Read("mid.bmp"));
             ASSERT_EQ(std::remove(folder.Path("mid.bmp").c_str()), 0);
             ASSERT_EQ(::symlink("copy.bmp", folder.Path("mid.bmp").c_str()), 0);
         }},
        {"another file of the same bytes opened",
         [&] { Open(folder.Write("same.bmp", folder.Read("disc.bmp"))); }},
        {"the view resized", [&] { view.ResizeClient(400, 300); }},
        {"the view zoomed", [&] { view.SetZoom(2); }},
        {"the view scrolled", [&] { view.ScrollToPosition(CPoint(30, 40)); }},
        // A picture written just before the pass: a change right after the pass could leave its
        // stamp as it is, so the stamp is not trusted.
        {"picture written just before the pass", [&] { folder.Write("disc.bmp", other.File()); },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Smaller than the background, so that it scrolls.
        view.ResizeClient(300, 200);
        view.SetZoom(1);
        view.ScrollToPosition(CPoint(0, 0));
        folder.Write("disc.bmp", picture.File());
        Open(path);
        PaintSettled();
        Settle();
        Move();  // repeats the pass, and finds mid.bmp's bytes as written
        const Written repeated = MidWritten();
        ASSERT_TRUE(Move().boxes.empty());
        ASSERT_TRUE(MidWritten() == repeated) << "the move before the change ran the whole pass";

        change.apply();
        if (change.settle)
            Settle();
        else
            PaintAll();
        const Written before = MidWritten();
        const Outcome moved = Move();
        EXPECT_FALSE(MidWritten() == before) << "the move after the change was a repeat";
        ExpectSame(moved, WholePass());
        std::remove(folder.Path("mid.bmp").c_str());
    }
}

}  // namespace
