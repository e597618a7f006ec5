// A failure reported while the trace is captured reaches the run's own output, whatever the
// depth of captures, and each capture still holds its trace alone.
#include "tests/unit/stdout_capture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::string text;
    char buffer[4096];
    std::rewind(file);
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    return text;
}

TEST(StdoutCaptureTest, AFailureWhileCapturedReachesTheRunsOutput) {
    for (int depth = 1; depth <= 2; ++depth) {
        SCOPED_TRACE(testing::Message() << depth << " capture(s)");
        std::FILE* run_output = std::tmpfile();
        ASSERT_NE(run_output, nullptr);
        std::fflush(stdout);
        // The failure is reported in a child, so that this test passes; its output is the file.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(fileno(run_output), STDOUT_FILENO);
            auto outer = std::make_unique<StdoutCapture>();
            std::unique_ptr<StdoutCapture> inner;
            if (depth == 2)
                inner = std::make_unique<StdoutCapture>();
            StdoutCapture& trace = inner ? *inner : *outer;
            std::printf("a captured line\n");
            ADD_FAILURE() << "the failure's own text";
            std::printf("another captured line\n");
            const bool kept = trace.Take() == "a captured line\nanother captured line\n";
            inner.reset();
            const bool outer_kept = outer->Take().empty();
            outer.reset();
            std::fflush(stdout);
            _exit(kept && outer_kept ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the capture did not hold its trace alone (status " << status << ")";
        const std::string shown = Contents(run_output);
        std::fclose(run_output);
        EXPECT_NE(shown.find("the failure's own text"), std::string::npos) << "the run's output:\n"
                                                                           << shown;
        EXPECT_EQ(shown.find("captured line"), std::string::npos) << "the run's output:\n" << shown;
    }
}

}  // namespace
