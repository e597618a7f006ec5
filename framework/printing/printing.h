// Where print jobs go: the system's printers through Qt's print support. Tests (and anything else
// that wants files instead of paper) replace the factory, for example with PDF files.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace fw {

// A printer for the named printer, or for the default one when name is empty; null when there is
// no such printer (none installed, or none of that name).
std::unique_ptr<QPrinter> CreatePrinter(const std::string& name);

// Qt's printer of PDF files, at its high resolution: what printing offers without any printer.
std::unique_ptr<QPrinter> CreatePdfPrinter();

}  // namespace fw

using PrinterFactory = std::function<std::unique_ptr<QPrinter>(const std::string& name)>;

namespace fw {

// Replaces how printers are found; an empty factory restores the system's printers. Returns the
// factory it replaces.
PrinterFactory SetPrinterFactory(PrinterFactory factory);

}  // namespace fw
