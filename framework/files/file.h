// A file handle with the sharing rules of the platform the programs were written for, kept inside
// this process: an open that the share mode of another open CFile forbids fails with
// CFileException::sharingViolation. Only regular files can be opened.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/exception.h"

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,  // exclusive: no other open of the file while this one holds it
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,  // create, or truncate an existing file
        typeBinary = 0x8000,  // files are always binary here; accepted for completeness
    };

    CFile() = default;
    // Opens or throws CFileException*.
    CFile(const char* path, unsigned flags);
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens; on failure fills *error (when given) and returns false.
    bool Open(const char* path, unsigned flags, CFileException* error = nullptr);
    // Reads up to count bytes, fewer only at the end of the file; throws CFileException* on error.
    unsigned Read(void* buffer, unsigned count);
    // Reads up to count bytes from `position` on, as Read does, without moving the file position.
    unsigned ReadAt(std::uint64_t position, void* buffer, unsigned count);
    // Writes all bytes or throws CFileException*.
    void Write(const void* buffer, unsigned count);
    std::uint64_t GetLength() const;
    const std::string& GetFilePath() const { return path_; }
    bool IsOpen() const { return fd_ >= 0; }
    // The open file's descriptor, for fstat; -1 when closed.
    int Handle() const { return fd_; }
    // Closes the file; closing a closed file does nothing.
    void Close();

private:
    int fd_ = -1;
    std::string path_;
};
