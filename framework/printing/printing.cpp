#include "framework/printing/printing.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

namespace {
PrinterFactory g_factory;
}

std::unique_ptr<QPrinter> fw::CreatePrinter(const std::string& name) {
    if (g_factory)
        return g_factory(name);
    QPrinterInfo info = name.empty() ? QPrinterInfo::defaultPrinter()
                                     : QPrinterInfo::printerInfo(QString::fromLocal8Bit(name));
    // Without a default printer, the first installed one serves.
    if (info.isNull() && name.empty() && !QPrinterInfo::availablePrinters().isEmpty())
        info = QPrinterInfo::availablePrinters().first();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

std::unique_ptr<QPrinter> fw::CreatePdfPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
}

PrinterFactory fw::SetPrinterFactory(PrinterFactory factory) {
    return std::exchange(g_factory, std::move(factory));
}
