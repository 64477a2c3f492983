// The benchmarks' short mode, LPD_BENCH_SHORT=1: each goes once through everything it
// measures with few repetitions and brief waits, so that the tests see it run to its end;
// its figures then mean nothing.
#pragma once
#include <cstdlib>

namespace bench {

inline bool short_run() {
    const char* e = std::getenv("LPD_BENCH_SHORT");
    return e && *e && *e != '0';
}

} // namespace bench
