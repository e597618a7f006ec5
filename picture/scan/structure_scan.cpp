#include "picture/scan/structure_scan.h"

#include <algorithm>

#include "picture/scan/bmp_rows.h"
#include "picture/scan/forward_reader.h"
#include "picture/scan/gif_blocks.h"
#include "picture/scan/icon_entries.h"
#include "picture/scan/jpeg_scans.h"
#include "picture/scan/least_bytes.h"
#include "picture/scan/png_chunks.h"
#include "picture/scan/tga_rows.h"
#include "picture/scan/tiff_directory.h"
#include "picture/scan/webp_chunks.h"

int StructureScan::RowsGiven() const {
    return static_cast<int>(std::count(rows_given.begin(), rows_given.end(), true));
}

StructureScan ScanStructure(int fd, std::uint64_t length, const std::string& format, int width,
                            int height, int frame) {
    ForwardReader reader(fd, 0, length);
    StructureScan scan;
    if (format == "PNG")
        scan = ScanPng(reader, length);
    else if (format == "JPEG")
        scan = ScanJpeg(fd, length);
    else if (format == "GIF")
        scan = ScanGif(reader, length, width, height, frame);
    else if (format == "BMP")
        scan = ScanBmp(reader, length);
    else if (format == "TIFF")
        scan = ScanTiff(fd, length, width, height);
    else if (format == "WEBP")
        scan = ScanWebp(reader, length, width, height);
    else if (format == "TGA")
        scan = ScanTga(reader, length);
    else if (format == "ICO" || format == "CUR")
        scan = ScanIcon(fd, length);
    else
        scan.refusal = TooSmallFor(format, width, height, length);
    // Rows that another picture than the reader's would have are no use.
    if (scan.rows_given.size() != static_cast<std::size_t>(std::max(height, 0)))
        scan.rows_given.clear();
    return scan;
}
