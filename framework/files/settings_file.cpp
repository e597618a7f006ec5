/*
 * Derives the settings path from the environment or the home folder, and judges a path by its file
 * type without opening it.
 */
#include "framework/files/settings_file.h"

#include <QDir>
#include <QFileInfo>

QString AfxSettingsFile(const QString& organisation, const QString& application) {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + '/' + organisation + '/' + application + QStringLiteral(".conf");
}

bool AfxSettingsFileUsable(const QString& file) {
    const QFileInfo info(file);
    // A dangling link has exists() false but isSymLink() true, so it is refused.
    return info.isFile() || (!info.exists() && !info.isSymLink());
}
