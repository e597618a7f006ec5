#include "inspector/palette_indexes.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace {

int ReadFromStream(GifFileType* gif, GifByteType* bytes, int count) {
    if (count <= 0)
        return 0;
    return static_cast<int>(std::fread(bytes, 1, static_cast<std::size_t>(count),
                                       static_cast<std::FILE*>(gif->UserData)));
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The rows of an image in the order its data holds them: interlaced in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int r = 0; r < height; ++r)
            rows.push_back(r);
        return rows;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int r = kStart[pass]; r < height; r += kStep[pass])
            rows.push_back(r);
    return rows;
}

}  // namespace

bool PaletteIndexes::Colour(int x, int y, std::uint32_t* colour) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    const std::size_t at = static_cast<std::size_t>(y) * width + x;
    const int i = index[at];
    if (i < 0 || table[at] >= tables.size())
        return false;
    const Table& t = tables[table[at]];
    if (i == t.transparent) {
        *colour = 0;
        return true;
    }
    if (static_cast<std::size_t>(i) >= t.colours.size())
        return false;
    *colour = t.colours[static_cast<std::size_t>(i)];
    return true;
}

bool ReadGifIndexes(std::FILE* stream, int frame, long long most_pixels, PaletteIndexes* out) {
    *out = PaletteIndexes{};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(stream, ReadFromStream, &error));
    if (!gif)
        return false;
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > most_pixels)
        return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out->width = width;
    out->height = height;
    out->index.assign(pixels, -1);
    out->table.assign(pixels, 0);

    // What the graphic control extension before an image says of it.
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    // The frame before: its place and disposal, and what lay under it when it is to be restored.
    GifImageDesc before{};
    int disposal_before = DISPOSAL_UNSPECIFIED;
    std::vector<std::int16_t> saved_index;
    std::vector<std::uint16_t> saved_table;
    std::vector<GifByteType> line;
    for (int shown = 0;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            return false;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return false;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                DGifExtensionToGCB(block[0], block + 1, &control);
                disposal = control.DisposalMode;
                transparent = control.TransparentColor;
            }
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return false;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return false;
        const GifImageDesc image = gif->Image;
        if (image.Width <= 0 || image.Height <= 0)
            return false;
        // What the frame before leaves: its place cleared, or what lay under it.
        const auto each_before = [&](auto&& at) {
            for (int y = std::max(before.Top, 0); y < std::min(before.Top + before.Height, height);
                 ++y)
                for (int x = std::max(before.Left, 0);
                     x < std::min(before.Left + before.Width, width); ++x)
                    at(static_cast<std::size_t>(y) * width + x);
        };
        if (shown > 0 && disposal_before == DISPOSE_BACKGROUND)
            each_before([&](std::size_t at) { out->index[at] = -1; });
        if (shown > 0 && disposal_before == DISPOSE_PREVIOUS && !saved_index.empty())
            each_before([&](std::size_t at) {
                out->index[at] = saved_index[at];
                out->table[at] = saved_table[at];
            });
        if (disposal == DISPOSE_PREVIOUS) {
            saved_index = out->index;
            saved_table = out->table;
        }
        PaletteIndexes::Table table;
        const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
        for (int i = 0; map && i < map->ColorCount; ++i) {
            const GifColorType& c = map->Colors[i];
            table.colours.push_back(0xFF000000u | (std::uint32_t{c.Red} << 16) |
                                    (std::uint32_t{c.Green} << 8) | c.Blue);
        }
        table.transparent = transparent;
        if (out->tables.size() >= 0xFFFF)
            return false;
        const auto table_id = static_cast<std::uint16_t>(out->tables.size());
        out->tables.push_back(std::move(table));

        line.resize(static_cast<std::size_t>(image.Width));
        for (const int r : RowOrder(image.Height, image.Interlace)) {
            if (DGifGetLine(gif.get(), line.data(), image.Width) == GIF_ERROR)
                return false;
            const long long y = static_cast<long long>(image.Top) + r;
            if (y < 0 || y >= height)
                continue;
            for (int i = 0; i < image.Width; ++i) {
                const long long x = static_cast<long long>(image.Left) + i;
                if (x < 0 || x >= width)
                    continue;
                const std::size_t at = static_cast<std::size_t>(y) * width + x;
                // A transparent pixel shows what lies under it; where nothing does, its index.
                if (line[i] == transparent && out->index[at] >= 0)
                    continue;
                out->index[at] = line[i];
                out->table[at] = table_id;
            }
        }
        if (shown == frame)
            return true;
        ++shown;
        before = image;
        disposal_before = disposal;
        disposal = DISPOSAL_UNSPECIFIED;
        transparent = NO_TRANSPARENT_COLOR;
    }
}
