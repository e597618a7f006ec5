#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>

#include "bitmap/bmp_header.h"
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
    static const QRegularExpression draw(R"(([\d.]+) 0 0 -([\d.]+) [\d.]+ [\d.]+ cm /Im(\d+) +Do)");
    std::vector<PdfImageDraw> draws;
    for (const QByteArray& content : PdfContentStreams(path)) {
        for (auto it = draw.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto size = sizes.find(m.captured(3).toInt());
            if (size == sizes.end())
                continue;
            draws.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), size->second.first,
                             size->second.second});
        }
    }
    return draws;
}

namespace {

void WriteBmp(const std::string& path, int width, int height,
              const std::function<void(int x, int y, unsigned char* bgr)>& pixel) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    WriteBmpHeader(f, width, height);
    unsigned char bgr[3];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixel(x, y, bgr);
            std::fwrite(bgr, 1, 3, f);
        }
    }
    std::fclose(f);
}

}  // namespace

void WriteDiscPicture(const std::string& path, int size) {
    WriteBmp(path, size, size, [size](int x, int y, unsigned char* bgr) {
        const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
        const bool inside = 100 * (dx * dx + dy * dy) <= 36 * size * size;  // radius 0.3 size
        bgr[0] = 0;
        bgr[1] = inside ? 0 : 255;
        bgr[2] = 255;
    });
}

void WriteBackground(const std::string& path) {
    WriteBmp(path, 400, 400, [](int x, int y, unsigned char* bgr) {
        bgr[0] = static_cast<unsigned char>(x * 255 / 399);
        bgr[1] = static_cast<unsigned char>(y * 255 / 399);
        bgr[2] = 96;
    });
}

PdfPrinters::PdfPrinters(std::string folder, std::vector<std::string> names, int dpi)
    : folder_(std::move(folder)), names_(std::move(names)), dpi_(dpi) {
    AfxSetPrinterFactory([this](const std::string& name) -> std::unique_ptr<QPrinter> {
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            return nullptr;
        QWidget* window = AfxGetMainWidget();
        const std::string file = folder_ + "/job" + std::to_string(jobs_.size() + 1) + ".pdf";
        jobs_.push_back({name, file, window && window->isVisible()});
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(file));
        if (dpi_ > 0)
            printer->setResolution(dpi_);
        return printer;
    });
}

PdfPrinters::~PdfPrinters() {
    AfxSetPrinterFactory({});
}
