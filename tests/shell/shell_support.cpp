#include <QPrinter>
#include <algorithm>
#include <functional>
#include <vector>

#include "picture/core/bmp_header.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Rows go out from y = 0 with no padding after them. bgr is not cleared between pixels, so the
// callback must set all three bytes. A path that cannot be opened leaves no file and reports
// nothing.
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
        // Doubled coordinates keep the centre whole for even sizes: at size 8, x = 3 and 4 give dx
        // = -1 and 1. Pixel (2,3) has 9 + 1 = 10, and 1000 <= 2304 puts it inside.
        const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
        const bool inside = 100 * (dx * dx + dy * dy) <= 36 * size * size;  // radius 0.3 size
        bgr[0] = 0;
        bgr[1] = inside ? 0 : 255;
        bgr[2] = 255;
    });
}

void WriteCheckeredDisc(const std::string& path, int size) {
    WriteBmp(path, size, size, [size](int x, int y, unsigned char* bgr) {
        const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
        const bool inside = 100 * (dx * dx + dy * dy) <= 36 * size * size;
        const unsigned char square = (x + y) % 2 ? 255 : 0;
        const bool blue = x == size / 2 && y == size / 2;
        bgr[0] = !inside ? 0 : blue ? 255 : square;
        bgr[1] = !inside ? 255 : blue ? 0 : square;
        bgr[2] = !inside ? 255 : blue ? 0 : square;
    });
}

void WriteStripes(const std::string& path, int width, int height) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    WriteBmpHeader(f, width, height);
    // A row at a time: pictures of millions of pixels are written quickly, also under ASan.
    std::vector<unsigned char> row(3 * static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The cast wraps modulo 256: x = 37 gives 259, stored as 3.
            row[3 * x] = static_cast<unsigned char>(x * 7);
            row[3 * x + 1] = static_cast<unsigned char>(y * 3);
            row[3 * x + 2] = static_cast<unsigned char>((x / 16 + y / 16) % 2 ? 200 : 40);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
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
    fw::SetPrinterFactory([this](const std::string& name) -> std::unique_ptr<QPrinter> {
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            return nullptr;
        QWidget* window = fw::GetMainWidget();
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
    fw::SetPrinterFactory({});
}
