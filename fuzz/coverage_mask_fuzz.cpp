// Radii from the input: every mask value is a fraction, the quarters mirror each other bit for
// bit, and the row table reaches the block's rows from the bottom.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "compositor/coverage_mask.h"
#include "fuzz/quiet_trace.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // 0..150 (a run costs R^2 under the sanitizers); half the inputs pick one of the small radii
    // 0..20, where the traced cells lie.
    const unsigned raw = data[0] | data[1] << 8;
    const int radius = (raw & 0x8000) ? static_cast<int>(raw % 21) : static_cast<int>(raw % 151);

    double** rows = nullptr;
    double* block = nullptr;
    MakeAlphaCircle(&rows, &block, radius);
    if (radius <= 0) {
        if (rows || block)
            __builtin_trap();
        return 0;
    }
    if (!rows || !block)
        __builtin_trap();

    const int side = 2 * radius;
    for (int i = 0; i < side; ++i) {
        if (rows[i] != block + static_cast<std::size_t>(side - 1 - i) * side)
            __builtin_trap();
        for (int c = 0; c < side; ++c) {
            const double v = rows[i][c];
            if (!(v >= 0.0 && v <= 1.0))
                __builtin_trap();
            const auto bits = std::bit_cast<std::uint64_t>(v);
            if (bits != std::bit_cast<std::uint64_t>(rows[i][side - 1 - c]) ||
                bits != std::bit_cast<std::uint64_t>(rows[side - 1 - i][c]))
                __builtin_trap();
        }
    }
    std::free(rows);
    std::free(block);
    return 0;
}
