#include "picture/io/format_sniff.h"

#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/core/interface_text.h"
#include "picture/scan/tga_rows.h"

namespace {

// The texts of the description. %s: the format in words, then its reader's or package's name.
constexpr const char* kDamaged =
    QT_TRANSLATE_NOOP("Interface", "%s，但读取器读不了它：文件可能已损坏或不完整");
constexpr const char* kInstallPackage =
    QT_TRANSLATE_NOOP("Interface", "%s：没有读取它的插件，安装软件包 %s 后即可打开");
constexpr const char* kNoReader =
    QT_TRANSLATE_NOOP("Interface", "%s：Qt 没有读取这种格式的插件，请先转换成 PNG 等格式");

constexpr const char* kImageFormats = "qt6-image-formats-plugins";

const SniffedFormat kTiff{QT_TRANSLATE_NOOP("Interface", "TIFF 图片"), "tiff", kImageFormats};
const SniffedFormat kWebp{QT_TRANSLATE_NOOP("Interface", "WebP 图片"), "webp", kImageFormats};
const SniffedFormat kMng{QT_TRANSLATE_NOOP("Interface", "MNG 动画"), "mng", kImageFormats};
const SniffedFormat kIcns{QT_TRANSLATE_NOOP("Interface", "ICNS 图标"), "icns", kImageFormats};
const SniffedFormat kSvg{QT_TRANSLATE_NOOP("Interface", "SVG 图片"), "svg", "libqt6svg6"};
const SniffedFormat kPdf{QT_TRANSLATE_NOOP("Interface", "PDF 文档"), "pdf",
                         "qt6-image-formats-plugin-pdf"};
const SniffedFormat kHeif{QT_TRANSLATE_NOOP("Interface", "HEIF 图片"), "heif", ""};
const SniffedFormat kAvif{QT_TRANSLATE_NOOP("Interface", "AVIF 图片"), "avif", ""};
const SniffedFormat kExr{QT_TRANSLATE_NOOP("Interface", "OpenEXR 图片"), "exr", ""};
const SniffedFormat kPsd{QT_TRANSLATE_NOOP("Interface", "Photoshop 图片（PSD）"), "psd", ""};
const SniffedFormat kJp2{QT_TRANSLATE_NOOP("Interface", "JPEG 2000 图片"), "jp2", ""};
const SniffedFormat kJxl{QT_TRANSLATE_NOOP("Interface", "JPEG XL 图片"), "jxl", ""};
const SniffedFormat kXcf{QT_TRANSLATE_NOOP("Interface", "GIMP 图片（XCF）"), "xcf", ""};
const SniffedFormat kTga{QT_TRANSLATE_NOOP("Interface", "TGA 图片"), "tga", kImageFormats};
const SniffedFormat kPng{QT_TRANSLATE_NOOP("Interface", "PNG 图片"), "png", ""};
const SniffedFormat kJpeg{QT_TRANSLATE_NOOP("Interface", "JPEG 图片"), "jpeg", "libqt6gui6"};
const SniffedFormat kGif{QT_TRANSLATE_NOOP("Interface", "GIF 图片"), "gif", "libqt6gui6"};

bool StartsWith(const unsigned char* head, std::size_t size, const char* magic, std::size_t n,
                std::size_t at = 0) {
    return size >= at + n && std::memcmp(head + at, magic, n) == 0;
}

// An XML or SVG text whose first element is <svg: its start, after a byte order mark, blanks, an
// XML declaration, comments and a document type.
bool IsSvg(const unsigned char* head, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(head), size);
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos || text[at] != '<')
        return false;
    return text.find("<svg", at) != std::string::npos;
}

const SniffedFormat* IsoMediaBrand(const unsigned char* head, std::size_t size) {
    if (!StartsWith(head, size, "ftyp", 4, 4) || size < 12)
        return nullptr;
    static const char* const kHeifBrands[] = {"heic", "heix", "hevc", "hevx",
                                              "heim", "heis", "mif1", "msf1"};
    for (const char* brand : kHeifBrands) {
        if (StartsWith(head, size, brand, 4, 8))
            return &kHeif;
    }
    if (StartsWith(head, size, "avif", 4, 8) || StartsWith(head, size, "avis", 4, 8))
        return &kAvif;
    return nullptr;
}

std::string Format(const char* format, const char* a, const char* b = "") {
    return fw::FormatText(format, fw::Translated(a).c_str(), b);
}

}  // namespace

const SniffedFormat* SniffFormat(const unsigned char* head, std::size_t size) {
    if (StartsWith(head, size, "II*\0", 4) || StartsWith(head, size, "MM\0*", 4))
        return &kTiff;
    if (StartsWith(head, size, "RIFF", 4) && StartsWith(head, size, "WEBP", 4, 8))
        return &kWebp;
    if (StartsWith(head, size, "\x8AMNG\r\n\x1A\n", 8))
        return &kMng;
    if (StartsWith(head, size, "icns", 4))
        return &kIcns;
    if (StartsWith(head, size, "%PDF-", 5))
        return &kPdf;
    if (const SniffedFormat* iso = IsoMediaBrand(head, size))
        return iso;
    if (StartsWith(head, size, "v/1\x01", 4))
        return &kExr;
    if (StartsWith(head, size, "8BPS", 4))
        return &kPsd;
    if (StartsWith(head, size, "\0\0\0\x0CjP  \r\n\x87\n", 12) ||
        StartsWith(head, size, "\xFF\x4F\xFF\x51", 4))
        return &kJp2;
    if (StartsWith(head, size, "\xFF\x0A", 2) ||
        StartsWith(head, size, "\0\0\0\x0CJXL \r\n\x87\n", 12))
        return &kJxl;
    if (StartsWith(head, size, "gimp xcf", 8))
        return &kXcf;
    if (StartsWith(head, size, "\x89PNG\r\n\x1A\n", 8))
        return &kPng;
    if (StartsWith(head, size, "\xFF\xD8\xFF", 3))
        return &kJpeg;
    if (StartsWith(head, size, "GIF87a", 6) || StartsWith(head, size, "GIF89a", 6))
        return &kGif;
    if (IsSvg(head, size))
        return &kSvg;
    TgaHeader tga;
    if (ReadTgaHeader(head, size, &tga))
        return &kTga;
    return nullptr;
}

std::string DescribeUnreadFormat(const unsigned char* head, std::size_t size,
                                 const std::vector<std::string>& readers) {
    const SniffedFormat* format = SniffFormat(head, size);
    if (!format)
        return std::string();
    TgaHeader tga;
    if (format == &kTga && ReadTgaHeader(head, size, &tga) && tga.image_type != 2)
        return fw::FormatText(
            QT_TRANSLATE_NOOP("Interface",
                              "TGA 图片（类型 %d）：Qt 的读取器只读未压缩的真彩色 "
                              "TGA（类型 2），请先转换成 PNG 等格式"),
            tga.image_type);
    if (std::find(readers.begin(), readers.end(), format->reader) != readers.end())
        return Format(kDamaged, format->name);
    if (*format->package)
        return Format(kInstallPackage, format->name, format->package);
    return Format(kNoReader, format->name);
}

std::string DescribeUnreadFormat(const unsigned char* head, std::size_t size) {
    std::vector<std::string> readers;
    for (const QByteArray& reader : QImageReader::supportedImageFormats())
        readers.push_back(reader.toStdString());
    return DescribeUnreadFormat(head, size, readers);
}
