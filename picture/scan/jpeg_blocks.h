// How far the entropy-coded data of a sequential, Huffman-coded JPEG scan goes: the blocks it
// codes are counted (decoded without being made into pixels) until the data ends.
#pragma once

#include <cstdint>
#include <vector>

struct JpegHuffmanTable {
    bool defined = false;
    unsigned char counts[16] = {};  // codes of each length, 1 to 16 bits
    unsigned char symbols[256] = {};
};

struct JpegComponent {
    int horizontal = 1;  // sampling factors
    int vertical = 1;
    int dc_table = 0;  // the scan's table selectors
    int ac_table = 0;
};

struct JpegSequentialScan {
    int width = 0;
    int height = 0;
    int restart_interval = 0;  // MCUs between restart markers; 0: none
    // The frame's components, all in the scan, in the scan's order.
    std::vector<JpegComponent> components;
    JpegHuffmanTable dc[4];
    JpegHuffmanTable ac[4];
};

// The picture rows, from the top, whose blocks the scan's entropy-coded data (from `offset` of
// the file open as fd, `length` bytes long) codes whole before it ends; -1 when the tables do
// not decode it.
int JpegRowsCoded(int fd, std::uint64_t offset, std::uint64_t length,
                  const JpegSequentialScan& scan);
