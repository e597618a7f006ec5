// Any byte string as an icon whose palette indexes are read: the reader must neither crash nor
// read outside its buffers, and what it keeps fits the size it names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "picture/io/icon_indexes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    bytes.push_back(0);  // fmemopen refuses an empty buffer; the reader never sees this byte
    std::FILE* f = fmemopen(bytes.data(), size == 0 ? 1 : size, "rb");
    if (!f)
        return 0;
    for (int entry = 0; entry < 3; ++entry) {
        PaletteIndexes out;
        if (!ReadIconIndexes(f, static_cast<long long>(size), entry, 256 * 256, &out))
            continue;
        const std::size_t pixels = static_cast<std::size_t>(out.width) * out.height;
        if (out.width <= 0 || out.height <= 0 || out.index.size() != pixels ||
            out.table.size() != pixels || out.tables.size() != 1 ||
            out.tables[0].colours.size() > 256)
            std::abort();
        for (const std::int16_t i : out.index)
            if (i < 0 || i > 255)
                std::abort();
    }
    std::fclose(f);
    return 0;
}
