#include <QFile>
#include <QRegularExpression>

#include "tests/shell/shell_fixture.h"

int PdfPageCount(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Every page object says "/Type /Page"; the page tree says "/Type /Pages".
    static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
    const QByteArray bytes = file.readAll();
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}
