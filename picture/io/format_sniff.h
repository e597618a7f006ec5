// What a file that no image reader takes holds, as far as its first bytes show: the format, and
// whether a Debian package would add Qt's reader for it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SniffedFormat {
    const char* name;     // what the file is, in words ("TIFF 图片")
    const char* reader;   // Qt's name of the format's reader ("tiff")
    const char* package;  // the Debian package that brings that reader; empty when none does
};

// The format whose signature the first `size` bytes of a file hold; null when none known.
const SniffedFormat* SniffFormat(const unsigned char* head, std::size_t size);

// Why a file that no reader took is not shown, for the message "不是可识别的图片（...）": the
// format its first bytes show and what would open it, given the names of the readers installed
// (QImageReader::supportedImageFormats); empty when the bytes show no known format.
std::string DescribeUnreadFormat(const unsigned char* head, std::size_t size,
                                 const std::vector<std::string>& readers);
// The same with the readers that Qt has here.
std::string DescribeUnreadFormat(const unsigned char* head, std::size_t size);
