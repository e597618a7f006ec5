// The colour indexes that a GIF stores at each pixel of one of its frames, as its frames build
// the picture up (each frame drawn over what the ones before it left, as their disposal says),
// with the colour each index stands for, for the readout beside the colour shown. Read through
// giflib; plain C++ otherwise, no user-interface library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

struct PaletteIndexes {
    // The colours of one frame's table (0xAARRGGBB, opaque) and its transparent index, or -1.
    struct Table {
        std::vector<std::uint32_t> colours;
        int transparent = -1;
    };
    int width = 0;
    int height = 0;
    // Row by row from the top: the index at each pixel, -1 where none shows (nothing drawn
    // there, or drawn and then cleared), and the table it indexes.
    std::vector<std::int16_t> index;
    std::vector<std::uint16_t> table;
    std::vector<Table> tables;

    // The colour that the index at (x, y) stands for, 0 (transparent black) for a transparent
    // index; false when no index shows there or it lies outside its table.
    bool Colour(int x, int y, std::uint32_t* colour) const;
};

// Reads a GIF's frames in turn, keeping the indexes they build up: a later frame costs the frames
// between it and the one read last.
class GifIndexReader {
public:
    GifIndexReader();
    ~GifIndexReader();
    GifIndexReader(const GifIndexReader&) = delete;
    GifIndexReader& operator=(const GifIndexReader&) = delete;

    // Starts on the GIF open as stream, from where it stands; the stream stays open while this
    // reads. No more than `most_pixels` pixels (width x height of its screen), none when its screen
    // is larger. False when the file is no GIF.
    bool Open(std::FILE* stream, long long most_pixels);
    // Reads on to frame `frame` (0 the first; not one before the frame read last). False when the
    // file holds fewer frames or its data fails before that frame ends; nothing more reads then.
    bool ReadTo(int frame);
    // The indexes as the frames up to the one read last leave them.
    const PaletteIndexes& Indexes() const { return out_; }
    // The frame read last; -1 before any.
    int Frame() const { return frame_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    PaletteIndexes out_;
    int frame_ = -1;
};

// Reads the indexes of frame `frame` (0 the first) of the GIF open as stream, from where it
// stands, into *out: no more than `most_pixels` pixels (width x height of its screen), none when
// its screen is larger. False when the file is no GIF, holds fewer frames or its data fails
// before that frame ends.
bool ReadGifIndexes(std::FILE* stream, int frame, long long most_pixels, PaletteIndexes* out);
