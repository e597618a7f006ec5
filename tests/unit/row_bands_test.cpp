#include "framework/pass/row_bands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "framework/core/exception.h"
#include "tests/address_sanitizer.h"

namespace {

// Runs large work split in bands; true when it covered every row once. `threads` gets the
// threads that ran bands: each band waits (`wait` at most) for a band on another thread, which
// comes only when the work is shared.
bool RunLargeWork(std::chrono::milliseconds wait, std::set<std::thread::id>* threads) {
    constexpr int kRows = 64;
    std::vector<std::atomic<int>> seen(kRows);
    std::mutex mutex;
    ForEachRowBand(kRows, 1 << 20, [&](int first, int end) {
        for (int r = first; r < end; ++r)
            seen[r].fetch_add(1);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            threads->insert(std::this_thread::get_id());
        }
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (threads->size() > 1)
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (const std::atomic<int>& count : seen)
        if (count.load() != 1)
            return false;
    return true;
}

// The process's address space now, in bytes.
rlim_t AddressSpaceInUse() {
    unsigned long long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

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

// Where no thread can be started (here: an address-space limit that leaves no room for a thread's
// stack), large work runs whole on the calling thread and the call returns as usual; once threads
// can be started again, the next call shares its work again. Run in a fresh process of its own,
// in which nothing has split work before.
TEST(ForEachRowBandDeathTest, ThreadsThatCannotStartLeaveTheirBandsToTheCaller) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core: no thread is started";
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit an address-space limit";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rlimit before{};
            if (::getrlimit(RLIMIT_AS, &before) != 0)
                std::_Exit(10);
            // A thread's stack takes megabytes of address space; the calling thread needs none.
            rlimit tight = before;
            tight.rlim_cur = AddressSpaceInUse() + (rlim_t{1} << 20);
            if (::setrlimit(RLIMIT_AS, &tight) != 0)
                std::_Exit(11);
            std::set<std::thread::id> alone;
            const bool covered = RunLargeWork(std::chrono::milliseconds(50), &alone);
            const bool on_caller = alone == std::set<std::thread::id>{std::this_thread::get_id()};
            if (::setrlimit(RLIMIT_AS, &before) != 0)
                std::_Exit(12);
            std::set<std::thread::id> shared;
            const bool covered_again = RunLargeWork(std::chrono::seconds(5), &shared);
            std::fprintf(stderr, "limited: covered %d, on the caller only %d; then %zu threads\n",
                         covered, on_caller, shared.size());
            std::_Exit(covered && on_caller && covered_again && shared.size() > 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// A framework exception that says which band threw it.
class BandException : public CException {
public:
    explicit BandException(int first) : first(first) {}
    std::string GetErrorMessage() const override { return std::to_string(first); }
    const int first;
};

}  // namespace

// Every band throws: the earliest band's exception reaches the caller once all bands are done, and
// the others are deleted (the sanitizer build's leak check sees one that is not).
TEST(ForEachRowBandThrowing, GivesTheEarliestBandsExceptionAfterEveryBand) {
    constexpr int kRows = 64;
    std::atomic<int> rows_done{0};
    int thrown_first = -1;
    try {
        ForEachRowBandThrowing(kRows, 1 << 20, [&](int first, int end) {
            rows_done += end - first;
            throw new BandException(first);
        });
    } catch (CException* e) {
        thrown_first = static_cast<BandException*>(e)->first;
        e->Delete();
    }
    EXPECT_EQ(thrown_first, 0);
    EXPECT_EQ(rows_done.load(), kRows);
    // Work that does not throw runs as ForEachRowBand's.
    std::atomic<int> rows{0};
    ForEachRowBandThrowing(kRows, 1 << 20, [&](int first, int end) { rows += end - first; });
    EXPECT_EQ(rows.load(), kRows);
}

// The caller goes on while the job waits for it, and Wait returns once the job ran, once.
TEST(JobBeside, RunsOnceWhileTheCallerGoesOn) {
    for (int i = 0; i < 20; ++i) {
        std::atomic<bool> go{false};
        std::atomic<int> runs{0};
        JobBeside job([&] {
            while (!go.load())
                std::this_thread::yield();
            ++runs;
        });
        go = true;
        job.Wait();
        EXPECT_EQ(runs.load(), 1);
        job.Wait();
        EXPECT_EQ(runs.load(), 1);
    }
}
