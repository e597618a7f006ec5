#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>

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

void WritePicture(const std::string& path, int width, int height, const unsigned char bgr[3]) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    WriteBmpHeader(f, width, height);
    for (int i = 0; i < width * height; ++i)
        std::fwrite(bgr, 1, 3, f);
    std::fclose(f);
}

PdfPrinters::PdfPrinters(std::string folder, std::vector<std::string> names)
    : folder_(std::move(folder)), names_(std::move(names)) {
    AfxSetPrinterFactory([this](const std::string& name) -> std::unique_ptr<QPrinter> {
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            return nullptr;
        CWinApp* app = AfxGetApp();
        QWidget* window = app && app->m_pMainWnd ? app->m_pMainWnd->GetWidget() : nullptr;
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
