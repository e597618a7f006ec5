#include "framework/row_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Small work runs inline, large work in bands on several threads: either way every row once,
// and all of it done when the call returns.
TEST(ForEachRowBand, CoversEveryRowOnceBeforeItReturns) {
    const struct {
        int rows;
        std::size_t row_bytes;
    } cases[] = {{0, 1 << 20},    {1, 1 << 30},     {3, 10},      {7, 1 << 20},
                 {1000, 1 << 12}, {4097, 3 * 4096}, {33, 1 << 22}};
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> seen(c.rows);
        ForEachRowBand(c.rows, c.row_bytes, [&](int first, int end) {
            ASSERT_LE(0, first);
            ASSERT_LT(first, end);
            ASSERT_LE(end, c.rows);
            for (int r = first; r < end; ++r)
                seen[r].fetch_add(1);
        });
        for (int r = 0; r < c.rows; ++r)
            ASSERT_EQ(seen[r].load(), 1) << c.rows << " rows of " << c.row_bytes << ", row " << r;
    }
}

// With more than one core, large work is shared: each band waits (a while at most) for a band
// on another thread, which comes only when the work is split.
TEST(ForEachRowBand, SharesLargeWorkBetweenThreads) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core";
    std::mutex mutex;
    std::set<std::thread::id> threads;
    ForEachRowBand(64, 1 << 20, [&](int, int) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (threads.size() > 1)
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_GT(threads.size(), 1u);
}

// Work that splits its rows again runs that inner work on its own thread, whole.
TEST(ForEachRowBand, WorkThatSplitsAgainStillCoversItsRows) {
    constexpr int kRows = 16, kInner = 100;
    std::vector<std::atomic<int>> seen(kRows * kInner);
    ForEachRowBand(kRows, 1 << 20, [&](int first, int end) {
        for (int r = first; r < end; ++r) {
            ForEachRowBand(kInner, 1 << 20, [&](int a, int b) {
                for (int i = a; i < b; ++i)
                    seen[r * kInner + i].fetch_add(1);
            });
        }
    });
    for (int i = 0; i < kRows * kInner; ++i)
        ASSERT_EQ(seen[i].load(), 1) << "cell " << i;
}

}  // namespace
