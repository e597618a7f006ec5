// Where the user's settings are kept, by the XDG base-directory rule: under $XDG_CONFIG_HOME when
// it is an absolute path (a relative value is ignored, as the rule says), else under ~/.config.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QSettings;

namespace fw {

// CONFIG/organisation/application.conf, CONFIG being the folder above.
QString SettingsFile(const QString& organisation, const QString& application);

// Whether settings may be read from and written to file: it is a regular file (or a link to one),
// or nothing is there yet. Anything else (a FIFO, which would block the reader, a folder, a
// device) is left alone.
bool SettingsFileUsable(const QString& file);

}  // namespace fw

// The most of a settings file that is read: 1 MiB. A larger file is read up to its last whole
// line within that size; the rest is ignored (and dropped when the settings are next written),
// which standard error says once in the process.
inline constexpr std::int64_t kMostSettingsBytes = 1 << 20;

namespace fw {

// The settings kept in file, in the INI form Qt writes on this system, read as far as
// kMostSettingsBytes goes.
std::unique_ptr<QSettings> OpenSettings(const QString& file);

}  // namespace fw
