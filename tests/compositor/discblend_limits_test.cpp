// The discblend program run headless under limits on its threads and its address space, on a
// 2048 x 2048 scene: a run either completes with the composite that a run without limits writes,
// or says in one line why it did not and exits 4. None ends by a signal.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/address_sanitizer.h"
#include "tests/integration/test_files.h"
#include "tests/picture/bmp_bytes.h"

extern char** environ;

namespace {

constexpr int kSide = 2048;

struct RunResult {
    bool signalled = false;
    int code = -1;  // the exit code, or the signal's number; -1 when the run did not end
    std::string out, err;
};

std::string ReadAll(const std::string& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            bytes.append(chunk, got);
        std::fclose(f);
    }
    return bytes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

class DiscblendLimits : public testing::Test {
protected:
    void SetUp() override {
        // A red disc on the key colour, and a patterned background just large enough for it.
        std::vector<unsigned char> disc = bmp_bytes::SoundHeader(kSide, kSide);
        disc.resize(54 + 3 * std::size_t{kSide} * kSide);
        const long radius = kSide / 2 - 6, centre2 = kSide;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const long dx = 2L * x + 1 - centre2, dy = 2L * y + 1 - centre2;
                unsigned char* p = disc.data() + 54 + (std::size_t(y) * kSide + x) * 3;
                p[0] = 0x00;
                p[1] = dx * dx + dy * dy <= 4 * radius * radius ? 0x00 : 0xFF;
                p[2] = 0xFF;
            }
        }
        folder_.Write("disc.bmp", disc);
        const int width = (290 + kSide + 3) / 4 * 4, height = 300 + kSide;
        std::vector<unsigned char> background = bmp_bytes::SoundHeader(width, height);
        background.resize(54 + 3 * std::size_t(width) * height);
        for (std::size_t i = 54; i < background.size(); ++i)
            background[i] = static_cast<unsigned char>(i * 7 + i / 4099);
        folder_.Write("vorla.bmp", background);
        ASSERT_EQ(::mkdir(folder_.Path("runtime").c_str(), 0700), 0);
    }

    // Runs `discblend -snapshot shot.png disc.bmp` in the folder, with `resource` limited to
    // `limit` when resource is not -1, as user `uid` when it is not 0.
    RunResult Start(int resource, rlim_t limit, uid_t uid = 0) {
        ::unlink(folder_.Path("mid.bmp").c_str());
        ::unlink(folder_.Path("shot.png").c_str());
        // LeakSanitizer's check at the end runs on a thread of its own, which a limit on
        // processes denies: there the check is left out.
        const bool without_leak_check = kAddressSanitizer && resource == RLIMIT_NPROC;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (without_leak_check && entry.rfind("ASAN_OPTIONS=", 0) == 0) {
                entry += ":detect_leaks=0";
            }
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                entry.rfind("XDG_CONFIG_HOME=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
                env.push_back(entry);
        }
        if (without_leak_check && !std::getenv("ASAN_OPTIONS"))
            env.push_back("ASAN_OPTIONS=detect_leaks=0");
        env.push_back("XDG_CONFIG_HOME=" + folder_.Path("config"));
        // Qt says nothing about its runtime folder when it has one of its own.
        if (uid == 0)
            env.push_back("XDG_RUNTIME_DIR=" + folder_.Path("runtime"));
        std::vector<char*> envp;
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = DISCBLEND_BINARY, snapshot = "-snapshot", shot = "shot.png",
                    picture = "disc.bmp";
        char* argv[] = {program.data(), snapshot.data(), shot.data(), picture.data(), nullptr};
        const std::string folder = folder_.Path(""), out = folder_.Path("out.txt"),
                          err = folder_.Path("err.txt");

        // Between fork and exec only calls that are safe in a child of a threaded process.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 ||
                ::chdir(folder.c_str()) != 0)
                ::_exit(125);
            if (resource != -1) {
                const rlimit l{limit, limit};
                if (::setrlimit(resource, &l) != 0)
                    ::_exit(125);
            }
            if (uid != 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
                ::_exit(125);
            ::execve(argv[0], argv, envp.data());
            const char* why = std::strerror(errno);
            (void)!::write(2, why, std::strlen(why));
            ::_exit(127);
        }
        RunResult r;
        if (pid < 0)
            return r;
        // A run that hangs (work handed to a thread that never started) is ended after a minute.
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0; (ended = ::waitpid(pid, &status, WNOHANG)) == 0 && waited < 6000;
             ++waited)
            ::usleep(10000);
        if (ended != pid) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.err = "did not end within a minute";
            return r;
        }
        r.signalled = WIFSIGNALED(status);
        r.code = r.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }

    std::string Composite() const { return ReadAll(folder_.Path("mid.bmp")); }

    TestFolder folder_;
};

// With no thread to spare (a limit of one process for the user: the program itself), the pass that
// would share its rows between the cores does them on its own thread and writes the same
// composite. Root is not held by the limit: there the program runs as nobody.
TEST_F(DiscblendLimits, APassWithoutWorkerThreadsWritesTheSameComposite) {
    const RunResult free_run = Start(-1, 0);
    ASSERT_EQ(free_run.code, 0) << free_run.err;
    const std::string expected = Composite();
    ASSERT_EQ(expected.size(), 54 + 3 * std::size_t{kSide} * kSide);

    const uid_t nobody = ::geteuid() == 0 ? 65534 : 0;
    if (nobody != 0) {
        ASSERT_EQ(::chmod(folder_.Path("").c_str(), 0777), 0);
    }
    const RunResult limited = Start(RLIMIT_NPROC, 1, nobody);
    if (limited.code == 127 && !limited.signalled)
        GTEST_SKIP() << "cannot start the program under the limit: " << limited.err;
    ASSERT_FALSE(limited.signalled) << "signal " << limited.code << "\n" << limited.err;
    ASSERT_EQ(limited.code, 0) << limited.err;
    EXPECT_TRUE(Composite() == expected);
}

// Address-space limits from about where Qt starts up to where the pass fits. A run ends with 0
// and the same composite, or with 4 and one line on standard error, or with 3 when memory runs
// out once more while the PNG is encoded after a paint that ran. Any other end must come
// before the first paint, where Qt itself could not start (at 70000 KiB the loader cannot map
// Qt's libraries and exits 127; at 80000 KiB the view's surface cannot be had and the PNG cannot
// be written, exit 3): then there is no trace and no composite. Never a signal.
TEST_F(DiscblendLimits, UnderAnyAddressSpaceLimitARunCompletesOrSaysWhy) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
    const RunResult free_run = Start(-1, 0);
    ASSERT_EQ(free_run.code, 0) << free_run.err;
    const std::string expected = Composite();
    ASSERT_FALSE(expected.empty());

    for (const rlim_t kib : {100000, 130000, 160000, 220000, 300000, 400000, 520000}) {
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        const RunResult r = Start(RLIMIT_AS, kib * 1024);
        ASSERT_FALSE(r.signalled) << "signal " << r.code << "\n" << r.err;
        ASSERT_NE(r.code, -1) << r.err;
        std::printf("ulimit -v %llu: exit %d %s\n", static_cast<unsigned long long>(kib), r.code,
                    Lines(r.err).empty() ? "" : Lines(r.err).back().c_str());
        if (r.code == 0) {
            EXPECT_TRUE(Composite() == expected);
        } else if (r.code == 4) {
            const std::vector<std::string> lines = Lines(r.err);
            ASSERT_EQ(lines.size(), 1u) << r.err;
            EXPECT_EQ(lines[0].rfind("snapshot: painting stopped: ", 0), 0u) << r.err;
        } else if (r.code == 3 && r.out.find("Read the bmp file header") != std::string::npos) {
            // The paint ran, and memory ran out again while its PNG was encoded: that is said,
            // no PNG is left, and mid.bmp is whole or absent.
            const std::vector<std::string> lines = Lines(r.err);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), "snapshot: cannot write shot.png") << r.err;
            EXPECT_NE(::access(folder_.Path("shot.png").c_str(), F_OK), 0);
            EXPECT_TRUE(Composite().empty() || Composite() == expected);
        } else {
            EXPECT_EQ(r.out.find("Read the bmp file header"), std::string::npos) << r.out;
            EXPECT_TRUE(Composite().empty());
        }
    }
}

}  // namespace
