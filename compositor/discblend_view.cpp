#include "compositor/discblend_view.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bitmap/bmp_header.h"
#include "bitmap/bmp_header_check.h"
#include "bitmap/regular_file.h"
#include "compositor/background_hint.h"
#include "compositor/blend.h"
#include "compositor/composite_file.h"
#include "compositor/disc_locator.h"
#include "compositor/failure_boxes.h"
#include "compositor/file_image.h"
#include "compositor/pass_heap.h"
#include "compositor/picture_checks.h"
#include "framework/dc.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "shell/path_buffer.h"

char g_szReadout[256];

namespace {

constexpr char kBackgroundFile[] = "vorla.bmp";
constexpr char kCompositeFile[] = "mid.bmp";
constexpr int kPictureX = 250;
constexpr int kPictureY = 250;
constexpr int kReadoutWidth = 150;
constexpr int kReadoutHeight = 20;
constexpr std::uint64_t kPixelOffset = 54;  // where a header that passes puts the pixel bytes

constexpr char kBadBackground[] = "vorla.bmp 不是完整的未压缩 24 位 BMP 图片，无法作为背景。";
constexpr char kBadHeader[] = "打开的文件不是未压缩的 24 位 BMP 图片：文件头未通过检查。";
constexpr char kOutOfMemory[] = "内存不足，无法合成图片。";
constexpr char kCompositeNotWritten[] = "无法写入 mid.bmp，合成结果没有保存。";
constexpr char kPictureIsComposite[] =
    "打开的图片就是 mid.bmp：合成结果不写入文件，以免覆盖这张图片。";

template <class T>
using Block = std::unique_ptr<T[], FreeBlock>;

// `count` elements from the pass heap; null when they cannot be had.
template <class T>
Block<T> Obtain(std::uint64_t count) {
    if (count > SIZE_MAX / sizeof(T))
        return Block<T>();
    return Block<T>(static_cast<T*>(PassAllocate(static_cast<std::size_t>(count) * sizeof(T))));
}

struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, CloseStream>;

// Paints a bottom-up picture unscaled at (x, y); the format may lie at any address.
void PaintBits(CDC& dc, int x, int y, int width, int height, const unsigned char* bits,
               const unsigned char* format) {
    StretchDIBits(dc.m_hDC, x, y, width, height, 0, 0, width, height, bits,
                  reinterpret_cast<const BITMAPINFO*>(format), DIB_RGB_COLORS, SRCCOPY);
}

void ShowOutOfMemory() {
    AfxMessageBox(kOutOfMemory);
}

void ShowShortFile(int width, int height, std::uint64_t needed, std::uint64_t held) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "文件不完整：%d × %d 的图片需要 %llu 字节像素数据，文件中只有 %llu 字节。", width,
                  height, static_cast<unsigned long long>(needed),
                  static_cast<unsigned long long>(held));
    AfxMessageBox(text);
}

// Judges the opened picture by its header before anything is obtained or read by its sizes.
// The header reader gives no verdict, so the header is judged from the file image, which the
// stream must have read alike. Sizes are checked against the file's length. Shows what is
// wrong and returns false.
bool PictureUsable(const FileImage& image, std::FILE* stream, int width, int height,
                   const Background& background) {
    const unsigned char* bytes = image.bytes();
    if (!BmpHeaderPasses(bytes, image.size()) || LoadLe32(bytes, 18) != width ||
        LoadLe32(bytes, 22) != height || std::ftell(stream) != static_cast<long>(kPixelOffset)) {
        AfxMessageBox(kBadHeader);
        return false;
    }
    char text[256];
    if (width <= 0 || height <= 0) {
        std::snprintf(text, sizeof text, "图片的宽度和高度须为正数，此图片为 %d × %d。", width,
                      height);
        AfxMessageBox(text);
        return false;
    }
    const std::uint64_t needed = PixelBytes(width, height);
    if (needed > image.length() - kPixelOffset) {
        ShowShortFile(width, height, needed, image.length() - kPixelOffset);
        return false;
    }
    if (!WindowInside(background, width, height)) {
        std::snprintf(
            text, sizeof text,
            "图片太大：%d × %d 的图片在背景的 (%d, %d) 处合成，需要至少 %lld × %lld "
            "的 vorla.bmp，而它只有 %d × %d。",
            width, height, kWindowLeft, kWindowTop, static_cast<long long>(kWindowLeft) + width,
            static_cast<long long>(kWindowTop) + height, background.width, background.height);
        AfxMessageBox(text);
        return false;
    }
    if (needed > image.size() - kPixelOffset) {
        // The file shrank while it was read.
        ShowShortFile(width, height, needed, image.size() - kPixelOffset);
        return false;
    }
    return true;
}

// Replaces "mid.bmp" with the composite, whole or not at all, unless "mid.bmp" is the opened
// picture itself, which is never overwritten. A failure is shown, and the pass goes on.
void WriteComposite(std::FILE* picture, const unsigned char* composite, int width, int height,
                    std::uint64_t bytes) {
    if (NamesOpenFile(kCompositeFile, picture)) {
        AfxMessageBox(kPictureIsComposite);
        return;
    }
    if (!ReplaceWithPicture(kCompositeFile, composite, width, height, bytes))
        AfxMessageBox(kCompositeNotWritten);
}

}  // namespace

// The paint pass. Every block, stream and file it obtains is held by an owner that releases it
// on every way out, a file or memory exception included.
void CDiscblendView::OnDraw(CDC* pDC) {
    // A failure that the previous pass showed for the same files is not shown again.
    const FailureBoxes boxes(g_szFilePath, kBackgroundFile);

    // The background image, as far as its header says it needs. "vorla.bmp" stays open without
    // sharing until the pass ends, so a pass entered again meanwhile (from a message box's modal
    // loop) fails here with a file exception.
    BackgroundFile background_file(kBackgroundFile);  // missing: the status bar says so
    const FileImage background_image = ReadFileImage(background_file, BackgroundExtent);

    // Its size, checked before anything is painted or read by it.
    Background background;
    if (!ReadBackground(background_image.bytes(), background_image.size(), &background)) {
        AfxMessageBox(kBadBackground);
        return;
    }
    // The background holds the picture and the composite: it is all there is to scroll over.
    SetContentSize(background.width, background.height);

    // The three pictures go through the view's own client-area DC, not through pDC.
    CClientDC client(this);
    PaintBits(client, 0, 0, background.width, background.height, background.pixels,
              background.format);

    // No file opened yet: the background is all there is.
    if (g_szFilePath[0] == '\0')
        return;

    // The picture image, whose information header also serves as the composite's format: the
    // header and, when it describes a picture that the pass can blend, its pixel bytes.
    FileImage image;
    {
        CFile file(g_szFilePath, CFile::modeRead);
        image = ReadFileImage(
            file, [&](const unsigned char* head, std::uint64_t head_size, std::uint64_t length) {
                return PictureExtent(head, head_size, length, background);
            });
    }

    // The picture again through a stream: its header, then its pixel bytes.
    const Stream stream(OpenRegularFile(g_szFilePath));
    if (!stream) {
        AfxMessageBox("cannot open file.\n");
        return;
    }
    int width = 0;  // stays 0 when the header fails before its width
    int height = 0;
    ReadBmpHeader(stream.get(), &width, &height);
    if (!PictureUsable(image, stream.get(), width, height, background))
        return;
    const std::uint64_t pixel_bytes = PixelBytes(width, height);
    const unsigned char* format = image.bytes() + 14;

    const Block<unsigned char> picture = Obtain<unsigned char>(pixel_bytes);
    if (!picture) {
        AfxMessageBox("cannot malloc memory for bmp data.");
        return;
    }
    const std::uint64_t got = std::fread(picture.get(), 1, pixel_bytes, stream.get());
    if (got != pixel_bytes) {
        // The file shrank since its image was read.
        ShowShortFile(width, height, pixel_bytes, got);
        return;
    }

    PaintBits(client, kPictureX, kPictureY, width, height, picture.get(), format);

    // The two reads must agree. A file rewritten between them may differ in every byte: one box
    // says so for the whole pass.
    if (std::memcmp(picture.get(), image.bytes() + kPixelOffset, pixel_bytes) != 0)
        AfxMessageBox("mem not same");

    // Row tables of the picture, the background window and the composite.
    const Block<unsigned char*> picture_rows = Obtain<unsigned char*>(height);
    if (!picture_rows)
        return ShowOutOfMemory();
    const Block<unsigned char*> window_rows = Obtain<unsigned char*>(height);
    if (!window_rows)
        return ShowOutOfMemory();
    const Block<unsigned char> composite = Obtain<unsigned char>(pixel_bytes);
    if (!composite)
        return ShowOutOfMemory();
    const Block<unsigned char*> composite_rows = Obtain<unsigned char*>(height);
    if (!composite_rows)
        return ShowOutOfMemory();
    BuildPixelRowTable(picture_rows.get(), picture.get(), width, height);
    BuildWindowRowTable(window_rows.get(), background, height);
    BuildPixelRowTable(composite_rows.get(), composite.get(), width, height);

    // The disc and the readout. Without a disc there is nothing to blend; the locator has said why.
    int left = 0;
    int top = 0;
    int radius = 0;
    if (!FindCircle(&left, &top, &radius, width, height, picture_rows.get()))
        return;
    std::snprintf(g_szReadout, sizeof g_szReadout, "circle at (%d,%d) with R %d ", left, top,
                  radius);

    // The alpha plane and its row table are obtained as they always were, so that a pass that
    // cannot have them ends as it always has. The blend takes the weights from the mask itself
    // and gives the same bytes, so the plane's W x H doubles are never written.
    const Block<double> alpha =
        Obtain<double>(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
    if (!alpha) {
        std::printf("cannot malloc memory for p_ALPHA.");
        return;
    }
    const Block<double*> alpha_rows = Obtain<double*>(height);
    if (!alpha_rows)
        return ShowOutOfMemory();

    // The coverage mask. Without a mask there is nothing to blend; MakeAlphaCircle has traced a
    // failed block.
    double** mask_table = nullptr;
    double* mask_values = nullptr;
    PassMakeMask(&mask_table, &mask_values, radius);
    const Block<double*> mask_rows(mask_table);
    const Block<double> mask(mask_values);
    if (!mask_rows || !mask)
        return;

    BlendThroughMask(composite_rows.get(), picture_rows.get(), window_rows.get(), width, height,
                     left, top, radius, mask_rows.get());

    WriteComposite(stream.get(), composite.get(), width, height, pixel_bytes);
    PaintBits(client, kWindowLeft, kWindowTop, width, height, composite.get(), format);

    // The readout goes through pDC, with its font, colours and background mode.
    CRect rect;
    GetClientRect(&rect);
    pDC->TextOut(rect.right - kReadoutWidth, 0, g_szReadout);
}

// Every move repaints the readout strip, which runs the whole pass again.
void CDiscblendView::OnMouseMove(UINT, CPoint) {
    CRect rect;
    GetClientRect(&rect);
    const CRect strip(rect.right - kReadoutWidth, 0, rect.right, kReadoutHeight);
    InvalidateRect(&strip, true);
    Default();
}
