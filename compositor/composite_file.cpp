#include "compositor/composite_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "bitmap/bmp_header.h"
#include "bitmap/row_layout.h"

namespace {

// Creates a new file beside path, exclusively: an existing file or link of that name is never
// opened. Gives its descriptor and name, or -1.
int CreateBeside(const std::string& path, std::string* name) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct timespec now;
        ::clock_gettime(CLOCK_REALTIME, &now);
        *name = folder + "." + base + "." + std::to_string(::getpid()) + "." +
                std::to_string(++serial) + "." + std::to_string(now.tv_nsec) + ".tmp";
        // 0666 as fopen would create it; the umask applies.
        const int fd =
            ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

bool ReplaceWithPicture(const char* path, const unsigned char* pixels, int width, int height,
                        std::uint64_t bytes, bool padded) {
    std::string temporary;
    const int fd = CreateBeside(path, &temporary);
    if (fd < 0)
        return false;
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    WriteBmpHeader(out, width, height);
    bool whole =
        padded ? SetPaddedSizes(out, width, height) && WritePaddedRows(out, pixels, width, height)
               : std::fwrite(pixels, 1, bytes, out) == bytes;
    whole = std::fflush(out) == 0 && !std::ferror(out) && whole;
    whole = std::fclose(out) == 0 && whole;
    if (whole && std::rename(temporary.c_str(), path) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

bool NamesOpenFile(const char* path, std::FILE* stream) {
    struct stat named;
    struct stat open;
    return ::stat(path, &named) == 0 && ::fstat(::fileno(stream), &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}
