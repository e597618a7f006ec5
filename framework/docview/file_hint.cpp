#include "framework/docview/file_hint.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "framework/core/interface_text.h"
#include "framework/docview/status_bar.h"

std::string UnusableFileReason(const char* path, int error) {
    struct stat st;
    if (::stat(path, &st) != 0)
        return errno == ENOENT ? fw::Translated(QT_TRANSLATE_NOOP("Interface", "已不存在"))
                               : fw::FormatText(QT_TRANSLATE_NOOP("Interface", "无法读取：%s"),
                                                std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "是文件夹"));
    if (S_ISFIFO(st.st_mode))
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "是管道（FIFO）"));
    if (!S_ISREG(st.st_mode))
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "不是普通文件"));
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "无法读取：%s"),
                          std::strerror(error != 0 ? error : EIO));
}

std::string OpenedPictureHintText(const char* path, int error) {
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "打开的图片 %s %s，无法显示。"), path,
                          UnusableFileReason(path, error).c_str());
}

void ShowOpenedPictureHint(const char* path, int error) {
    fw::SetIdleMessage(error != 0 ? OpenedPictureHintText(path, error).c_str() : nullptr);
}

// A handler of a constructor's function-try-block ends by rethrowing the exception it caught.
OpenedPictureFile::OpenedPictureFile(const char* path) try : CFile(path, CFile::modeRead) {
    ShowOpenedPictureHint(path, 0);
} catch (CFileException* e) {
    // An unset m_lOsError becomes EIO, because passing 0 would clear the hint.
    if (e->m_cause != CFileException::sharingViolation)
        ShowOpenedPictureHint(path, e->m_lOsError != 0 ? e->m_lOsError : EIO);
}
