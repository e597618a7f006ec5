#include "picture/scan/jpeg_blocks.h"

#include <algorithm>

#include "picture/scan/forward_reader.h"

namespace {

// A Huffman table's canonical codes, as the JPEG standard derives them (its figure F.15).
class HuffmanDecoder {
public:
    explicit HuffmanDecoder(const JpegHuffmanTable& table) : table_(table) {
        int code = 0, next = 0;
        for (int length = 0; length < 16; ++length) {
            first_index_[length] = next;
            first_code_[length] = code;
            code += table.counts[length];
            next += table.counts[length];
            last_code_[length] = table.counts[length] ? code - 1 : -1;
            code <<= 1;
        }
        valid_ = table.defined && next <= 256;
    }
    bool Valid() const { return valid_; }

    // The next symbol from bit(); -1 when the bits end or form no code.
    template <class NextBit>
    int Decode(NextBit&& bit) const {
        int code = 0;
        for (int length = 0; length < 16; ++length) {
            const int b = bit();
            if (b < 0)
                return -1;
            code = (code << 1) | b;
            if (code <= last_code_[length])
                return table_.symbols[first_index_[length] + code - first_code_[length]];
        }
        return -1;
    }

private:
    const JpegHuffmanTable& table_;
    int first_index_[16] = {};
    int first_code_[16] = {};
    int last_code_[16] = {};
    bool valid_ = false;
};

// The scan's bits: stuffed zero bytes taken out, restart markers passed, ended by any other
// marker or the end of the file.
class EntropyBits {
public:
    EntropyBits(int fd, std::uint64_t offset, std::uint64_t length) : reader_(fd, offset, length) {}

    // The next bit, or -1 at the end of the data.
    int Bit() {
        if (held_ == 0) {
            if (!NextByte())
                return -1;
            held_ = 8;
        }
        --held_;
        return (byte_ >> held_) & 1;
    }
    // Drops the bits left in the byte at hand, as an encoder pads before a restart marker.
    void Align() { held_ = 0; }

private:
    bool NextByte() {
        for (;;) {
            if (ended_ || !reader_.Byte(&byte_)) {
                ended_ = true;
                return false;
            }
            if (byte_ != 0xFF)
                return true;
            unsigned char next = 0xFF;
            while (next == 0xFF) {
                if (!reader_.Byte(&next)) {
                    ended_ = true;
                    return false;
                }
            }
            if (next == 0x00)
                return true;  // a stuffed 0xFF
            if (next < 0xD0 || next > 0xD7) {
                ended_ = true;  // a marker: the scan's data ends
                return false;
            }
        }
    }

    ForwardReader reader_;
    unsigned char byte_ = 0;
    int held_ = 0;
    bool ended_ = false;
};

// Passes over one block's coefficients; false when the data ends or goes wrong inside it.
bool PassBlock(EntropyBits& bits, const HuffmanDecoder& dc, const HuffmanDecoder& ac) {
    auto bit = [&bits] { return bits.Bit(); };
    auto skip = [&bits](int count) {
        for (int i = 0; i < count; ++i)
            if (bits.Bit() < 0)
                return false;
        return true;
    };
    const int category = dc.Decode(bit);
    if (category < 0 || category > 16 || !skip(category))
        return false;
    for (int k = 1; k < 64;) {
        const int rs = ac.Decode(bit);
        if (rs < 0)
            return false;
        const int run = rs >> 4, size = rs & 15;
        if (size == 0) {
            if (run != 15)
                return true;  // end of block
            k += 16;
            continue;
        }
        k += run + 1;
        if (!skip(size))
            return false;
    }
    return true;
}

int CeilDiv(long long a, long long b) {
    return static_cast<int>((a + b - 1) / b);
}

}  // namespace

int JpegRowsCoded(int fd, std::uint64_t offset, std::uint64_t length,
                  const JpegSequentialScan& scan) {
    if (scan.components.empty() || scan.width <= 0 || scan.height <= 0)
        return -1;
    std::vector<HuffmanDecoder> dc, ac;
    int most_h = 1, most_v = 1;
    for (const JpegComponent& c : scan.components) {
        if (c.dc_table > 3 || c.ac_table > 3 || c.horizontal < 1 || c.vertical < 1)
            return -1;
        dc.emplace_back(scan.dc[c.dc_table]);
        ac.emplace_back(scan.ac[c.ac_table]);
        if (!dc.back().Valid() || !ac.back().Valid())
            return -1;
        most_h = std::max(most_h, c.horizontal);
        most_v = std::max(most_v, c.vertical);
    }
    // One component alone is coded block by block; more are interleaved, each MCU holding
    // h x v blocks of each.
    const bool single = scan.components.size() == 1;
    const int mcu_width = single ? 8 : 8 * most_h;
    const int mcu_height = single ? 8 : 8 * most_v;
    const long long per_row = CeilDiv(scan.width, mcu_width);
    const long long mcus = per_row * CeilDiv(scan.height, mcu_height);
    EntropyBits bits(fd, offset, length);
    long long done = 0;
    for (; done < mcus; ++done) {
        if (scan.restart_interval > 0 && done > 0 && done % scan.restart_interval == 0)
            bits.Align();
        bool whole = true;
        for (std::size_t c = 0; c < scan.components.size() && whole; ++c) {
            const int blocks =
                single ? 1 : scan.components[c].horizontal * scan.components[c].vertical;
            for (int b = 0; b < blocks && whole; ++b)
                whole = PassBlock(bits, dc[c], ac[c]);
        }
        if (!whole)
            break;
    }
    const long long rows = done / per_row * mcu_height;
    if (rows >= scan.height)
        return scan.height;
    // A component with fewer rows than the picture is widened for each row from its two nearest
    // rows: the last row of the last whole MCU row also takes from the next, which is missing.
    bool widened = false;
    for (const JpegComponent& c : scan.components)
        widened = widened || (!single && c.vertical < most_v);
    return static_cast<int>(rows > 0 && widened ? rows - 1 : rows);
}
