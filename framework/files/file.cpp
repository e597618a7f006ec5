/*
 * Opens, reads and writes regular files through POSIX descriptors and enforces share modes between
 * the handles of this process. Open obtains a descriptor, checks it against a process-wide table
 * keyed by device and inode, and adds itself there only when nothing can fail any more; Close
 * takes the entry out again. Because the key is the file's identity, two paths or hard links to
 * one file share the same rules. Another process is not held back by them.
 */
#include "framework/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>
#include <vector>

namespace {

// What an open handle may do, and what it lets other handles do, as bit sets.
constexpr unsigned kRead = 1, kWrite = 2;

unsigned AccessOf(unsigned flags) {
    switch (flags & 3) {
        case CFile::modeWrite:
            return kWrite;
        case CFile::modeReadWrite:
            return kRead | kWrite;
        default:
            return kRead;
    }
}

unsigned AllowedOthers(unsigned flags) {
    // The share mode is one number in bits 4 to 6, not a set of flags: 0x30 is shareDenyRead,
    // which leaves others kWrite, and not 0x10 and 0x20 combined.
    switch (flags & 0x70) {
        case CFile::shareDenyWrite:
            return kRead;
        case CFile::shareDenyRead:
            return kWrite;
        case CFile::shareDenyNone:
            return kRead | kWrite;
        default:  // compatibility and exclusive: nobody else
            return 0;
    }
}

struct Holder {
    int fd;
    unsigned access;
    unsigned allowed;
};

using FileKey = std::pair<dev_t, ino_t>;

// Every open CFile of the process, by file identity.
std::map<FileKey, std::vector<Holder>>& OpenFiles() {
    static std::map<FileKey, std::vector<Holder>> table;
    return table;
}

// The check runs both ways: the new handle may do only what each holder allows, and each holder
// must already do only what the new one allows. With a holder that reads under shareDenyWrite
// (access 1, allowed 1), a new writer has 2 & ~1 = 2 and is refused, whatever it would allow
// itself.
bool SharingAllows(const std::vector<Holder>& holders, unsigned access, unsigned allowed) {
    for (const Holder& h : holders) {
        if ((access & ~h.allowed) != 0 || (h.access & ~allowed) != 0)
            return false;
    }
    return true;
}

void Unregister(int fd) {
    auto& table = OpenFiles();
    for (auto it = table.begin(); it != table.end(); ++it) {
        auto& holders = it->second;
        for (auto h = holders.begin(); h != holders.end(); ++h) {
            // An open descriptor number is unique in the process, so it identifies the entry
            // without the file's key.
            if (h->fd == fd) {
                holders.erase(h);
                if (holders.empty())
                    table.erase(it);
                return;
            }
        }
    }
}

}  // namespace

CFile::CFile(const char* path, unsigned flags) {
    // Allocated before the outcome is known, so that Open can fill it in; it is thrown on failure
    // and deleted on success.
    CFileException* error = new CFileException(CFileException::none, path ? path : "");
    if (!Open(path, flags, error))
        throw error;
    error->Delete();
}

CFile::~CFile() {
    Close();
}

bool CFile::Open(const char* path, unsigned flags, CFileException* error) {
    // A file already open is given up first, so a failed Open leaves the object closed.
    Close();
    const std::string name = path ? path : "";
    auto fail = [&](CFileException::Cause cause, int os_error) {
        if (error) {
            error->m_cause = cause;
            error->m_strFileName = name;
            error->m_lOsError = os_error;
        }
        return false;
    };
    if (name.empty())
        return fail(CFileException::badPath, ENOENT);

    const unsigned access = AccessOf(flags);
    int oflags = O_CLOEXEC | O_NONBLOCK;  // non-blocking so that a FIFO cannot hang the open
    oflags |= access == (kRead | kWrite) ? O_RDWR : access == kWrite ? O_WRONLY : O_RDONLY;
    // O_TRUNC is left out on purpose: it would empty the file before the share check could refuse
    // the open.
    if (flags & modeCreate)
        oflags |= O_CREAT;
    const int fd = ::open(name.c_str(), oflags, 0666);
    if (fd < 0)
        return fail(CFileException::CauseFromErrno(errno), errno);

    struct stat st;
    // Checked on the descriptor, not the path, so the file tested is the very one that was opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(CFileException::accessDenied, EACCES);
    }
    const FileKey key{st.st_dev, st.st_ino};
    const unsigned allowed = AllowedOthers(flags);
    // The lookup creates an empty list for a file nobody holds, so the failure paths below erase
    // it again.
    auto& holders = OpenFiles()[key];
    if (!SharingAllows(holders, access, allowed)) {
        ::close(fd);
        if (holders.empty())
            OpenFiles().erase(key);
        return fail(CFileException::sharingViolation, EACCES);
    }
    // Truncate only once the sharing rules allow the open.
    if ((flags & modeCreate) && ::ftruncate(fd, 0) != 0) {
        // Saved first, since close may change errno.
        const int e = errno;
        ::close(fd);
        if (holders.empty())
            OpenFiles().erase(key);
        return fail(CFileException::CauseFromErrno(e), e);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    holders.push_back({fd, access, allowed});
    fd_ = fd;
    path_ = name;
    return true;
}

unsigned CFile::Read(void* buffer, unsigned count) {
    unsigned done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes read before the error are not reported, though the file position has moved past
        // them.
        if (n < 0)
            AfxThrowFileException(CFileException::CauseFromErrno(errno), path_, errno);
        if (n == 0)
            break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

unsigned CFile::ReadAt(std::uint64_t position, void* buffer, unsigned count) {
    unsigned done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
        // off_t is signed, so an offset above INT64_MAX would turn negative; it counts as lying
        // past the end, and the read comes back short or with 0.
        if (position + done > static_cast<std::uint64_t>(INT64_MAX))
            break;
        const ssize_t n =
            ::pread(fd_, out + done, count - done, static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            AfxThrowFileException(CFileException::CauseFromErrno(errno), path_, errno);
        if (n == 0)
            break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, unsigned count) {
    unsigned done = 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    // One write call may take only part of the data, so the rest is offered again from where it
    // stopped.
    while (done < count) {
        const ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            AfxThrowFileException(CFileException::CauseFromErrno(errno), path_, errno);
        done += static_cast<unsigned>(n);
    }
}

std::uint64_t CFile::GetLength() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        AfxThrowFileException(CFileException::genericException, path_, errno);
    }
    return static_cast<std::uint64_t>(st.st_size);
}

void CFile::Close() {
    if (fd_ < 0)
        return;
    // The entry goes before the descriptor is closed, because the system may hand the freed number
    // to the next open.
    Unregister(fd_);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
