#include "framework/pass/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(BgrToRgb32Plain, PutsRedGreenBlueUnderAnOpaqueAlpha) {
    const unsigned char bgr[] = {0x10, 0x20, 0x30, 0xFF, 0x00, 0x80};
    std::uint32_t out[2] = {};
    BgrToRgb32Plain(out, bgr, 2);
    EXPECT_EQ(out[0], 0xFF302010u);
    EXPECT_EQ(out[1], 0xFF8000FFu);
}

// Every form this processor runs gives the plain form's pixels, for every count from 0 past two
// vector steps and at every alignment of source and destination. The source is exactly 3 x count
// bytes long, so that a read past its end shows in the sanitizer run; the pixels around the
// destination stay untouched.
TEST(BgrToRgb32, EveryFormGivesThePlainPixels) {
    const std::vector<BgrToRgb32Form> forms = BgrToRgb32Forms();
    ASSERT_STREQ(forms.back().name, "plain");
    constexpr std::uint32_t kGuard = 0x5A5A5A5Au;
    for (const BgrToRgb32Form& form : forms) {
        for (std::size_t count = 0; count <= 70; ++count) {
            for (std::size_t shift = 0; shift < 4; ++shift) {
                std::vector<unsigned char> source(shift + 3 * count);
                for (std::size_t i = 0; i < source.size(); ++i)
                    source[i] = static_cast<unsigned char>(i * 29 + count * 7 + shift);
                const unsigned char* bgr = source.data() + shift;
                std::vector<std::uint32_t> expected(count + 2, kGuard), got(count + 5, kGuard);
                BgrToRgb32Plain(expected.data() + 1, bgr, count);
                std::uint32_t* out = got.data() + 1 + shift % 4;
                form.convert(out, bgr, count);
                EXPECT_EQ(out[-1], kGuard) << form.name << " wrote before its row";
                EXPECT_EQ(out[count], kGuard) << form.name << " wrote past its row";
                for (std::size_t i = 0; i < count; ++i) {
                    ASSERT_EQ(out[i], expected[1 + i])
                        << form.name << ", " << count << " pixels, source at offset " << shift
                        << ", pixel " << i;
                }
            }
        }
    }
}

}  // namespace
