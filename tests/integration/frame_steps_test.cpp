// Stepping through an animated picture in the view: each step decodes the frames between the one
// shown and the next, not all frames from the first again; the frames shown are those that Qt's
// reader gives in turn.
#include <gtest/gtest.h>

#include <QImageReader>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/hostile_pictures.h"
#include "tests/integration/test_files.h"
#include "tests/integration/view_probe.h"

namespace {

using namespace hostile_pictures;

// Processor time of this thread: what a step costs whatever else the machine runs.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using view_probe::Paint;
using view_probe::ReadoutAt;

// The readout's colour index of GIF frame f at row y: (y + f) modulo 128.
std::string IndexAt(int frame, int y) {
    return "#" + std::to_string((y + frame) % 128) + " ";
}

class FrameSteps : public testing::Test {
protected:
    void SetUp() override { g_szFilePath[0] = '\0'; }
    void TearDown() override { g_szFilePath[0] = '\0'; }
    TestFolder folder_;
};

TEST_F(FrameSteps, AStepCostsTheFramesItPassesAndShowsQtsFrame) {
    // 120 frames of 160 x 160, each of other rows.
    constexpr int kFrames = 120, kSide = 160;
    Bytes gif = GifHeader(kSide, kSide);
    for (int f = 0; f < kFrames; ++f) {
        const Bytes image = GifImage(kSide, kSide, false, 7, 0, 0, f);
        gif.insert(gif.end(), image.begin(), image.end());
    }
    gif.push_back(0x3B);
    const std::string path = folder_.Write("animated.gif", gif);
    // Past the timestamp step: the view keeps what it read from one paint to the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));

    // What reading every frame once costs, and the frames as Qt's reader gives them.
    QImageReader reader(QString::fromStdString(path));
    std::vector<QImage> frames;
    const double start = ThreadSeconds();
    for (QImage frame; reader.read(&frame);)
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    const double all_frames = ThreadSeconds() - start;
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));

    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(400, 300);
    Paint(view);
    double last_steps = 0;
    for (int k = 1; k < kFrames; ++k) {
        view.StepFrame(1);
        const double before = ThreadSeconds();
        const std::string trace = Paint(view);
        if (k >= kFrames - 10)
            last_steps += ThreadSeconds() - before;
        ASSERT_NE(trace.find("frame " + std::to_string(k + 1) + " of " + std::to_string(kFrames)),
                  std::string::npos)
            << trace;
        // Rows of frame k below the readout strip.
        const QImage shown = view.Surface().copy(0, 40, kSide, kSide - 40);
        if (k % 40 == 1) {
            EXPECT_NE(ReadoutAt(view, QPoint(5, 90)).find(IndexAt(k, 90)), std::string::npos)
                << "frame " << k << ": " << g_szReadout;
        }
        ASSERT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                    frames[k].copy(0, 40, kSide, kSide - 40))
            << "frame " << k;
    }
    // Decoding all frames before each of the last ten would cost about ten times all of them.
    EXPECT_LT(last_steps, 2 * all_frames)
        << "the last ten steps took " << last_steps << " s of processor time; all frames once "
        << all_frames << " s";
    // A step back goes through the frames from the first: shown right too.
    view.StepFrame(-5);
    const std::string trace = Paint(view);
    EXPECT_NE(trace.find("frame " + std::to_string(kFrames - 5) + " of "), std::string::npos)
        << trace;
    EXPECT_TRUE(
        view.Surface().copy(0, 40, kSide, kSide - 40).convertToFormat(QImage::Format_RGB32) ==
        frames[kFrames - 6].copy(0, 40, kSide, kSide - 40));
}

}  // namespace
