#include "tests/unit/stdout_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The captures in force, the innermost last: the standard output each found, and its file.
struct Held {
    int saved_fd;
    int capture_fd;
};
std::vector<Held>& Captures() {
    static std::vector<Held> captures;
    return captures;
}

// Runs write with the standard output the run started with, then gives it back to the
// innermost capture.
template <typename Write>
void Uncaptured(Write write) {
    const std::vector<Held>& captures = Captures();
    if (captures.empty()) {
        write();
        return;
    }
    std::fflush(stdout);
    dup2(captures.front().saved_fd, STDOUT_FILENO);
    write();
    std::fflush(stdout);
    dup2(captures.back().capture_fd, STDOUT_FILENO);
}

// GoogleTest's printer, each of its events written past any capture.
class UncapturedPrinter : public testing::TestEventListener {
public:
    explicit UncapturedPrinter(testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestProgramStart(const testing::UnitTest& u) override {
        Uncaptured([&] { printer_->OnTestProgramStart(u); });
    }
    void OnTestIterationStart(const testing::UnitTest& u, int i) override {
        Uncaptured([&] { printer_->OnTestIterationStart(u, i); });
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& u) override {
        Uncaptured([&] { printer_->OnEnvironmentsSetUpStart(u); });
    }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& u) override {
        Uncaptured([&] { printer_->OnEnvironmentsSetUpEnd(u); });
    }
    void OnTestSuiteStart(const testing::TestSuite& s) override {
        Uncaptured([&] { printer_->OnTestSuiteStart(s); });
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    void OnTestCaseStart(const testing::TestCase& c) override {
        Uncaptured([&] { printer_->OnTestCaseStart(c); });
    }
#endif
    void OnTestStart(const testing::TestInfo& t) override {
        Uncaptured([&] { printer_->OnTestStart(t); });
    }
    void OnTestDisabled(const testing::TestInfo& t) override {
        Uncaptured([&] { printer_->OnTestDisabled(t); });
    }
    void OnTestPartResult(const testing::TestPartResult& r) override {
        Uncaptured([&] { printer_->OnTestPartResult(r); });
    }
    void OnTestEnd(const testing::TestInfo& t) override {
        Uncaptured([&] { printer_->OnTestEnd(t); });
    }
    void OnTestSuiteEnd(const testing::TestSuite& s) override {
        Uncaptured([&] { printer_->OnTestSuiteEnd(s); });
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    void OnTestCaseEnd(const testing::TestCase& c) override {
        Uncaptured([&] { printer_->OnTestCaseEnd(c); });
    }
#endif
    void OnEnvironmentsTearDownStart(const testing::UnitTest& u) override {
        Uncaptured([&] { printer_->OnEnvironmentsTearDownStart(u); });
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& u) override {
        Uncaptured([&] { printer_->OnEnvironmentsTearDownEnd(u); });
    }
    void OnTestIterationEnd(const testing::UnitTest& u, int i) override {
        Uncaptured([&] { printer_->OnTestIterationEnd(u, i); });
    }
    void OnTestProgramEnd(const testing::UnitTest& u) override {
        Uncaptured([&] { printer_->OnTestProgramEnd(u); });
    }

private:
    std::unique_ptr<testing::TestEventListener> printer_;
};

// Puts the wrapper in the place of GoogleTest's printer, once.
void WrapThePrinter() {
    static const bool wrapped = [] {
        testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
        testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
        if (printer)
            listeners.Append(new UncapturedPrinter(printer));
        return true;
    }();
    (void)wrapped;
}

}  // namespace

StdoutCapture::StdoutCapture() : file_(std::tmpfile()), saved_fd_(-1) {
    if (!file_)
        throw std::runtime_error("tmpfile failed");
    WrapThePrinter();
    std::fflush(stdout);
    saved_fd_ = dup(fileno(stdout));
    dup2(fileno(file_), fileno(stdout));
    Captures().push_back({saved_fd_, fileno(file_)});
}

StdoutCapture::~StdoutCapture() {
    std::vector<Held>& captures = Captures();
    captures.erase(std::remove_if(captures.begin(), captures.end(),
                                  [this](const Held& h) { return h.saved_fd == saved_fd_; }),
                   captures.end());
    std::fflush(stdout);
    dup2(saved_fd_, fileno(stdout));
    close(saved_fd_);
    std::fclose(file_);
}

std::string StdoutCapture::Take() {
    std::fflush(stdout);
    const off_t end = lseek(fileno(file_), 0, SEEK_END);
    std::string text(static_cast<size_t>(end - taken_), '\0');
    if (!text.empty() && pread(fileno(file_), text.data(), text.size(), taken_) < 0) {
        throw std::runtime_error("reading the captured output failed");
    }
    taken_ = end;
    return text;
}
