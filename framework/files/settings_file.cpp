#include "framework/files/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <atomic>
#include <cstdio>

#include "framework/core/interface_text.h"

QString fw::SettingsFile(const QString& organisation, const QString& application) {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + '/' + organisation + '/' + application + QStringLiteral(".conf");
}

bool fw::SettingsFileUsable(const QString& file) {
    const QFileInfo info(file);
    return info.isFile() || (!info.exists() && !info.isSymLink());
}

namespace {

std::atomic<bool> g_said_cut{false};

// Parses INI text through Qt's own reader, from a temporary file that holds it.
bool ParseIni(const QByteArray& text, QSettings::SettingsMap& map) {
    QTemporaryFile file;
    if (!file.open() || file.write(text) != text.size() || !file.flush())
        return false;
    const QSettings parsed(file.fileName(), QSettings::IniFormat);
    for (const QString& key : parsed.allKeys())
        map.insert(key, parsed.value(key));
    return parsed.status() == QSettings::NoError;
}

// The settings file's first kMostSettingsBytes at most, up to the last whole line when there is
// more; standard error says once that the rest is ignored.
bool ReadBounded(QIODevice& device, QSettings::SettingsMap& map) {
    QByteArray text = device.read(kMostSettingsBytes);
    if (!device.atEnd()) {
        const qsizetype end = text.lastIndexOf('\n');
        text.truncate(end < 0 ? 0 : end + 1);
        if (!g_said_cut.exchange(true)) {
            const auto* file = qobject_cast<QFile*>(&device);
            const QByteArray name = file ? QFile::encodeName(file->fileName()) : QByteArray();
            std::fprintf(
                stderr, "%s\n",
                fw::FormatText(QT_TRANSLATE_NOOP("Interface",
                                                 "设置文件“%s”大于 %lld 字节：只读取了它的前 %lld "
                                                 "字节，其余部分被忽略。"),
                               name.constData(), static_cast<long long>(kMostSettingsBytes),
                               static_cast<long long>(text.size()))
                    .c_str());
        }
    }
    return ParseIni(text, map);
}

// Writes the settings in the INI form, through Qt's own writer into a temporary file.
bool WriteIni(QIODevice& device, const QSettings::SettingsMap& map) {
    QTemporaryFile file;
    if (!file.open())
        return false;
    {
        QSettings written(file.fileName(), QSettings::IniFormat);
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
            written.setValue(entry.key(), entry.value());
        written.sync();
        if (written.status() != QSettings::NoError)
            return false;
    }
    QFile text(file.fileName());
    if (!text.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = text.readAll();
    return device.write(bytes) == bytes.size();
}

QSettings::Format BoundedFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), ReadBounded, WriteIni);
    return format;
}

}  // namespace

std::unique_ptr<QSettings> fw::OpenSettings(const QString& file) {
    // A file within the bound is read by Qt's INI reader straight; only a larger one takes the
    // bounded reading.
    if (QFileInfo(file).size() <= kMostSettingsBytes)
        return std::make_unique<QSettings>(file, QSettings::NativeFormat);
    return std::make_unique<QSettings>(file, BoundedFormat());
}
