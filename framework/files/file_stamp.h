// What a file was when a pass read or wrote it, and whether that still holds: the stat fields that
// any change of the file changes, checked against a clock so that a change within the file
// system's timestamp step is never taken for no change. Plain POSIX; no user-interface library.
#pragma once

#include <sys/stat.h>

#include <ctime>

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    // The clock (CoarseClock) read before the stat fields were taken.
    timespec taken_at{};
};

// The clock that file systems stamp changes with: later reads never go back against a stamp that
// a change after an earlier read gets.
timespec CoarseClock();

// The stamp of the file at path (its links followed when `follow`), or false when it cannot be
// had. The clock is read first.
bool TakeStamp(const char* path, bool follow, FileStamp* stamp);
// The same for an open file.
bool TakeStamp(int fd, FileStamp* stamp);

// True when both name the same file with the same size and timestamps.
bool SameStamp(const FileStamp& a, const FileStamp& b);

// True when any change after the stamp was taken is bound to give another stamp: both timestamps
// lie before taken_at by more than the file system's timestamp step. That step is taken as
// 20 ms where the timestamps carry fractions of a second (the kernel's clock tick, and coarse file
// systems such as exFAT), and 2 s where neither does (whole-second and FAT timestamps).
bool StampSettled(const FileStamp& stamp);

// True when `now` is still the file that `then` was, and `then` is settled: the file has not
// changed since.
bool Unchanged(const FileStamp& then, const FileStamp& now);
