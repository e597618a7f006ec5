// Reading back the PDF files that Qt's printer wrote: pages, texts, and the pictures with where
// each is drawn. The pictures come out whole through poppler's pdfimages.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>
#include <vector>

// How many pages a PDF file that Qt wrote has; -1 when it cannot be read.
int PdfPageCount(const std::string& path);
// Whether a PDF file holds a picture (the paint pass drew pixels on the page).
bool PdfHasImage(const std::string& path);
// Whether a PDF file holds text (the paint pass drew its readout on the page).
bool PdfHasText(const std::string& path);
// The content streams of a PDF file that Qt wrote, inflated.
std::vector<QByteArray> PdfContentStreams(const std::string& path);
// The size in points of each text that a PDF file that Qt wrote shows.
std::vector<double> PdfTextPoints(const std::string& path);
// Each picture that a PDF file that Qt wrote draws, in drawing order: its top-left corner and its
// size on the page in device units, and its size in pixels.
struct PdfImageDraw {
    double x, y;
    double drawn_width, drawn_height;
    int width, height;
};
std::vector<PdfImageDraw> PdfImageDraws(const std::string& path);
// The pictures that a PDF file holds, in the order of the file, as pdfimages extracts them
// (losslessly, at their own size), in 24-bit RGB; empty when pdfimages fails.
std::vector<QImage> PdfImages(const std::string& path);
// The pixels of a 24-bit BMP in the programs' packed layout, in 24-bit RGB; null when the file
// cannot be read.
QImage BmpImage(const std::string& path);
