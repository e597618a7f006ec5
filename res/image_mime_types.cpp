// Prints the MIME types of the pictures that Qt's image readers take on this machine, sorted:
// as a desktop entry's MimeType value (each followed by ';'), or with --appstream as AppStream
// <mediatype> elements, one a line. The build makes the desktop entries and metainfo with it.
#include <QCoreApplication>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    QList<QByteArray> types = QImageReader::supportedMimeTypes();
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    const bool appstream = argc > 1 && std::strcmp(argv[1], "--appstream") == 0;
    for (const QByteArray& type : types) {
        if (appstream)
            std::printf("    <mediatype>%s</mediatype>\n", type.constData());
        else
            std::printf("%s;", type.constData());
    }
    if (!appstream)
        std::printf("\n");
    return 0;
}
