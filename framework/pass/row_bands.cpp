#include "framework/pass/row_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/exception.h"

namespace {

// Below this much work a band is not worth waking a thread for.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
// Bands for each thread, so that a thread that the system holds back leaves its share to others.
constexpr int kBandsPerThread = 4;

class BandPool {
public:
    static BandPool& Instance() {
        static BandPool pool;
        return pool;
    }

    // The threads meant to share a call: the workers and the calling thread. Those of the workers
    // that could not be started leave their bands to the others.
    int threads() const { return static_cast<int>(wanted_) + 1; }

    // Hands the job to the workers and returns; false when a call is already running (work that
    // splits again runs on its own thread). `work` must stay until Finish.
    bool Start(int rows, int bands, const std::function<void(int, int)>& work) {
        if (running_.exchange(true))
            return false;
        // Workers that could not be started before are tried again, between jobs.
        StartWorkers();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            work_ = &work;
            rows_ = rows;
            bands_ = bands;
            next_.store(0);
            done_ = 0;
            ++job_;
        }
        wake_.notify_all();
        return true;
    }

    // Takes the bands that no worker has taken, then waits for the rest.
    void Finish() {
        RunBands();
        std::unique_lock<std::mutex> lock(mutex_);
        // Every band done and every worker out of this job before the next may start.
        finished_.wait(lock, [this] { return done_ == bands_ && joined_ == 0; });
        work_ = nullptr;
        running_.store(false);
    }

    // False when a call is already running.
    bool Run(int rows, int bands, const std::function<void(int, int)>& work) {
        if (!Start(rows, bands, work))
            return false;
        Finish();
        return true;
    }

    // True when the pool has no worker to hand work to.
    bool Alone() const { return wanted_ == 0; }

private:
    BandPool() {
        const unsigned cores = std::min(std::thread::hardware_concurrency(), 8u);
        wanted_ = cores > 1 ? cores - 1 : 0;
        StartWorkers();
    }

    // Starts the workers that do not run yet. A thread that the system cannot start (no memory
    // for its stack, a limit on processes) is left out: its bands go to the threads that run,
    // the calling thread at least, and no exception reaches the caller.
    void StartWorkers() {
        while (workers_.size() < wanted_) {
            try {
                workers_.reserve(wanted_);
                workers_.emplace_back([this] { Work(); });
            } catch (const std::exception&) {
                return;
            }
        }
    }

    ~BandPool() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }

    // Takes bands of the current job until none is left.
    void RunBands() {
        for (int band; (band = next_.fetch_add(1)) < bands_;) {
            const auto first = static_cast<int>(static_cast<long long>(rows_) * band / bands_);
            const auto end = static_cast<int>(static_cast<long long>(rows_) * (band + 1) / bands_);
            (*work_)(first, end);
            const std::lock_guard<std::mutex> lock(mutex_);
            if (++done_ == bands_)
                finished_.notify_all();
        }
    }

    void Work() {
        unsigned long seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || (job_ != seen && work_ != nullptr); });
            if (stop_)
                return;
            seen = job_;
            ++joined_;
            lock.unlock();
            RunBands();
            lock.lock();
            if (--joined_ == 0)
                finished_.notify_all();
        }
    }

    unsigned wanted_ = 0;               // one fewer than the cores used
    std::vector<std::thread> workers_;  // those started; changed only by the call that runs
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::atomic<bool> running_{false};
    std::atomic<int> next_{0};
    // The job, set under the mutex while no worker is in a job.
    const std::function<void(int, int)>* work_ = nullptr;
    int rows_ = 0;
    int bands_ = 0;
    int done_ = 0;
    int joined_ = 0;  // workers in the current job
    unsigned long job_ = 0;
    bool stop_ = false;
};

}  // namespace

void ForEachRowBand(int rows, std::size_t row_bytes,
                    const std::function<void(int first, int end)>& work) {
    if (rows <= 0)
        return;
    const std::size_t total = static_cast<std::size_t>(rows) * row_bytes;
    if (total >= 2 * kBandBytes) {
        BandPool& pool = BandPool::Instance();
        const int by_size = static_cast<int>(std::min<std::size_t>(total / kBandBytes, rows));
        const int bands = std::min(by_size, pool.threads() * kBandsPerThread);
        if (pool.threads() > 1 && bands > 1 && pool.Run(rows, bands, work))
            return;
    }
    work(0, rows);
}

void ForEachRowBandThrowing(int rows, std::size_t row_bytes,
                            const std::function<void(int first, int end)>& work) {
    std::mutex mutex;
    int first_thrown = rows;  // the first row of the earliest band that threw
    std::exception_ptr thrown;
    CException* thrown_object = nullptr;  // what `thrown` points to, when a framework exception
    // Keeps the earliest band's exception; a framework exception that is not kept is deleted, as
    // its catcher would have.
    const auto keep = [&](int first, CException* object) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (first < first_thrown) {
            if (thrown_object)
                thrown_object->Delete();
            first_thrown = first;
            thrown = std::current_exception();
            thrown_object = object;
        } else if (object) {
            object->Delete();
        }
    };
    ForEachRowBand(rows, row_bytes, [&](int first, int end) {
        try {
            work(first, end);
        } catch (CException* e) {
            keep(first, e);
        } catch (...) {
            keep(first, nullptr);
        }
    });
    if (thrown)
        std::rethrow_exception(thrown);
}

JobBeside::JobBeside(std::function<void()> job)
    : band_([job = std::move(job)](int, int) { job(); }) {
    BandPool& pool = BandPool::Instance();
    started_ = !pool.Alone() && pool.Start(1, 1, band_);
}

JobBeside::~JobBeside() {
    Wait();
}

void JobBeside::Wait() {
    if (done_)
        return;
    done_ = true;
    if (started_)
        BandPool::Instance().Finish();
    else
        band_(0, 1);
}
