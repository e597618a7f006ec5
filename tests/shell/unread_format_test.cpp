// A file that no reader takes is named by the format that its first bytes show, with the Debian
// package that would add Qt's reader for it.
#include <QImageReader>
#include <QProcess>

#include "framework/docview/status_bar.h"
#include "picture/io/format_sniff.h"
#include "tests/shell/shell_fixture.h"

namespace {

std::string Describe(const std::string& head, const std::vector<std::string>& readers) {
    return DescribeUnreadFormat(reinterpret_cast<const unsigned char*>(head.data()), head.size(),
                                readers);
}

}  // namespace

// With and without the format's reader installed, as QImageReader lists them.
TEST(UnreadFormat, NamesTheFormatAndThePackageThatReadsIt) {
    const std::string tiff("II*\0\x08\0\0\0", 8);
    const std::string webp("RIFF\x24\0\0\0WEBPVP8 ", 16);
    const std::string svg =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<!-- drawn by hand -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\">";
    const std::string heif(
        "\0\0\0\x18"
        "ftypheic\0\0\0\0",
        16);
    const std::string exr("v/1\x01\x02\0\0\0", 8);
    // TGA headers of 4 x 3 pixels: uncoded true colour (24 bits), uncoded grey (8 bits).
    const std::string tga("\0\0\x02\0\0\0\0\0\0\0\0\0\x04\0\x03\0\x18\0", 18);
    const std::string tga_grey("\0\0\x03\0\0\0\0\0\0\0\0\0\x04\0\x03\0\x08\0", 18);
    const std::string cursor("\0\0\x02\0\x01\0\x04\x03\0\0\x01\0\x20\0\x30\0\0\0", 18);
    const struct {
        std::string head;
        std::vector<std::string> readers;
        std::string said;
    } cases[] = {
        {tiff,
         {"png", "jpeg"},
         "TIFF 图片：没有读取它的插件，安装软件包 qt6-image-formats-plugins 后即可打开"},
        {tiff, {"png", "tiff"}, "TIFF 图片，但读取器读不了它：文件可能已损坏或不完整"},
        {webp, {}, "WebP 图片：没有读取它的插件，安装软件包 qt6-image-formats-plugins 后即可打开"},
        {svg, {}, "SVG 图片：没有读取它的插件，安装软件包 libqt6svg6 后即可打开"},
        {heif, {}, "HEIF 图片：Qt 没有读取这种格式的插件，请先转换成 PNG 等格式"},
        {exr, {"exr"}, "OpenEXR 图片，但读取器读不了它：文件可能已损坏或不完整"},
        {tga, {}, "TGA 图片：没有读取它的插件，安装软件包 qt6-image-formats-plugins 后即可打开"},
        {tga, {"tga"}, "TGA 图片，但读取器读不了它：文件可能已损坏或不完整"},
        {tga_grey,
         {"tga"},
         "TGA 图片（类型 3）：Qt 的读取器只读未压缩的真彩色 TGA（类型 2），请先转换成 PNG 等格式"},
        // An icon's header is no TGA's, although both may start with 0, 0, 2.
        {cursor, {}, ""},
        {"this is text, <not> svg", {}, ""},
        {"", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.head, c.readers), c.said) << c.head;
}

// A real TIFF (a disc on the key colour, so that both programs show it whole): shown when Qt's
// TIFF reader is installed; otherwise the status bar names the format and the package. ctest runs
// it both ways (TEST_WITHOUT_IMAGE_PLUGINS=1 hides the reader).
TEST_F(ShellTest, ATiffIsShownOrNamedWithThePackageThatReadsIt) {
    const std::string bmp = Path("disc.bmp");
    const std::string tiff = Path("photo.tif");
    WriteDiscPicture(bmp, 40);
    QProcess magick;
    magick.start(CONVERT, {QString::fromStdString(bmp), QString::fromStdString(tiff)});
    ASSERT_TRUE(magick.waitForFinished());
    ASSERT_EQ(magick.exitCode(), 0) << magick.readAllStandardError().toStdString();
    ASSERT_TRUE(Start({tiff}));
    CView* view = Frame()->GetActiveView();
    view->UpdateWindow();
    const std::string shown = Frame()->m_wndStatusBar.GetPaneText(0);
    if (QImageReader::supportedImageFormats().contains("tiff")) {
        EXPECT_EQ(shown, "就绪");
        // The picture's top-left corner, the key colour, where the program places the picture.
        const int corner = PROGRAM_HINTS_BACKGROUND ? 250 : 0;
        EXPECT_EQ(view->Surface().pixel(corner + 1, corner + 1), qRgb(255, 255, 0))
            << "the TIFF is not shown at (" << corner << "," << corner << ")";
        return;
    }
    EXPECT_EQ(shown, tiff +
                         "：不是可识别的图片（TIFF 图片：没有读取它的插件，安装软件包 "
                         "qt6-image-formats-plugins 后即可打开）。");
}
