#include "tests/shell/pdf_reading.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

int PdfPageCount(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Every page object says "/Type /Page"; the page tree says "/Type /Pages".
    static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
    const QByteArray bytes = file.readAll();
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

bool PdfHasImage(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/Subtype /Image");
}

bool PdfHasText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/Font");
}

std::vector<QByteArray> PdfContentStreams(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<QByteArray> streams;
    static const QRegularExpression stream(R"(/FlateDecode[^>]*>>\s*stream\r?\n)");
    for (auto it = stream.globalMatch(QString::fromLatin1(bytes)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype begin = m.capturedEnd();
        const qsizetype end = bytes.indexOf("endstream", begin);
        if (end < 0)
            break;
        // qUncompress wants the inflated size first; a guess that is too small only costs it more
        // attempts.
        QByteArray packed("\x00\x01\x00\x00", 4);
        packed += bytes.mid(begin, end - begin);
        const QByteArray inflated = qUncompress(packed);
        if (!inflated.isEmpty())
            streams.push_back(inflated);
    }
    return streams;
}

std::vector<double> PdfTextPoints(const std::string& path) {
    // Qt draws a page in device units under one matrix that scales them to points,
    // "s 0 0 -s x y cm"; each text sets its font size in device units with "/Fn size Tf".
    static const QRegularExpression page_matrix(R"(([\d.]+) 0 0 -([\d.]+) [\d.]+ [\d.]+ cm)");
    static const QRegularExpression font_size(R"(/F\d+ ([\d.]+) Tf)");
    std::vector<double> points;
    for (const QByteArray& content : PdfContentStreams(path)) {
        const QString text = QString::fromLatin1(content);
        const QRegularExpressionMatch matrix = page_matrix.match(text);
        if (!matrix.hasMatch())
            continue;
        const double scale = matrix.captured(1).toDouble();
        for (auto it = font_size.globalMatch(text); it.hasNext();)
            points.push_back(it.next().captured(1).toDouble() * scale);
    }
    return points;
}

std::vector<PdfImageDraw> PdfImageDraws(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString bytes = QString::fromLatin1(file.readAll());
    // Qt names each image "/ImN" after its object N.
    static const QRegularExpression image(
        R"((\d+) 0 obj\s*<<\s*/Type /XObject\s*/Subtype /Image\s*/Width (\d+)\s*/Height (\d+))");
    std::map<int, std::pair<int, int>> sizes;
    for (auto it = image.globalMatch(bytes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes[m.captured(1).toInt()] = {m.captured(2).toInt(), m.captured(3).toInt()};
    }
    // Qt draws a picture as the unit square scaled to its pixels, "W 0 0 -H 0 H cm", under a
    // matrix that places it on the page, "sx 0 0 sy x y cm", which it leaves out when that is the
    // identity.
    static const QRegularExpression draw(
        R"((?:([\d.]+) 0 0 ([\d.]+) (-?[\d.]+) (-?[\d.]+) cm\s+)?([\d.]+) 0 0 -([\d.]+) [\d.]+ )"
        R"([\d.]+ cm /Im(\d+) +Do)");
    std::vector<PdfImageDraw> draws;
    for (const QByteArray& content : PdfContentStreams(path)) {
        for (auto it = draw.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto size = sizes.find(m.captured(7).toInt());
            if (size == sizes.end())
                continue;
            const bool placed = m.capturedLength(1) > 0;
            const double sx = placed ? m.captured(1).toDouble() : 1.0;
            const double sy = placed ? m.captured(2).toDouble() : 1.0;
            draws.push_back({placed ? m.captured(3).toDouble() : 0.0,
                             placed ? m.captured(4).toDouble() : 0.0, sx * m.captured(5).toDouble(),
                             sy * m.captured(6).toDouble(), size->second.first,
                             size->second.second});
        }
    }
    return draws;
}

std::vector<QImage> PdfImages(const std::string& path) {
    const QTemporaryDir folder;
    QProcess extract;
    extract.start(PDFIMAGES, {"-png", QString::fromStdString(path), folder.filePath("image")});
    if (!extract.waitForFinished(60000) || extract.exitStatus() != QProcess::NormalExit ||
        extract.exitCode() != 0)
        return {};
    // image-000.png, image-001.png, ...: sorted by name is the file's order.
    std::vector<QImage> images;
    for (const QString& name :
         QDir(folder.path()).entryList({"image-*.png"}, QDir::Files, QDir::Name)) {
        images.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB888));
    }
    return images;
}

QImage BmpImage(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 54)
        return {};
    auto le32 = [&bytes](int at) {
        return static_cast<int>(
            static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
            static_cast<unsigned char>(bytes[at + 2]) << 16 |
            static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3])) << 24);
    };
    const int width = le32(18);
    const int height = le32(22);
    if (width <= 0 || height <= 0 || bytes.size() - 54 < 3LL * width * height)
        return {};
    // Packed bottom-up blue-green-red rows.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        const char* row = bytes.constData() + 54 + 3LL * width * (height - 1 - y);
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[3 * x] = static_cast<uchar>(row[3 * x + 2]);
            line[3 * x + 1] = static_cast<uchar>(row[3 * x + 1]);
            line[3 * x + 2] = static_cast<uchar>(row[3 * x]);
        }
    }
    return image;
}
