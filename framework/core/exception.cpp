#include "framework/core/exception.h"
#include "framework/core/interface_text.h"

#include <cerrno>

std::string CMemoryException::GetErrorMessage() const {
    return fw::Translated(QT_TRANSLATE_NOOP("Interface", "内存不足。"));
}

// Many error numbers share one cause: ENOTDIR, ENAMETOOLONG and ELOOP all give badPath.
// invalidFile, sharingViolation and endOfFile have no error number here, so they arise only where
// a caller names them.
CFileException::Cause CFileException::CauseFromErrno(int error) {
    switch (error) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        // Opening a folder for writing gives EISDIR; the accessDenied message therefore also
        // mentions a file that is not a regular one.
        case EISDIR:
        case EROFS:
            return accessDenied;
        case EIO:
            return hardIO;
        case ENOSPC:
            return diskFull;
        // Also takes numbers such as EFBIG, whose message then names the file but no reason.
        default:
            return genericException;
    }
}

std::string CFileException::GetErrorMessage() const {
    const std::string& f = m_strFileName;
    switch (m_cause) {
        case fileNotFound:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "找不到文件“%s”。"), f.c_str());
        case badPath:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "路径“%s”无效。"), f.c_str());
        case tooManyOpenFiles:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "打开的文件过多，无法打开“%s”。"),
                                  f.c_str());
        case accessDenied:
            return fw::FormatText(
                QT_TRANSLATE_NOOP("Interface", "无法访问“%s”：拒绝访问，或它不是普通文件。"),
                f.c_str());
        case invalidFile:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "“%s”不是有效的文件。"),
                                  f.c_str());
        case sharingViolation:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "“%s”正被使用，无法打开。"),
                                  f.c_str());
        case hardIO:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "读写“%s”时发生硬件错误。"),
                                  f.c_str());
        case diskFull:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "磁盘已满，无法写入“%s”。"),
                                  f.c_str());
        case endOfFile:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "读取“%s”时意外到达文件末尾。"),
                                  f.c_str());
        default:
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "访问“%s”时出错。"), f.c_str());
    }
}

void AfxThrowMemoryException() {
    // Thrown as a pointer: a handler catches CException* and must call Delete() on it when done,
    // as AfxEndStoppedCall does.
    throw new CMemoryException;
}

void AfxThrowFileException(CFileException::Cause cause, const std::string& file, int os_error) {
    throw new CFileException(cause, file, os_error);
}
