// Runs GoogleTest inside a QApplication on Qt's offscreen platform: no display needed. Settings go
// to a temporary folder of the run, never to the user's: the run's own and those of any program it
// starts (XDG_CONFIG_HOME).
//
// With TEST_WITHOUT_IMAGE_PLUGINS=1 the run sees only the image readers that Qt's own libraries
// bring (GIF, ICO, JPEG, SVG), as on a machine without further image plugins: its plugin path is
// a folder of links to the installed plugins without the others.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool LinkPluginsWithoutFurtherImageReaders(const QString& folder) {
    const QDir installed(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    const QStringList kept = {"libqgif.so", "libqico.so", "libqjpeg.so", "libqsvg.so"};
    for (const QString& kind : installed.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString from = installed.filePath(kind);
        const QString to = folder + "/" + kind;
        if (kind != "imageformats") {
            if (symlink(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()))
                return false;
            continue;
        }
        if (!QDir().mkdir(to))
            return false;
        for (const QString& plugin : QDir(from).entryList(QDir::Files)) {
            if (kept.contains(plugin) && symlink(QFile::encodeName(from + "/" + plugin).constData(),
                                                 QFile::encodeName(to + "/" + plugin).constData()))
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir plugins;
    const bool without_plugins = qEnvironmentVariable("TEST_WITHOUT_IMAGE_PLUGINS") == "1";
    if (without_plugins) {
        if (!plugins.isValid() || !LinkPluginsWithoutFurtherImageReaders(plugins.path())) {
            std::fprintf(stderr, "cannot make a plugin folder without the further image readers\n");
            return 1;
        }
        QCoreApplication::setLibraryPaths({plugins.path()});
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (without_plugins && QImageReader::supportedImageFormats().contains("tiff")) {
        std::fprintf(stderr, "the TIFF reader is still there: %s\n",
                     qPrintable(QCoreApplication::libraryPaths().join(':')));
        return 1;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    return RUN_ALL_TESTS();
}
