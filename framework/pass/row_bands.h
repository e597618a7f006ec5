// Rows of a picture split across the processor's cores. The calling thread works on bands too
// and returns only when every band is done, so the work is over before the caller goes on; the
// workers wait between calls and keep nothing from one call to the next. The same workers take
// a single job beside the calling thread (JobBeside). No user-interface library.
#pragma once

#include <cstddef>
#include <functional>

// Runs work(first, end) over bands of rows that together cover [0, rows) once each, on several
// threads when the work is large enough to gain by it: `row_bytes` is about how many bytes the
// work on one row reads and writes. Bands may run in any order and at the same time, so work
// must touch only what belongs to its rows, and must not throw. A thread that cannot be started
// leaves its bands to the threads that did start (the calling thread at least); that is never an
// error.
void ForEachRowBand(int rows, std::size_t row_bytes,
                    const std::function<void(int first, int end)>& work);

// ForEachRowBand for work that may throw: every band runs, and once all are done the exception
// of the first band (in row order) that threw is thrown on the calling thread.
void ForEachRowBandThrowing(int rows, std::size_t row_bytes,
                            const std::function<void(int first, int end)>& work);

// Runs job on one of the threads that ForEachRowBand wakes while the calling thread goes on,
// until Wait (or the destructor): a job that no thread has begun by then runs on the calling
// thread there, so the caller never waits for a thread to be woken. Where no other thread can
// take it (one core, or a call of either kind already running) the job runs on the calling thread
// in Wait. While it runs, ForEachRowBand works on its calling thread alone. The job must not
// throw.
class JobBeside {
public:
    explicit JobBeside(std::function<void()> job);
    ~JobBeside();
    JobBeside(const JobBeside&) = delete;
    JobBeside& operator=(const JobBeside&) = delete;

    // Returns once the job is done.
    void Wait();

private:
    std::function<void(int, int)> band_;
    bool started_ = false;
    bool done_ = false;
};
