// The fixture of the tests that run both programs headless on a hostile file in a child process,
// their time and peak memory measured: a temporary folder holding discblend's background, and the
// run of a program on a file in it, whose standard error comes back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_peak.h"
#include "tests/integration/test_files.h"

namespace headless_run {

// Made before the test process grows, so that a run's peak is the program's own.
inline ChildStarter& Starter() {
    static ChildStarter starter;
    return starter;
}

inline const bool g_starter_made = (Starter(), true);

struct Outcome {
    ChildRun run;
    std::string err;
};

class HeadlessRunFixture : public testing::Test {
protected:
    void SetUp() override {
        // A background that holds a window of 8192 x 8192 pixels, all there but sparse: discblend
        // reads only what its view shows of it.
        const int width = 290 + 8192, height = 300 + 8192;
        folder_.Write("vorla.bmp", PictureBytes(width, height, {}));
        ASSERT_EQ(truncate(folder_.Path("vorla.bmp").c_str(), 54 + 3LL * width * height), 0);
    }

    // Runs the program headless on the file in the folder; its standard error comes back.
    Outcome Run(const char* program, const std::string& name) {
        const std::string err = folder_.Path("err.txt");
        const std::vector<std::string> args = {
            "/bin/sh",         "-c",        "exec \"$0\" \"$@\" 2>\"$ERR\"",
            program,           "-snapshot", folder_.Path("view.png"),
            folder_.Path(name)};
        Outcome outcome;
        outcome.run = Starter().Run(folder_.Path(""), args,
                                    {"ERR=" + err, "XDG_CONFIG_HOME=" + folder_.Path("")});
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        outcome.err = text.str();
        return outcome;
    }

    TestFolder folder_;
};

}  // namespace headless_run
