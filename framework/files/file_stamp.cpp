#include "framework/files/file_stamp.h"

#include <cstdint>

namespace {

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void Fill(const struct stat& st, FileStamp* stamp) {
    stamp->device = st.st_dev;
    stamp->inode = st.st_ino;
    stamp->size = st.st_size;
    stamp->modified = st.st_mtim;
    stamp->changed = st.st_ctim;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

timespec CoarseClock() {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool TakeStamp(const char* path, bool follow, FileStamp* stamp) {
    stamp->taken_at = CoarseClock();
    struct stat st;
    if ((follow ? ::stat(path, &st) : ::lstat(path, &st)) != 0)
        return false;
    Fill(st, stamp);
    return true;
}

bool TakeStamp(int fd, FileStamp* stamp) {
    stamp->taken_at = CoarseClock();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    Fill(st, stamp);
    return true;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           SameTime(a.modified, b.modified) && SameTime(a.changed, b.changed);
}

bool StampSettled(const FileStamp& stamp) {
    const bool whole_seconds = stamp.modified.tv_nsec == 0 && stamp.changed.tv_nsec == 0;
    const std::int64_t step = whole_seconds ? 2000000000 : 20000000;
    const std::int64_t latest = Nanoseconds(stamp.taken_at) - step;
    return Nanoseconds(stamp.modified) < latest && Nanoseconds(stamp.changed) < latest;
}

bool Unchanged(const FileStamp& then, const FileStamp& now) {
    return SameStamp(then, now) && StampSettled(then);
}
