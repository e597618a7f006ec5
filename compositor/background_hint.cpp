#include "compositor/background_hint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "framework/core/interface_text.h"
#include "framework/docview/file_hint.h"
#include "framework/docview/status_bar.h"

std::string BackgroundHintText(const std::string& name, const std::string& folder,
                               const std::string& installed_background) {
    if (installed_background.empty())
        return fw::FormatText(
            QT_TRANSLATE_NOOP("Interface", "当前文件夹 %s 中没有背景图片 %s，无法合成。"),
            folder.c_str(), name.c_str());
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface",
                                            "当前文件夹 %s 中没有背景图片 %s，无法合成；可将 %s "
                                            "复制到该文件夹。"),
                          folder.c_str(), name.c_str(), installed_background.c_str());
}

std::string UnusableBackgroundHintText(const std::string& name, const std::string& folder,
                                       const std::string& reason) {
    return fw::FormatText(
        QT_TRANSLATE_NOOP("Interface", "当前文件夹 %s 中的背景图片 %s %s，无法合成。"),
        folder.c_str(), name.c_str(), fw::Translated(reason.c_str()).c_str());
}

std::string InstalledBackground(const std::string& name, const std::string& program_folder) {
    // cleanPath resolves the ".." in the text of the path, so a program in /usr/bin gives
    // /usr/share/discblend/NAME, which is the form the hint displays.
    const QString path = QDir::cleanPath(QString::fromLocal8Bit(program_folder) +
                                         "/../share/discblend/" + QString::fromLocal8Bit(name));
    // isFile also turns down a directory of that name, so the hint does not offer one for copying.
    return QFileInfo(path).isFile() ? path.toLocal8Bit().toStdString() : std::string();
}

namespace {

std::string CurrentFolder() {
    return QDir::currentPath().toLocal8Bit().toStdString();
}

}  // namespace

void ShowBackgroundHint(const char* name, bool found) {
    if (found) {
        fw::SetIdleMessage(nullptr);
        return;
    }
    const std::string program_folder =
        QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();
    fw::SetIdleMessage(
        BackgroundHintText(name, CurrentFolder(), InstalledBackground(name, program_folder))
            .c_str());
}

std::string UnusableBackgroundHint(const char* name, const std::string& reason) {
    return UnusableBackgroundHintText(name, CurrentFolder(), reason);
}

std::string ShowUnusableBackgroundHint(const char* name, const std::string& reason) {
    std::string text = UnusableBackgroundHint(name, reason);
    fw::SetIdleMessage(text.c_str());
    return text;
}

// A handler of a constructor's function-try-block ends by rethrowing the exception it caught.
BackgroundFile::BackgroundFile(const char* name) try : CFile(name, CFile::modeRead) {
    ShowBackgroundHint(name, true);
} catch (CFileException* e) {
    // The base CFile is already gone in this handler, so it uses only the parameter and the
    // exception. It must not delete e, because the rethrow passes the same pointer on to the
    // caller.
    if (e->m_cause == CFileException::fileNotFound)
        ShowBackgroundHint(name, false);
    else if (e->m_cause != CFileException::sharingViolation)
        ShowUnusableBackgroundHint(name, UnusableFileReason(name, e->m_lOsError));
}
