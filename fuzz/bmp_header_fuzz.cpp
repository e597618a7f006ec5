// Any byte string as a header: the reader must neither crash nor read outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/quiet_trace.h"
#include "picture/core/bmp_header.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    bytes.push_back(0);  // fmemopen refuses an empty buffer; the reader never sees this byte
    std::FILE* f = fmemopen(bytes.data(), size == 0 ? 1 : size, "rb");
    if (!f)
        return 0;
    if (size == 0)
        std::fgetc(f);  // stand at the end of an empty stream
    int width = 0, height = 0;
    ReadBmpHeader(f, &width, &height);
    std::fclose(f);
    return 0;
}
