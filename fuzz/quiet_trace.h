// The picture logic traces to standard output; a fuzzer sends that to /dev/null.
#pragma once

#include <cstdio>

inline void SilenceTrace() {
    if (!std::freopen("/dev/null", "w", stdout))
        std::perror("freopen");
}
