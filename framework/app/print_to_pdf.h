// Printing into a PDF file instead of onto paper: the print command of the main frame, carried
// out as the direct print of the command line is, with a printer that writes a PDF file.
#pragma once

#include <string>

namespace fw {

// Whether path names a PDF file: it ends in ".pdf", in any case.
bool IsPdfName(const std::string& path);

// Prints the main frame's active view through its print command into the PDF file path, whose
// bytes reach the file system as they are. True when the page was written; false when the print
// job failed or stopped (which the print path has reported) or path cannot be written.
bool PrintToPdf(const std::string& path);

}  // namespace fw
