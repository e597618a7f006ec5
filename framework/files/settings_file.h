// Where the user's settings are kept, by the XDG base-directory rule: under $XDG_CONFIG_HOME when
// it is an absolute path (a relative value is ignored, as the rule says), else under ~/.config.
#pragma once

#include <QString>

// CONFIG/organisation/application.conf, CONFIG being the folder above.
QString AfxSettingsFile(const QString& organisation, const QString& application);

// Whether settings may be read from and written to file: it is a regular file (or a link to one),
// or nothing is there yet. Anything else (a FIFO, which would block the reader, a folder, a
// device) is left alone.
bool AfxSettingsFileUsable(const QString& file);
