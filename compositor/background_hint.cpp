#include "compositor/background_hint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "framework/file_hint.h"
#include "framework/status_bar.h"

std::string BackgroundHintText(const std::string& name, const std::string& folder,
                               const std::string& installed_background) {
    std::string text = "当前文件夹 " + folder + " 中没有背景图片 " + name + "，无法合成";
    if (!installed_background.empty())
        text += "；可将 " + installed_background + " 复制到该文件夹";
    return text + "。";
}

std::string UnusableBackgroundHintText(const std::string& name, const std::string& folder,
                                       const std::string& reason) {
    return "当前文件夹 " + folder + " 中的背景图片 " + name + " " + reason + "，无法合成。";
}

std::string InstalledBackground(const std::string& name, const std::string& program_folder) {
    const QString path = QDir::cleanPath(QString::fromLocal8Bit(program_folder) +
                                         "/../share/discblend/" + QString::fromLocal8Bit(name));
    return QFileInfo(path).isFile() ? path.toLocal8Bit().toStdString() : std::string();
}

namespace {

std::string CurrentFolder() {
    return QDir::currentPath().toLocal8Bit().toStdString();
}

}  // namespace

void ShowBackgroundHint(const char* name, bool found) {
    if (found) {
        AfxSetIdleMessage(nullptr);
        return;
    }
    const std::string program_folder =
        QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();
    AfxSetIdleMessage(
        BackgroundHintText(name, CurrentFolder(), InstalledBackground(name, program_folder))
            .c_str());
}

std::string ShowUnusableBackgroundHint(const char* name, const std::string& reason) {
    std::string text = UnusableBackgroundHintText(name, CurrentFolder(), reason);
    AfxSetIdleMessage(text.c_str());
    return text;
}

// A handler of a constructor's function-try-block ends by rethrowing the exception it caught.
BackgroundFile::BackgroundFile(const char* name) try : CFile(name, CFile::modeRead) {
    ShowBackgroundHint(name, true);
} catch (CFileException* e) {
    if (e->m_cause == CFileException::fileNotFound)
        ShowBackgroundHint(name, false);
    else if (e->m_cause != CFileException::sharingViolation)
        ShowUnusableBackgroundHint(name, UnusableFileReason(name, e->m_lOsError));
}
