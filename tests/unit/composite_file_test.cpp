// Replacing a file with a picture: whole or not at all, whoever else writes or reads it.
#include "compositor/composite_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include "tests/unit/stdout_capture.h"

namespace {

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[1 << 16];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return bytes;
}

// Two writers replace the same file with pictures of their own while a reader reads it: every
// read finds one writer's whole picture, never an empty, short or mixed one.
TEST(ReplaceWithPicture, TwoWritersLeaveOneWholePicture) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("mid.bmp").toStdString();
    const int width = 300, height = 300;
    const std::size_t bytes = 3u * width * height;
    const std::vector<unsigned char> a(bytes, 0x11), b(bytes, 0x22);
    StdoutCapture trace;  // the header writer's trace lines
    ASSERT_TRUE(ReplaceWithPicture(path.c_str(), a.data(), width, height, bytes));

    std::atomic<bool> done{false};
    std::atomic<int> bad{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            const std::vector<unsigned char> seen = ReadAll(path);
            const bool whole = seen.size() == 54 + bytes &&
                               (std::vector<unsigned char>(seen.begin() + 54, seen.end()) == a ||
                                std::vector<unsigned char>(seen.begin() + 54, seen.end()) == b);
            bad += !whole;
            ++reads;
        }
    });
    auto write = [&](const std::vector<unsigned char>& pixels) {
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(ReplaceWithPicture(path.c_str(), pixels.data(), width, height, bytes));
    };
    std::thread writer_a(write, std::cref(a));
    std::thread writer_b(write, std::cref(b));
    writer_a.join();
    writer_b.join();
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    // No working file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mid.bmp"});
}

TEST(ReplaceWithPicture, AFolderThatCannotTakeItChangesNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing/mid.bmp").toStdString();
    const std::vector<unsigned char> pixels(12, 7);
    EXPECT_FALSE(ReplaceWithPicture(path.c_str(), pixels.data(), 2, 2, pixels.size()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

// The names in a folder, hidden ones included, one a line.
std::string Names(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join('\n')
        .toStdString();
}

TEST(ReplaceWithPicture, TheOldFilesModeIsKept) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("mid.bmp").toStdString();
    const std::vector<unsigned char> pixels(12, 7);
    StdoutCapture trace;
    for (const mode_t mode : {0600, 0640, 0666, 0700}) {
        SCOPED_TRACE(mode);
        std::FILE* old = std::fopen(path.c_str(), "wb");
        ASSERT_NE(old, nullptr);
        std::fclose(old);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceWithPicture(path.c_str(), pixels.data(), 2, 2, pixels.size()));
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(st.st_size, 54 + 12);
        std::remove(path.c_str());
    }
}

// Where the rename cannot be used or would give the file to another owner, a writable mid.bmp of
// another user is rewritten in place, as a plain overwrite would have; a link is never written
// through. The writer runs as "nobody" in a child process, so this needs root.
TEST(ReplaceWithPicture, AnotherUsersWritableFileIsRewrittenInPlace) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root and a user named nobody";
    QTemporaryDir dir;
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const std::vector<unsigned char> old_bytes(100, 'o');
    const std::vector<unsigned char> pixels(3 * 4 * 4, 'n');

    struct Case {
        const char* name;
        mode_t folder_mode;
        const char* mid;  // what mid.bmp is: "file", "symlink" or "hardlink" to a file "target"
        bool replaced;
    };
    const Case cases[] = {
        {"shared folder", 0777, "file", true},
        {"sticky folder", 01777, "file", true},
        {"read-only folder", 0755, "file", true},
        {"read-only folder, symbolic link", 0755, "symlink", false},
        {"read-only folder, hard link", 0755, "hardlink", false},
        {"sticky folder, hard link", 01777, "hardlink", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::string mid = (folder + "/mid.bmp").toStdString();
        const std::string target = (folder + "/target").toStdString();
        const std::string written = std::string(c.mid) == "file" ? mid : target;
        std::FILE* f = std::fopen(written.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(old_bytes.data(), 1, old_bytes.size(), f);
        std::fclose(f);
        ASSERT_EQ(chmod(written.c_str(), 0666), 0);
        if (std::string(c.mid) == "symlink") {
            ASSERT_EQ(symlink(target.c_str(), mid.c_str()), 0);
        } else if (std::string(c.mid) == "hardlink") {
            ASSERT_EQ(link(target.c_str(), mid.c_str()), 0);
        }
        ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), c.folder_mode), 0);
        const std::string names_before = Names(folder);

        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                _exit(2);
            _exit(ReplaceWithPicture(mid.c_str(), pixels.data(), 4, 4, pixels.size()) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.replaced ? 0 : 1);

        const std::vector<unsigned char> now = ReadAll(written);
        if (c.replaced) {
            ASSERT_EQ(now.size(), 54 + pixels.size());
            EXPECT_EQ(std::vector<unsigned char>(now.begin() + 54, now.end()), pixels);
        } else {
            EXPECT_EQ(now, old_bytes);
        }
        struct stat st;
        ASSERT_EQ(stat(written.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);  // still root's
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(Names(folder), names_before);  // no working file left behind
    }
}

// A terminating signal during a long write removes the new file before the process ends; the
// old file stays whole. The writer is a child process, killed as soon as its new file appears.
TEST(ReplaceWithPicture, ATerminatingSignalLeavesNoWorkingFile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("mid.bmp").toStdString();
    const std::vector<unsigned char> old_bytes(1000, 'o');
    const int side = 2048;  // 12 MiB of pixels: the write takes long enough to be interrupted
    const std::vector<unsigned char> pixels(3u * side * side, 'n');
    for (const int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        bool interrupted = false;
        for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(old_bytes.data(), 1, old_bytes.size(), f);
            std::fclose(f);
            const int watch = inotify_init1(IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(inotify_add_watch(watch, dir.path().toLocal8Bit().constData(), IN_CREATE), 0);

            std::fflush(stdout);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                std::freopen("/dev/null", "w", stdout);  // the header's trace
                // A test run in the background may have inherited them ignored.
                std::signal(SIGTERM, SIG_DFL);
                std::signal(SIGINT, SIG_DFL);
                _exit(ReplaceWithPicture(path.c_str(), pixels.data(), side, side, pixels.size())
                          ? 0
                          : 1);
            }
            alignas(inotify_event) char events[4096];
            const ssize_t got = read(watch, events, sizeof events);  // the new file appeared
            kill(child, signal_number);
            close(watch);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_GT(got, 0);
            // A write that ended before the signal came proves nothing: try again.
            interrupted = WIFSIGNALED(status) && ReadAll(path) == old_bytes;
            if (!interrupted)
                continue;
            EXPECT_EQ(WTERMSIG(status), signal_number);
            EXPECT_EQ(Names(dir.path()), "mid.bmp");
        }
        EXPECT_TRUE(interrupted) << "every write ended before the signal";
    }
}

}  // namespace

// The check that "mid.bmp" still holds a composite accepts exactly what ReplaceWithPicture
// wrote, packed or padded, and nothing that differs in any part or length.
TEST(FileHoldsPicture, AcceptsWhatWasWrittenAndNothingElse) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("mid.bmp").toStdString();
    for (const int width : {8, 7}) {  // packed rows; rows that need padding
        SCOPED_TRACE(width);
        const int height = 5;
        std::vector<unsigned char> pixels(3u * width * height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 7 + 1);
        const bool padded = width % 4 != 0;
        {
            StdoutCapture trace;  // the header writer traces
            ASSERT_TRUE(ReplaceWithPicture(path.c_str(), pixels.data(), width, height,
                                           pixels.size(), padded));
        }
        const std::vector<unsigned char> written = ReadAll(path);
        const auto holds = [&](const std::vector<unsigned char>& file) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(file.data(), 1, file.size(), f);
            std::fclose(f);
            const int fd = ::open(path.c_str(), O_RDONLY);
            const bool result =
                FileHoldsPicture(fd, pixels.data(), width, height, pixels.size(), padded);
            ::close(fd);
            return result;
        };
        EXPECT_TRUE(holds(written));
        for (const std::size_t at :
             {std::size_t{2}, std::size_t{34}, std::size_t{54}, written.size() - 1}) {
            SCOPED_TRACE(at);
            std::vector<unsigned char> changed = written;
            changed[at] ^= 0x01;
            EXPECT_FALSE(holds(changed));
        }
        std::vector<unsigned char> longer = written;
        longer.push_back(0);
        EXPECT_FALSE(holds(longer));
        EXPECT_FALSE(holds(std::vector<unsigned char>(written.begin(), written.end() - 1)));
    }
}
