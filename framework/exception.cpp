/*
 * Turns failures into exceptions with Chinese message texts. An errno value is first reduced to a
 * cause, and the message is later built from the cause and the file name alone, so the system's
 * error number never shows in the text. The throw helpers allocate the exception and throw its
 * address, so a handler must catch a pointer.
 */
#include "framework/exception.h"

#include <cerrno>

std::string CMemoryException::GetErrorMessage() const {
    return "内存不足。";
}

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
        // A folder counts as denied access because the accessDenied message also covers a path
        // that is not a regular file.
        case EISDIR:
        case EROFS:
            return accessDenied;
        case EIO:
            return hardIO;
        case ENOSPC:
            return diskFull;
        default:
            return genericException;
    }
}

std::string CFileException::GetErrorMessage() const {
    const std::string& f = m_strFileName;
    switch (m_cause) {
        case fileNotFound:
            return "找不到文件“" + f + "”。";
        case badPath:
            return "路径“" + f + "”无效。";
        case tooManyOpenFiles:
            return "打开的文件过多，无法打开“" + f + "”。";
        case accessDenied:
            return "无法访问“" + f + "”：拒绝访问，或它不是普通文件。";
        case invalidFile:
            return "“" + f + "”不是有效的文件。";
        case sharingViolation:
            return "“" + f + "”正被使用，无法打开。";
        case hardIO:
            return "读写“" + f + "”时发生硬件错误。";
        case diskFull:
            return "磁盘已满，无法写入“" + f + "”。";
        case endOfFile:
            return "读取“" + f + "”时意外到达文件末尾。";
        // none, genericException and causes without a text of their own end here.
        default:
            return "访问“" + f + "”时出错。";
    }
}

void AfxThrowMemoryException() {
    throw new CMemoryException;
}

void AfxThrowFileException(CFileException::Cause cause, const std::string& file, int os_error) {
    throw new CFileException(cause, file, os_error);
}
