// A picture whose pixel data ends early, in any format: shown as far as its data goes (the other
// rows show the view's white in pixpeek, the key colour in discblend), the status bar says how
// many rows of how many came, and discblend makes no composite of it.
#include <zlib.h>
#include <QStatusBar>

#include "tests/hostile_pictures.h"
#include "tests/shell/shell_fixture.h"
#include "tests/unit/stdout_capture.h"

namespace {

using namespace hostile_pictures;

// Where the view shows the picture's top-left pixel, and what a missing row shows.
const int kPictureAt = PROGRAM_HINTS_BACKGROUND ? 250 : 0;
const QRgb kMissing = PROGRAM_HINTS_BACKGROUND ? qRgb(255, 255, 0) : qRgb(255, 255, 255);

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST_F(ShellTest, APictureCutShortShowsItsRowsAndSaysHowMany) {
    const int width = 40, height = 30;
    // A PNG whose compressed stream stops after 12 rows and a part of the next.
    const Bytes rows = PngRows(width, height, false);
    Bytes stream = Deflate(Bytes(rows.begin(), rows.begin() + 12 * (1 + 3 * width) + 50));
    stream.resize(stream.size() - 4);
    Bytes gif = Gif(width, height);
    // After the header, table, descriptor, code size, first block size and clear code: 10 rows
    // of codes and a part.
    gif.resize(13 + 384 + 10 + 1 + 1 + 1 + 10 * width + 7);
    Bytes bmp = BmpV5(width, height);
    bmp.resize(14 + 124 + 7 * 4 * width + 99);
    enum Colours { kGradient, kGifRows, kGrey };
    const struct {
        const char* name;
        Bytes file;
        int first_given, given;  // top row first
        Colours colours;
    } cases[] = {
        {"png", Png(width, height, false, &stream), 0, 12, kGradient},
        {"gif", gif, 0, 10, kGifRows},
        {"bmp", bmp, height - 7, 7, kGradient},
        // 5 x 4 blocks, cut after 12: two block rows.
        {"jpg", JpegGrey(width, height, 12), 0, 16, kGrey},
    };
    ASSERT_TRUE(Start());
    Window()->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile(c.name, Text(c.file));
        StdoutCapture trace;
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
        CView* view = Frame()->GetActiveView();
        view->UpdateWindow();
        QApplication::processEvents();
        trace.Take();
        EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0),
                  path + "：图片不完整：只有 " + std::to_string(c.given) + " 行（共 30 行）。");
        const QImage& shown = view->Surface();
        for (int y = 0; y < height; ++y) {
            const bool given = y >= c.first_given && y < c.first_given + c.given;
            const std::uint32_t colour = c.colours == kGifRows ? GifRowColour(y)
                                         : c.colours == kGrey  ? 0x808080
                                                               : Colour(5, y);
            EXPECT_EQ(shown.pixel(kPictureAt + 5, kPictureAt + y) & 0xFFFFFF,
                      given ? colour : kMissing & 0xFFFFFF)
                << "row " << y;
        }
        if (PROGRAM_HINTS_BACKGROUND) {
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("mid.bmp"))));
            ASSERT_EQ(messages_.size(), 1u);
            EXPECT_EQ(messages_[0], "打开的文件无法合成：图片不完整：只有 " +
                                        std::to_string(c.given) + " 行（共 30 行）。");
        }
        messages_.clear();
    }
}
