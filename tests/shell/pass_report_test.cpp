// How a paint pass's report tells its end: the status bar, the message box and the headless line in
// the order each kind of end asks for, the paint's owed pictures before every box, and each box
// once while the pass repeats over the same files.
#include <optional>
#include <string>
#include <vector>

#include "framework/pass/pass_failure.h"
#include "framework/window/dc.h"
#include "framework/window/headless_flag.h"
#include "shell/pass_report.h"
#include "tests/shell/shell_fixture.h"

namespace {

constexpr char kOldStatus[] = "before the pass";
constexpr char kSetWhileOpen[] = "set while the box was open";

class PassReportTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
        // A box's modal loop may paint, and a paint may set the status bar's idle text.
        SetMessageBoxSink([this](const char* text) {
            events_.push_back("box " + std::string(text) + " over " + Status());
            fw::SetIdleMessage(kSetWhileOpen);
            return IDOK;
        });
        fw::SetIdleMessage(kOldStatus);
    }

    void TearDown() override {
        fw::SetPassFailureObserver({});
        fw::SetHeadless(false);
        ShellTest::TearDown();
    }

    std::string Status() const { return Frame()->m_wndStatusBar.GetPaneText(0); }

    // Tells `end` through a report over files named `files`, whose paint records when it pays.
    void Tell(const PassEnd& end, const std::string& files = "picture\nstamps", CDC* dc = nullptr) {
        PassReport report(files);
        report.BeforeEachBox([this] { events_.push_back("owed paid"); });
        report.End(end, dc);
    }

    void Observe() {
        fw::SetPassFailureObserver([this](const std::string& reason) {
            events_.push_back("line " + reason + " over " + Status());
        });
    }

    std::vector<std::string> events_;
};

TEST_F(PassReportTest, EachEndTellsStatusBoxAndHeadlessLineInItsOrder) {
    using T = PassEnd::Telling;
    const struct {
        const char* name;
        T telling;
        bool observed;  // a headless run hears of the end
        std::vector<std::string> events;
        const char* status_after = "S";  // the status bar once the end is told
        const char* box = "B";
    } cases[] = {
        {"box first", T::kBoxFirst, false, {"owed paid", "box B over before the pass"}},
        {"box first, observed",
         T::kBoxFirst,
         true,
         {"owed paid", "box B over before the pass", "line S over S"}},
        {"status first", T::kStatusFirst, false, {"owed paid", "box B over S"}},
        {"status first, observed",
         T::kStatusFirst,
         true,
         {"owed paid", "box B over S", "line S over S"}},
        {"status or box", T::kStatusOrBox, false, {"owed paid", "box B over S"}, kSetWhileOpen},
        {"status or box, observed", T::kStatusOrBox, true, {"line S over S"}},
        {"box first without a box", T::kBoxFirst, true, {"line S over S"}, "S", ""},
        {"status or box without a box", T::kStatusOrBox, false, {}, "S", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events_.clear();
        fw::SetIdleMessage(kOldStatus);
        if (c.observed)
            Observe();
        else
            fw::SetPassFailureObserver({});
        // Another file each time: every box is shown.
        Tell(PassEnd{c.telling, "S", c.box}, c.name);
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(Status(), c.status_after);
    }
}

// An end with nothing to say leaves the status bar, the box and the headless run alone.
TEST_F(PassReportTest, AQuietEndTellsNothing) {
    Observe();
    Tell(PassEnd::Quiet());
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Status(), kOldStatus);
}

// A paint that stops says why in the status bar, shows its box in a window only, tells the
// headless run its status text, and ends the paint without its result.
TEST_F(PassReportTest, APaintThatStopsEndsWithoutItsResultAfterTheBoxInAWindowOnly) {
    Observe();
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        events_.clear();
        fw::SetHeadless(headless);
        CClientDC dc(Frame()->GetActiveView());
        ASSERT_FALSE(dc.EndedWithoutResult());
        Tell(PassEnd::PaintStops("S", "B"), headless ? "headless" : "window", &dc);
        EXPECT_TRUE(dc.EndedWithoutResult());
        const std::vector<std::string> in_window{"owed paid", "box B over S",
                                                 "line S over " + std::string(kSetWhileOpen)};
        const std::vector<std::string> in_headless{"line S over S"};
        EXPECT_EQ(events_, headless ? in_headless : in_window);
        EXPECT_EQ(Status(), headless ? "S" : kSetWhileOpen);
    }
}

// A box that the last pass over the same files asked for, shown or held back, is held back; the
// paint still pays what it owes first and the pass counts the box as asked for. Other files, or
// a pass between that did not ask for it, show it again.
TEST_F(PassReportTest, ABoxIsShownOnceWhileThePassRepeatsOverTheSameFiles) {
    const auto pass = [this](const char* files, const std::vector<std::string>& boxes) {
        events_.clear();
        fw::SetIdleMessage(kOldStatus);
        std::optional<PassReport> with_files, without;
        PassReport& report = files ? with_files.emplace(files) : without.emplace();
        report.BeforeEachBox([this] { events_.push_back("owed paid"); });
        for (const std::string& text : boxes)
            report.Box(text);
        EXPECT_EQ(report.BoxAsked(), !boxes.empty());
        return events_;
    };
    using Events = std::vector<std::string>;
    const Events shown_m{"owed paid", "box m over before the pass"};
    EXPECT_EQ(pass("a", {"m"}), shown_m);
    EXPECT_EQ(pass("a", {"m"}), Events{"owed paid"});
    EXPECT_EQ(pass("a", {"m", "n"}),
              (Events{"owed paid", "owed paid", "box n over before the pass"}));
    EXPECT_EQ(pass("b", {"m"}), shown_m);
    EXPECT_EQ(pass("b", {}), Events{});
    EXPECT_EQ(pass("b", {"m"}), shown_m);
    // A report without files shows every box, and leaves the rule for the next pass as it was.
    EXPECT_EQ(pass(nullptr, {"m"}), shown_m);
    EXPECT_EQ(pass(nullptr, {"m"}), shown_m);
    EXPECT_EQ(pass("b", {"m"}), Events{"owed paid"});
}

}  // namespace
