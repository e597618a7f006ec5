#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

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

PdfPrinters::PdfPrinters(std::string folder, std::vector<std::string> names)
    : folder_(std::move(folder)), names_(std::move(names)) {
    AfxSetPrinterFactory([this](const std::string& name) -> std::unique_ptr<QPrinter> {
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            return nullptr;
        QWidget* window = AfxGetMainWidget();
        const std::string file = folder_ + "/job" + std::to_string(jobs_.size() + 1) + ".pdf";
        jobs_.push_back({name, file, window && window->isVisible()});
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(file));
        return printer;
    });
}

PdfPrinters::~PdfPrinters() {
    AfxSetPrinterFactory({});
}
