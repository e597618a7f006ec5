#include "compositor/discblend_view.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "compositor/background_hint.h"
#include "compositor/background_parts.h"
#include "compositor/background_source.h"
#include "compositor/blend.h"
#include "compositor/composite_file.h"
#include "compositor/composite_write.h"
#include "compositor/coverage_mask.h"
#include "compositor/disc_locator.h"
#include "compositor/failure_boxes.h"
#include "compositor/file_image.h"
#include "compositor/last_pass.h"
#include "compositor/layered_paint.h"
#include "compositor/pass_end.h"
#include "compositor/pass_heap.h"
#include "compositor/picture_checks.h"
#include "compositor/picture_reading.h"
#include "framework/core/interface_text.h"
#include "framework/core/message_box.h"
#include "framework/docview/file_hint.h"
#include "framework/docview/status_bar.h"
#include "framework/files/file.h"
#include "framework/files/file_stamp.h"
#include "framework/pass/pass_failure.h"
#include "framework/pass/row_bands.h"
#include "framework/window/dc.h"
#include "framework/window/readout_strip.h"
#include "picture/core/bmp_header.h"
#include "picture/core/bmp_header_check.h"
#include "picture/core/regular_file.h"
#include "picture/core/row_layout.h"
#include "picture/io/opened_picture.h"
#include "picture/io/picture_save.h"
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

constexpr const char* kNotAPicture =
    QT_TRANSLATE_NOOP("Interface", "不是完整的未压缩 24 位 BMP 图片");
constexpr const char* kBadBackground =
    QT_TRANSLATE_NOOP("Interface", "vorla.bmp 不是完整的未压缩 24 位 BMP 图片，无法作为背景。");
constexpr const char* kBadHeader =
    QT_TRANSLATE_NOOP("Interface", "打开的文件不是未压缩的 24 位 BMP 图片：文件头未通过检查。");
constexpr const char* kOutOfMemory = QT_TRANSLATE_NOOP("Interface", "内存不足，无法合成图片。");
constexpr const char* kCompositeNotWritten =
    QT_TRANSLATE_NOOP("Interface", "无法写入 mid.bmp，合成结果没有保存。");
constexpr const char* kPictureIsComposite = QT_TRANSLATE_NOOP(
    "Interface", "打开的图片就是 mid.bmp：合成结果不写入文件，以免覆盖这张图片。");

template <class T>
using Block = std::unique_ptr<T[], FreeBlock>;

// `count` elements from the pass heap; null when they cannot be had.
template <class T>
Block<T> Obtain(std::uint64_t count) {
    if (count > SIZE_MAX / sizeof(T))
        return Block<T>();
    return Block<T>(static_cast<T*>(PassAllocate(static_cast<std::size_t>(count) * sizeof(T))));
}

// Memory for `what` could not be had: the pass ends without its result.
void ShowOutOfMemory(const char* what, std::uint64_t bytes) {
    ReportPassEnded(kOutOfMemory, AfxMemoryFailureReason(what, bytes));
}

// Why the locator found no disc to blend, from its message.
std::string NoDiscText(const std::string& said) {
    std::string found = said;
    while (!found.empty() && found.back() == '\n')
        found.pop_back();
    const bool none = found == "can't find top";
    return AfxFormatText(
        none ? QT_TRANSLATE_NOOP("Interface", "打开的图片中没有圆盘（%s），无法合成。")
             : QT_TRANSLATE_NOOP("Interface", "打开的图片中的圆盘不合要求（%s），无法合成。"),
        found.c_str());
}

// Shows the message box `text`, which names why the pass ends, and ends it with that cause.
void ShowEnd(const std::string& text) {
    AfxMessageBox(text.c_str());
    SayPassEnded(text);
}

// The background `name` cannot serve: the status bar and the message box say why.
void ShowRefusedBackground(const char* name, const std::string& reason, const char* box_text) {
    const std::string hint = ShowUnusableBackgroundHint(name, reason);
    AfxMessageBox(box_text);
    SayPassEnded(hint);
}

// A block for pixels of the background: taken as its file image was, beside the pass heap (whose
// failures tests arrange), and kept for the next pass as the pass's blocks are.
Block<unsigned char> ObtainBackgroundPart(std::uint64_t bytes) {
    if (bytes > SIZE_MAX)
        return Block<unsigned char>();
    return Block<unsigned char>(
        static_cast<unsigned char*>(AllocateKept(static_cast<std::size_t>(bytes))));
}

// The background's pixels inside rect, in a block of their own; null when memory or the file
// fails (it shrank since its header was read), which it reports.
Block<unsigned char> ReadBackgroundPart(CFile& file, const BackgroundLayout& layout,
                                        const PixelRect& rect) {
    const std::uint64_t bytes = PixelBytes(rect.width, rect.height);
    Block<unsigned char> part = ObtainBackgroundPart(bytes);
    if (!part) {
        ShowOutOfMemory(kBackgroundFile, bytes);
    } else if (!ReadBackgroundRect(file, layout, rect, part.get())) {
        // The file shrank since its header was read.
        ShowRefusedBackground(kBackgroundFile, kNotAPicture, kBadBackground);
        part.reset();
    }
    return part;
}

// `count` row pointers, or the report that they cannot be had.
template <class T>
Block<T*> ObtainRows(int count) {
    Block<T*> rows = Obtain<T*>(count);
    if (!rows)
        ShowOutOfMemory(QT_TRANSLATE_NOOP("Interface", "行表"),
                        static_cast<std::uint64_t>(count) * sizeof(T*));
    return rows;
}

// The part of the background that the DC shows: its clip box inside the background.
PixelRect ShownPart(const CDC& dc, const BackgroundLayout& layout) {
    CRect clip;
    dc.GetClipBox(&clip);
    const int left = std::max(0, static_cast<int>(clip.left));
    const int top = std::max(0, static_cast<int>(clip.top));
    const int right = std::min(layout.width, static_cast<int>(clip.right));
    const int bottom = std::min(layout.height, static_cast<int>(clip.bottom));
    if (right <= left || bottom <= top)
        return PixelRect();
    return PixelRect{left, top, right - left, bottom - top};
}

// Reads a file image; memory that cannot be had for it ends the pass with a report (null).
FileImage ReadImageOrReport(CFile& file, const ImageExtent& extent, bool* read) {
    *read = false;
    try {
        FileImage image = ReadFileImage(file, extent);
        *read = true;
        return image;
    } catch (CMemoryException* e) {
        e->Delete();
        ShowOutOfMemory(("“" + file.GetFilePath() + "”").c_str(), 0);
        return FileImage();
    }
}

void ShowShortFile(int width, int height, std::uint64_t needed, std::uint64_t held) {
    ShowEnd(AfxFormatText(
                QT_TRANSLATE_NOOP(
                    "Interface",
                    "文件不完整：%d × %d 的图片需要 %llu 字节像素数据，文件中只有 %llu 字节。"),
                width, height, static_cast<unsigned long long>(needed),
                static_cast<unsigned long long>(held))
                .c_str());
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
        ShowEnd(kBadHeader);
        return false;
    }
    if (width <= 0 || height <= 0) {
        ShowEnd(AfxFormatText(
                    QT_TRANSLATE_NOOP("Interface", "图片的宽度和高度须为正数，此图片为 %d × %d。"),
                    width, height)
                    .c_str());
        return false;
    }
    const std::uint64_t needed = PixelBytes(width, height);
    if (needed > image.length() - kPixelOffset) {
        ShowShortFile(width, height, needed, image.length() - kPixelOffset);
        return false;
    }
    if (!WindowInside(background, width, height)) {
        ShowEnd(TooLargeText(background, width, height));
        return false;
    }
    if (needed > image.size() - kPixelOffset) {
        // The file shrank while it was read.
        ShowShortFile(width, height, needed, image.size() - kPixelOffset);
        return false;
    }
    return true;
}

// Reads count bytes through the stream, a piece at a time into `piece`, and compares them with
// pixels; a piece that differs replaces the pixels' bytes and clears *same. Gives the count read.
std::uint64_t ReadThroughComparing(std::FILE* stream, unsigned char* pixels, std::uint64_t count,
                                   unsigned char* piece, std::size_t piece_size, bool* same) {
    std::uint64_t done = 0;
    while (done < count) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(piece_size, count - done));
        const std::size_t got = std::fread(piece, 1, wanted, stream);
        if (std::memcmp(piece, pixels + done, got) != 0) {
            std::memcpy(pixels + done, piece, got);
            *same = false;
        }
        done += got;
        if (got < wanted)
            break;
    }
    return done;
}

// Reads the picture's pixel bytes again through the stream and compares them with the file
// image's; a piece that differs replaces the image's, so that the picture holds what the stream
// read, and clears *same. Gives the count of bytes the stream read. What the stream has already
// read ahead from its file is taken through it; what it would read from its file next is read
// from there in pieces on all cores, each band into its own part of `piece`, and the stream is
// then set after it, as reading through it leaves it.
std::uint64_t ReadAgainComparing(std::FILE* stream, unsigned char* pixels, std::uint64_t count,
                                 unsigned char* piece, std::size_t piece_size, bool* same) {
    const int fd = ::fileno(stream);
    const long position = std::ftell(stream);
    const off_t file_position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || file_position < position)
        return ReadThroughComparing(stream, pixels, count, piece, piece_size, same);
    const std::uint64_t ahead =
        std::min<std::uint64_t>(count, static_cast<std::uint64_t>(file_position - position));
    const std::uint64_t done = ReadThroughComparing(stream, pixels, ahead, piece, piece_size, same);
    if (done < ahead)
        return done;
    const std::uint64_t rest = count - done;
    unsigned char* const rest_pixels = pixels + done;
    // Bands of eighths of the rest: a band from eighth `first` on compares in that eighth of the
    // piece, which no other band uses.
    constexpr int kParts = 8;
    const std::size_t scratch_size = piece_size / kParts;
    std::mutex mutex;
    std::uint64_t read = rest;  // where the first piece that came short ended
    bool differs = false;
    ForEachRowBand(kParts, static_cast<std::size_t>(2 * rest / kParts), [&](int first, int end) {
        unsigned char* const scratch = piece + static_cast<std::size_t>(first) * scratch_size;
        std::uint64_t at = rest * static_cast<std::uint64_t>(first) / kParts;
        const std::uint64_t to = rest * static_cast<std::uint64_t>(end) / kParts;
        bool band_differs = false;
        while (at < to) {
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(scratch_size, to - at));
            const std::size_t got =
                ReadFileAt(fd, static_cast<std::uint64_t>(file_position) + at, scratch, wanted);
            if (std::memcmp(scratch, rest_pixels + at, got) != 0) {
                std::memcpy(rest_pixels + at, scratch, got);
                band_differs = true;
            }
            at += got;
            if (got < wanted)
                break;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        differs = differs || band_differs;
        if (at < to)
            read = std::min(read, at);
    });
    if (differs)
        *same = false;
    std::fseek(stream, position + static_cast<long>(ahead + read), SEEK_SET);
    return done + read;
}

}  // namespace

CDiscblendView::CDiscblendView() = default;
CDiscblendView::~CDiscblendView() = default;

void CDiscblendView::ForgetLastPass() {
    last_pass_.reset();
}

bool CDiscblendView::GetSaveSource(SaveSource* source, std::string* problem) {
    if (!last_pass_ || last_pass_->picture_path != g_szFilePath ||
        !CompositeStillWritten(kCompositeFile, *last_pass_)) {
        *problem = AfxTranslated(
            QT_TRANSLATE_NOOP("Interface",
                              "没有可以保存的合成结果：视图上一次绘制没有写出 mid.bmp，"
                              "或者 mid.bmp 在那之后被改动了。"));
        return false;
    }
    source->path = kCompositeFile;
    source->frame = 0;
    return true;
}

// The view as a pass paints it: what a repaint from the last pass must find unchanged.
PaintedView CDiscblendView::ViewPainted() const {
    CRect client;
    GetClientRect(&client);
    return {client.Width(),     client.Height(),    Scale().mag,       Scale().min,
            DeviceScroll().x(), DeviceScroll().y(), DevicePixelRatio()};
}

// A paint on screen over files that have not changed since the last whole pass, in a view of the
// same size, zoom and scroll position, repeats that pass from what it kept; everything else runs
// the whole pass.
void CDiscblendView::OnDraw(CDC* pDC) {
    if (!pDC->IsPrinting() && RepaintFromLastPass(pDC))
        return;
    // A pass entered again meanwhile, or one that does not end as it should, has nothing to
    // repeat.
    last_pass_.reset();
    std::unique_ptr<LastPass> made = RunPass(pDC);
    if (!pDC->IsPrinting())
        last_pass_ = std::move(made);
}

// What a whole pass would do, from what the last one kept: the background's part inside the DC's
// clip read again, the picture, the composite and the readout painted from memory, the trace
// written again. Nothing is painted, written or shown unless all of it can be done; false then.
bool CDiscblendView::RepaintFromLastPass(CDC* pDC) {
    if (!last_pass_ || last_pass_->view != ViewPainted())
        return false;
    LastPass& last = *last_pass_;
    // Both files opened as the whole pass opens them, and judged by what is open.
    FileStamp now;
    CFile picture_file;
    if (last.picture_path != g_szFilePath || !picture_file.Open(g_szFilePath, CFile::modeRead) ||
        !TakeStamp(picture_file.Handle(), &now) || !Unchanged(last.picture, now))
        return false;
    CFile background_file;
    if (!background_file.Open(kBackgroundFile, CFile::modeRead) ||
        !TakeStamp(background_file.Handle(), &now) || !Unchanged(last.background, now))
        return false;
    if (!CompositeStillWritten(kCompositeFile, last))
        return false;
    const PixelRect shown_part = ShownPart(*pDC, last.layout);
    Block<unsigned char> shown;
    if (shown_part.width > 0) {
        shown = ObtainBackgroundPart(PixelBytes(shown_part.width, shown_part.height));
        bool read = false;
        if (shown) {
            try {
                read = ReadBackgroundRect(background_file, last.layout, shown_part, shown.get());
            } catch (CFileException* e) {
                e->Delete();
            }
        }
        if (!read)
            return false;
    }
    if (!RepeatTrace(last))
        return false;

    ShowBackgroundHint(kBackgroundFile, true);
    ShowOpenedPictureHint(g_szFilePath, 0);
    SetContentSize(last.layout.width, last.layout.height);
    if (shown)
        PaintBits(*pDC, shown_part.left, shown_part.top, shown_part.width, shown_part.height,
                  shown.get(), last.layout.format);
    PaintBits(*pDC, kPictureX, kPictureY, last.width, last.height, last.picture_pixels,
              last.format);
    PaintBits(*pDC, kWindowLeft, kWindowTop, last.width, last.height, last.composite.get(),
              last.format);
    std::snprintf(g_szReadout, sizeof g_szReadout, "%s", last.readout.c_str());
    CRect rect;
    GetClientRect(&rect);
    pDC->TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, g_szReadout);
    return true;
}

// The whole paint pass. Every block, stream and file it obtains is held by an owner that releases
// it on every way out, a file or memory exception included. Gives what a repaint needs to repeat
// it when it ends as it should: the composite written, no message box shown.
std::unique_ptr<LastPass> CDiscblendView::RunPass(CDC* pDC) {
    // Destroyed last, once every block of the pass is released.
    const PassHeapScope heap_scope;
    // A failure that the previous pass showed for the same files is not shown again.
    const FailureBoxes boxes(g_szFilePath, kBackgroundFile);
    auto last = std::make_unique<LastPass>();
    last->view = ViewPainted();
    last->picture_path = g_szFilePath;
    // The picture's stamp before anything of it is read: a change from here on shows in the next.
    const bool picture_stamped = TakeStamp(g_szFilePath, true, &last->picture);

    // The background's header. "vorla.bmp" stays open without sharing until the pass ends, so a
    // pass entered again meanwhile (from a message box's modal loop) fails here with a file
    // exception.
    BackgroundFile background_file(kBackgroundFile);  // missing: the status bar says so
    const bool background_stamped = TakeStamp(background_file.Handle(), &last->background);

    // Its size, checked against the file before anything is painted or read by it; a background
    // in another format decoded, or taken as the last pass decoded it.
    BackgroundLayout& layout = last->layout;
    const BackgroundOpening opening =
        OpenBackground(background_file, kBackgroundFile, last->background, background_stamped,
                       &decoded_background_, &layout);
    switch (opening.outcome) {
        case BackgroundOpening::kReady:
            break;
        case BackgroundOpening::kShort:
            ShowRefusedBackground(kBackgroundFile, kNotAPicture, kBadBackground);
            return nullptr;
        case BackgroundOpening::kRefused:
            ShowRefusedBackground(
                kBackgroundFile, opening.reason,
                AfxFormatText(QT_TRANSLATE_NOOP("Interface", "vorla.bmp 无法作为背景：%s。"),
                              opening.reason.c_str())
                    .c_str());
            return nullptr;
        case BackgroundOpening::kNoMemory:
            ShowOutOfMemory(kBackgroundFile, opening.bytes);
            return nullptr;
    }
    last->decoded_background = decoded_background_;
    Background background;
    background.width = layout.width;
    background.height = layout.height;
    // The background holds the picture and the composite: it is all there is to scroll over.
    SetContentSize(layout.width, layout.height);

    // On screen the three pictures go through the view's own client-area DC, not through pDC;
    // on a printer page through pDC, at their places in the view. Of the background only the part
    // inside that DC's clip box is read and painted.
    CClientDC client(this);
    CDC& pictures = pDC->IsPrinting() ? *pDC : client;
    const PixelRect shown_part = ShownPart(pictures, layout);
    Block<unsigned char> shown;
    // On screen each pixel is painted once, with the picture over the background and the
    // composite over both.
    std::optional<LayeredPaint> layers;
    if (!pDC->IsPrinting())
        layers.emplace(this);
    if (shown_part.width > 0) {
        shown = ReadBackgroundPart(background_file, layout, shown_part);
        if (!shown)
            return nullptr;
        if (layers)
            layers->Background(shown_part, shown.get(), layout.format);
        else
            PaintBits(pictures, shown_part.left, shown_part.top, shown_part.width,
                      shown_part.height, shown.get(), layout.format);
    }

    // No file opened yet: the background is all there is.
    if (g_szFilePath[0] == '\0')
        return nullptr;

    // The picture image, whose information header also serves as the composite's format: the
    // header and, when it describes a picture that the pass can blend, its pixel bytes.
    FileImage& image = last->image;
    {
        OpenedPictureFile file(g_szFilePath);  // vanished or unreadable: the status bar says so
        bool read = false;
        image = ReadImageOrReport(
            file,
            [&](const unsigned char* head, std::uint64_t head_size, std::uint64_t length) {
                return PictureExtent(head, head_size, length, background);
            },
            &read);
        if (!read)
            return nullptr;
    }
    last->head.assign(image.bytes(), image.bytes() + std::min(image.size(), kImageHead));

    // The picture again through a stream: its header, then its pixel bytes.
    const StreamOwner stream(OpenRegularFile(g_szFilePath));
    if (!stream) {
        AfxMessageBox("cannot open file.\n");
        SayPassEnded(AfxFormatText(QT_TRANSLATE_NOOP("Interface", "无法打开“%s”读取，无法合成。"),
                                   g_szFilePath));
        return nullptr;
    }
    int width = 0;  // stays 0 when the header fails before its width
    int height = 0;
    ReadBmpHeader(stream.get(), &width, &height);

    // A picture in padded rows or in another format is read whole into packed rows; its
    // composite is a standard BMP, padded where its rows need it. One in the packed layout is the
    // file image's pixel bytes, which the stream's must equal.
    OpenedPicture opened(g_szFilePath, stream.get(), image.length());
    const unsigned char* format = image.bytes() + 14;
    bool padded_composite = false;
    if (opened.way() != OpenedPicture::kPacked) {
        last->picture_block.reset(ReadOtherPicture(opened, stream.get(), g_szFilePath, background));
        if (!last->picture_block)
            return nullptr;
        width = opened.width();
        height = opened.height();
        PackedInfoHeader(width, height, last->format);
        format = last->format;
        padded_composite = RowsNeedPadding(width);
        last->way_line = opened.TraceLine();
    }
    const std::uint64_t pixel_bytes = PixelBytes(width, height);

    bool same = true;
    unsigned char* picture = last->picture_block.get();
    if (!picture) {
        if (!PictureUsable(image, stream.get(), width, height, background))
            return nullptr;
        picture = image.bytes() + kPixelOffset;
        // Each piece costs a read or two through the stream: few pieces, each small enough to
        // stay in the cache for its comparison.
        constexpr std::size_t kPiece = 512 * 1024;
        const Block<unsigned char> piece = Obtain<unsigned char>(kPiece);
        if (!piece) {
            ReportPassEnded("cannot malloc memory for bmp data.",
                            AfxMemoryFailureReason(QT_TRANSLATE_NOOP("Interface", "图片"), kPiece));
            return nullptr;
        }
        const std::uint64_t got =
            ReadAgainComparing(stream.get(), picture, pixel_bytes, piece.get(), kPiece, &same);
        if (got != pixel_bytes) {
            // The file shrank since its image was read.
            ShowShortFile(width, height, pixel_bytes, got);
            return nullptr;
        }
    }

    const PixelRect window{kWindowLeft, kWindowTop, width, height};
    if (layers)
        layers->Picture(PixelRect{kPictureX, kPictureY, width, height}, window, picture, format);
    else
        PaintBits(pictures, kPictureX, kPictureY, width, height, picture, format);
    // A decoded picture whose data ended early is shown as far as it goes, never composited.
    EndIfIncomplete(opened, g_szFilePath);

    // The two reads must agree. A file rewritten between them may differ in every byte: one box
    // says so for the whole pass.
    if (!same)
        AfxMessageBox("mem not same");

    // Row tables of the picture, the background window and the composite. The window is taken
    // from the background's shown part when it lies inside it, else read on its own, and then
    // the composite is blended in its place.
    const Block<unsigned char*> picture_rows = ObtainRows<unsigned char>(height);
    if (!picture_rows)
        return nullptr;
    const Block<unsigned char*> window_rows = ObtainRows<unsigned char>(height);
    if (!window_rows)
        return nullptr;
    Block<unsigned char> composite;
    if (shown_part.Contains(window)) {
        BuildPartRowTable(window_rows.get(), shown.get(), shown_part, window);
        composite = Obtain<unsigned char>(pixel_bytes);
        if (!composite) {
            ShowOutOfMemory(QT_TRANSLATE_NOOP("Interface", "合成结果"), pixel_bytes);
            return nullptr;
        }
    } else {
        composite = ReadBackgroundPart(background_file, layout, window);
        if (!composite)
            return nullptr;
        BuildPartRowTable(window_rows.get(), composite.get(), window, window);
    }
    const Block<unsigned char*> composite_rows = ObtainRows<unsigned char>(height);
    if (!composite_rows)
        return nullptr;
    BuildPixelRowTable(picture_rows.get(), picture, width, height);
    BuildPixelRowTable(composite_rows.get(), composite.get(), width, height);

    // The disc and the readout. Without a disc there is nothing to blend; the locator has said why.
    int left = 0;
    int top = 0;
    int radius = 0;
    {
        const BoxWitness locator;
        if (!FindCircle(&left, &top, &radius, width, height, picture_rows.get())) {
            SayPassEnded(NoDiscText(locator.text()));
            return nullptr;
        }
    }
    std::snprintf(g_szReadout, sizeof g_szReadout, "circle at (%d,%d) with R %d ", left, top,
                  radius);

    // The alpha plane and its row table are obtained as they always were, so that a pass that
    // cannot have them ends as it always has (and says so). The blend takes the weights from the
    // mask itself and gives the same bytes, so the plane's W x H doubles are never written.
    const Block<double> alpha =
        Obtain<double>(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
    if (!alpha) {
        std::printf("cannot malloc memory for p_ALPHA.");
        ShowOutOfMemory(QT_TRANSLATE_NOOP("Interface", "透明度平面"),
                        PixelBytes(width, height) / 3 * sizeof(double));
        return nullptr;
    }
    const Block<double*> alpha_rows = ObtainRows<double>(height);
    if (!alpha_rows)
        return nullptr;

    // The coverage mask, kept as its edge: the runs of each row of its quarter and the values of
    // the cells that the circle crosses, which give the composite the whole mask would.
    DiscEdge edge;
    if (!PassMakeEdge(radius, &edge)) {
        const std::uint64_t side = 2 * static_cast<std::uint64_t>(radius);
        ShowOutOfMemory(QT_TRANSLATE_NOOP("Interface", "覆盖掩模"),
                        side * (sizeof(double) + 2 * sizeof(int) + sizeof(std::size_t)));
        return nullptr;
    }

    const auto paint_composite = [&] {
        if (layers)
            layers->Composite(composite.get());
        else
            PaintBits(pictures, kWindowLeft, kWindowTop, width, height, composite.get(), format);
    };
    // "mid.bmp" is replaced with the composite, whole or not at all, unless it is the opened
    // picture itself, which is never overwritten; a failure is shown, and the pass goes on. Over
    // the window read on its own the composite takes each window byte's place.
    bool written = false;
    if (NamesOpenFile(kCompositeFile, stream.get())) {
        BlendThroughEdge(composite_rows.get(), picture_rows.get(), window_rows.get(), width, height,
                         left, top, edge);
        AfxMessageBox(kPictureIsComposite);
        paint_composite();
    } else {
        // The file is written beside this thread (a job of the row bands' workers) while the
        // composite is blended, from its bottom row up (the file's order) a band at a time, and
        // painted; nothing is printed or
        // shown until the write is over. The stamp of the file written is taken as of the time
        // before the write.
        const timespec before = CoarseClock();
        CompositeWrite write(kCompositeFile, composite.get(), width, height, padded_composite);
        constexpr std::size_t kBandBytes = 256 * 1024;
        const int band = static_cast<int>(
            std::max<std::size_t>(1, kBandBytes / (3 * static_cast<std::size_t>(width))));
        for (int stored = 0; stored < height; stored += band) {
            const int rows = std::min(band, height - stored);
            const int first = height - stored - rows;  // the band's top row
            BlendThroughEdge(composite_rows.get() + first, picture_rows.get() + first,
                             window_rows.get() + first, width, rows, left, top - first, edge);
            write.Ready(stored + rows);
        }
        paint_composite();
        int error = 0;
        if (write.Finish(&error)) {
            written = TakeStamp(kCompositeFile, false, &last->composite_file);
            last->composite_file.taken_at = before;
        } else {
            ReportPassEnded(kCompositeNotWritten, AfxWriteFailureReason(kCompositeFile, error));
            // The view may have been painted again while the box was open: on screen the
            // composite is painted once more after it, as it is where the write comes first.
            if (layers)
                paint_composite();
        }
    }

    // The readout goes through pDC, with its font, colours and background mode.
    CRect rect;
    GetClientRect(&rect);
    pDC->TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, g_szReadout);

    if (!same || !written || !picture_stamped || !background_stamped ||
        (layers && layers->BoxAsked()))
        return nullptr;
    last->radius = radius;
    last->readout = g_szReadout;
    last->width = width;
    last->height = height;
    if (format != last->format)
        std::memcpy(last->format, format, sizeof last->format);
    last->picture_pixels = picture;
    last->composite = std::move(composite);
    last->composite_bytes = pixel_bytes;
    last->padded_composite = padded_composite;
    return last;
}

// Every move repaints the readout strip: the whole pass, or its repeat over unchanged files.
void CDiscblendView::OnMouseMove(UINT, CPoint) {
    CRect rect;
    GetClientRect(&rect);
    const CRect strip(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, rect.right,
                      kReadoutHeight);
    InvalidateRect(&strip, true);
    Default();
}
