// The user interface speaks Simplified Chinese whatever the system locale, the framework's own
// dialogs and buttons included.
#pragma once

class QCoreApplication;

// Sets the default locale to zh_CN and installs Qt's zh_CN translations. Returns false when the
// translations are not installed.
bool LoadChineseTranslations(QCoreApplication& app);
