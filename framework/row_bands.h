// Rows of a picture split across the processor's cores. The calling thread works on bands too
// and returns only when every band is done, so the work is over before the caller goes on; the
// workers wait between calls and keep nothing from one call to the next. No user-interface
// library.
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
