#include "framework/pass/pixel_rows.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PIXEL_ROWS_X86 1
#endif

void BgrToRgb32Plain(std::uint32_t* out, const unsigned char* bgr, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, bgr += 3) {
        out[i] = 0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 |
                 static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0];
    }
}

#if defined(PIXEL_ROWS_X86)
namespace {

// A triple's bytes already stand in the pixel's order (blue, green, red); a byte shuffle spreads
// four triples to four pixels and the alpha byte is set to 0xFF. A 16-byte load takes four
// triples and four bytes more, so the vector loops stop while those lie inside the row and the
// plain loop ends it.
#define PIXEL_ROWS_SPREAD 0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128

__attribute__((target("ssse3"))) void BgrToRgb32Ssse3(std::uint32_t* out, const unsigned char* bgr,
                                                      std::size_t count) {
    const __m128i spread = _mm_setr_epi8(PIXEL_ROWS_SPREAD);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    for (; count - i >= 6; i += 4) {  // reads bytes 3i to 3i + 15
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_shuffle_epi8(v, spread), alpha));
    }
    BgrToRgb32Plain(out + i, bgr + 3 * i, count - i);
}

__attribute__((target("avx2"))) void BgrToRgb32Avx2(std::uint32_t* out, const unsigned char* bgr,
                                                    std::size_t count) {
    const __m256i spread = _mm256_setr_epi8(PIXEL_ROWS_SPREAD, PIXEL_ROWS_SPREAD);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    for (; count - i >= 10; i += 8) {  // reads bytes 3i to 3i + 27
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i + 12));
        const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_or_si256(_mm256_shuffle_epi8(v, spread), alpha));
    }
    BgrToRgb32Ssse3(out + i, bgr + 3 * i, count - i);
}

#undef PIXEL_ROWS_SPREAD

}  // namespace
#endif

std::vector<BgrToRgb32Form> BgrToRgb32Forms() {
    std::vector<BgrToRgb32Form> forms;
#if defined(PIXEL_ROWS_X86)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        forms.push_back({"avx2", BgrToRgb32Avx2});
    if (__builtin_cpu_supports("ssse3"))
        forms.push_back({"ssse3", BgrToRgb32Ssse3});
#endif
    forms.push_back({"plain", BgrToRgb32Plain});
    return forms;
}

void BgrToRgb32(std::uint32_t* out, const unsigned char* bgr, std::size_t count) {
    // Chosen once, at the first call, for the processor the program runs on.
    static const auto convert = BgrToRgb32Forms().front().convert;
    convert(out, bgr, count);
}
