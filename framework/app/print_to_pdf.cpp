#include "framework/app/print_to_pdf.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "framework/app/app.h"
#include "framework/core/command_ids.h"
#include "framework/docview/frame.h"
#include "framework/printing/printing.h"

bool fw::IsPdfName(const std::string& path) {
    static const char kSuffix[] = ".pdf";
    const std::size_t length = sizeof kSuffix - 1;
    if (path.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = path[path.size() - length + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kSuffix[i])
            return false;
    }
    return true;
}

bool fw::PrintToPdf(const std::string& path) {
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pMainWnd)
        return false;
    // Qt names the printer's file with text; the page goes to a file of a name that is, and from
    // there to path byte for byte.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString page = folder.filePath("page.pdf");
    const PrinterFactory previous =
        fw::SetPrinterFactory([&page](const std::string&) -> std::unique_ptr<QPrinter> {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(page);
            return printer;
        });
    app->m_bPrintJobDone = false;
    app->m_pMainWnd->OnCommand(ID_FILE_PRINT_DIRECT);
    fw::SetPrinterFactory(previous);
    if (!app->m_bPrintJobDone)
        return false;

    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                     out) == static_cast<std::size_t>(bytes.size());
    return std::fclose(out) == 0 && written;
}
