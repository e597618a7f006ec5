#include "framework/files/file_replace.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>

namespace {

// The new files being written, for the signal handler. A slot is free (0), names a file that is
// being created (1), or names a file that exists (2). The writer fills in the name before it sets
// the state, and the handler reads the name only while the state is not 0.
struct PendingFile {
    std::atomic<bool> claimed{false};  // by a writer
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
constexpr int kPendingSlots = 8;
PendingFile g_pending[kPendingSlots];
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler reads the states");

// Removes every new file being written, then ends the process as the signal would have. The
// signal may come to another thread while the writer creates its file: a file being created is
// removed too (its name holds this process's id, so it is no other's).
extern "C" void RemovePendingAndEnd(int signal_number) {
    for (PendingFile& pending : g_pending) {
        if (pending.state.load() != 0)
            ::unlink(pending.path);
    }
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);  // blocked until the handler returns, then ends the process
}

// Installs the handler for SIGINT and SIGTERM where they have their default action (again before
// each write, should the default have been restored); an ignored or handled signal is left as it
// is.
void InstallPendingRemoval() {
    for (const int signal_number : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        if (::sigaction(signal_number, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
            old.sa_handler != SIG_DFL)
            continue;
        struct sigaction removal {};
        removal.sa_handler = RemovePendingAndEnd;
        sigemptyset(&removal.sa_mask);
        ::sigaction(signal_number, &removal, nullptr);
    }
}

// Keeps SIGINT and SIGTERM away from this thread while it lives.
class TerminationBlocked {
public:
    TerminationBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGINT);
        sigaddset(&blocked, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~TerminationBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TerminationBlocked(const TerminationBlocked&) = delete;
    TerminationBlocked& operator=(const TerminationBlocked&) = delete;

private:
    sigset_t previous_;
};

// A new file beside the path, created exclusively and known to the signal handler until it is
// renamed or removed.
class NewFile {
public:
    // Creates the file; fd() is -1 and error() says why when that fails.
    explicit NewFile(const std::string& path) {
        InstallPendingRemoval();
        for (PendingFile& pending : g_pending) {
            bool free_slot = false;
            if (pending.claimed.compare_exchange_strong(free_slot, true)) {
                pending_ = &pending;
                break;
            }
        }
        const std::size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
        static std::atomic<unsigned> serial{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            struct timespec now;
            ::clock_gettime(CLOCK_REALTIME, &now);
            name_ = folder + "." + base + "." + std::to_string(::getpid()) + "." +
                    std::to_string(++serial) + "." + std::to_string(now.tv_nsec) + ".tmp";
            const bool known = pending_ && name_.size() < sizeof pending_->path;
            // No terminating signal comes to this thread between the creation and the record.
            const TerminationBlocked blocked;
            if (known) {
                std::memcpy(pending_->path, name_.c_str(), name_.size() + 1);
                pending_->state.store(1);
            }
            // 0666 as fopen would create it; the umask applies.
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            error_ = errno;
            if (fd_ >= 0) {
                if (known)
                    pending_->state.store(2);
                return;
            }
            if (known)
                pending_->state.store(0);  // another's file, or none
            if (error_ != EEXIST)
                break;
        }
        Release();
    }

    ~NewFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.empty() && !renamed_)
            ::unlink(name_.c_str());
        Release();
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }

    // Hands the descriptor over to a stream, which closes it.
    std::FILE* Stream() {
        std::FILE* out = ::fdopen(fd_, "wb");
        if (out)
            fd_ = -1;
        return out;
    }

    // Renames the file over path: 0 or the errno value.
    int RenameOver(const char* path) {
        if (std::rename(name_.c_str(), path) != 0)
            return errno;
        renamed_ = true;
        Release();
        return 0;
    }

private:
    void Release() {
        if (pending_) {
            pending_->state.store(0);
            pending_->claimed.store(false);
        }
        pending_ = nullptr;
    }

    std::string name_;
    int fd_ = -1;
    int error_ = 0;
    bool renamed_ = false;
    PendingFile* pending_ = nullptr;
};

// Writes the contents through the stream and closes it: 0 or the errno value of the failure.
int WriteAndClose(std::FILE* out, const ContentsWriter& write) {
    errno = 0;
    bool whole = write(out) && std::fflush(out) == 0 && !std::ferror(out);
    int error = whole ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(out) != 0 && whole) {
        whole = false;
        error = errno != 0 ? errno : EIO;
    }
    return error;
}

// Rewrites the regular file that `seen` describes in place, from its start, and cuts it to what
// was written: never through a link, never through a second hard link.
int WriteInPlace(const char* path, const struct stat& seen, const ContentsWriter& write) {
    // Non-blocking, so that a pipe put there meanwhile cannot hold the open.
    const int fd = ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
        ::close(fd);
        return EPERM;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* out = ::fdopen(fd, "wb");  // opens no file: the contents stay until cut below
    if (!out) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    const ContentsWriter written_and_cut = [&](std::FILE* stream) {
        if (!write(stream) || std::fflush(stream) != 0)
            return false;
        const long end = std::ftell(stream);
        return end >= 0 && ::ftruncate(::fileno(stream), end) == 0;
    };
    return WriteAndClose(out, written_and_cut);
}

}  // namespace

int ReplaceFileContents(const char* path, const ContentsWriter& write, WhereRenameFails fallback) {
    struct stat old;
    const bool regular = ::lstat(path, &old) == 0 && S_ISREG(old.st_mode);
    // A plain overwrite could write it: one link, and the user may write it.
    const bool in_place = fallback == WhereRenameFails::kWriteInPlace && regular &&
                          old.st_nlink == 1 && ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;

    NewFile file(path);
    if (file.fd() < 0) {
        if (in_place && (file.error() == EACCES || file.error() == EPERM))
            return WriteInPlace(path, old, write);
        return file.error();
    }
    if (regular) {
        // The old file's permissions; set-user-id and set-group-id go, as a write drops them.
        if (::fchmod(file.fd(), old.st_mode & 01777) != 0)
            return errno;
        struct stat made;
        if (::fstat(file.fd(), &made) != 0)
            return errno;
        const bool same_owner = made.st_uid == old.st_uid && made.st_gid == old.st_gid;
        // Where the owner cannot be given, the rename would change it.
        if (!same_owner && ::fchown(file.fd(), old.st_uid, old.st_gid) != 0 && in_place)
            return WriteInPlace(path, old, write);
    }
    std::FILE* out = file.Stream();
    if (!out)
        return errno;
    if (const int error = WriteAndClose(out, write))
        return error;
    const int error = file.RenameOver(path);
    if (error != 0 && in_place && (error == EACCES || error == EPERM))
        return WriteInPlace(path, old, write);
    return error;
}
