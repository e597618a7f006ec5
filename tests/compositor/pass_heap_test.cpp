// The pass's blocks of a picture's size are kept from one pass to the next: the next pass of the
// same sizes gets the same blocks, on pages it has touched before, and the heap stays as it is.
#include <malloc.h>

#include <vector>

#include "tests/address_sanitizer.h"
#include "tests/compositor/pass_fixture.h"

namespace {

class PassHeapGrowth : public PassTest {};

// Whole passes over the same files, the view showing a part of the window or all of it: from the
// second pass on the heap does not grow (a heap that grows puts the pass's blocks on fresh pages,
// each a page fault, and keeps the pages it leaves).
TEST_F(PassHeapGrowth, WholePassesOfOneSizeKeepTheHeapAsItIs) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's allocator keeps a heap of its own";
    // One arena for every thread: the job the pass hands beside it runs on whichever thread is
    // free first (on few cores often the calling one), and in an arena of each thread its blocks
    // would count once for each thread that ran it.
    ASSERT_EQ(mallopt(M_ARENA_MAX, 1), 1);
    constexpr int kSide = 2048;
    const Pixels background = RandomPixels(290 + kSide + 2, 300 + kSide + 3, 21);
    WriteBackground(background);
    Open(folder.Write("disc.bmp", DiscPixels(kSide, kSide, 24, 24, 1000, 22).File()));
    const struct {
        int width, height;
    } views[] = {{800, 600}, {background.width, background.height}};
    for (const auto& v : views) {
        SCOPED_TRACE(testing::Message() << v.width << "x" << v.height);
        view.ResizeClient(v.width, v.height);
        std::vector<std::size_t> heap;
        for (int pass = 0; pass < 5; ++pass) {
            view.ForgetLastPass();
            PaintAll();
            ASSERT_TRUE(boxes.texts().empty());
            heap.push_back(mallinfo2().arena);
        }
        EXPECT_EQ(heap[4], heap[1]) << "the heap grew from " << heap[1] << " to " << heap[4];
    }
}

}  // namespace
