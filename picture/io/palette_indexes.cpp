#include "picture/io/palette_indexes.h"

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

struct GifIndexReader::State {
    std::unique_ptr<GifFileType, GifCloser> gif;
    // What the graphic control extension before an image says of it.
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    // The frame before: its place and disposal, and what lay under it when it is to be restored.
    GifImageDesc before{};
    int disposal_before = DISPOSAL_UNSPECIFIED;
    std::vector<std::int16_t> saved_index;
    std::vector<std::uint16_t> saved_table;
    std::vector<GifByteType> line;
};

GifIndexReader::GifIndexReader() = default;
GifIndexReader::~GifIndexReader() = default;

bool GifIndexReader::Open(std::FILE* stream, long long most_pixels) {
    out_ = PaletteIndexes{};
    frame_ = -1;
    state_.reset();
    int error = 0;
    auto state = std::make_unique<State>();
    state->gif.reset(DGifOpen(stream, ReadFromStream, &error));
    if (!state->gif)
        return false;
    const int width = state->gif->SWidth;
    const int height = state->gif->SHeight;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > most_pixels)
        return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out_.width = width;
    out_.height = height;
    out_.index.assign(pixels, -1);
    out_.table.assign(pixels, 0);
    state_ = std::move(state);
    return true;
}

bool GifIndexReader::ReadTo(int frame) {
    if (!state_ || frame < frame_)
        return false;
    if (frame == frame_)
        return true;
    State& st = *state_;
    GifFileType* gif = st.gif.get();
    const int width = out_.width, height = out_.height;
    // Whatever fails, nothing more reads.
    auto fail = [&] {
        state_.reset();
        return false;
    };
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            return fail();
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return fail();
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                DGifExtensionToGCB(block[0], block + 1, &control);
                st.disposal = control.DisposalMode;
                st.transparent = control.TransparentColor;
            }
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    return fail();
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return fail();
        const GifImageDesc image = gif->Image;
        if (image.Width <= 0 || image.Height <= 0)
            return fail();
        // What the frame before leaves: its place cleared, or what lay under it.
        const GifImageDesc& before = st.before;
        const auto each_before = [&](auto&& at) {
            for (int y = std::max(before.Top, 0); y < std::min(before.Top + before.Height, height);
                 ++y)
                for (int x = std::max(before.Left, 0);
                     x < std::min(before.Left + before.Width, width); ++x)
                    at(static_cast<std::size_t>(y) * width + x);
        };
        if (frame_ >= 0 && st.disposal_before == DISPOSE_BACKGROUND)
            each_before([&](std::size_t at) { out_.index[at] = -1; });
        if (frame_ >= 0 && st.disposal_before == DISPOSE_PREVIOUS && !st.saved_index.empty())
            each_before([&](std::size_t at) {
                out_.index[at] = st.saved_index[at];
                out_.table[at] = st.saved_table[at];
            });
        if (st.disposal == DISPOSE_PREVIOUS) {
            st.saved_index = out_.index;
            st.saved_table = out_.table;
        }
        PaletteIndexes::Table table;
        const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
        for (int i = 0; map && i < map->ColorCount; ++i) {
            const GifColorType& c = map->Colors[i];
            table.colours.push_back(0xFF000000u | (std::uint32_t{c.Red} << 16) |
                                    (std::uint32_t{c.Green} << 8) | c.Blue);
        }
        table.transparent = st.transparent;
        if (out_.tables.size() >= 0xFFFF)
            return fail();
        const auto table_id = static_cast<std::uint16_t>(out_.tables.size());
        out_.tables.push_back(std::move(table));

        st.line.resize(static_cast<std::size_t>(image.Width));
        for (const int r : RowOrder(image.Height, image.Interlace)) {
            if (DGifGetLine(gif, st.line.data(), image.Width) == GIF_ERROR)
                return fail();
            const long long y = static_cast<long long>(image.Top) + r;
            if (y < 0 || y >= height)
                continue;
            for (int i = 0; i < image.Width; ++i) {
                const long long x = static_cast<long long>(image.Left) + i;
                if (x < 0 || x >= width)
                    continue;
                const std::size_t at = static_cast<std::size_t>(y) * width + x;
                // A transparent pixel shows what lies under it; where nothing does, its index.
                if (st.line[i] == st.transparent && out_.index[at] >= 0)
                    continue;
                out_.index[at] = st.line[i];
                out_.table[at] = table_id;
            }
        }
        ++frame_;
        st.before = image;
        st.disposal_before = st.disposal;
        st.disposal = DISPOSAL_UNSPECIFIED;
        st.transparent = NO_TRANSPARENT_COLOR;
        if (frame_ == frame)
            return true;
    }
}

bool ReadGifIndexes(std::FILE* stream, int frame, long long most_pixels, PaletteIndexes* out) {
    GifIndexReader reader;
    if (!reader.Open(stream, most_pixels) || !reader.ReadTo(frame)) {
        *out = PaletteIndexes{};
        return false;
    }
    *out = reader.Indexes();
    return true;
}
