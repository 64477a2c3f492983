// Fuzz target for the readers of outside input: problem files and names files. Whatever the
// bytes, the readers must not crash or write outside the problem, and a problem they accept
// must write out and read back to the same text.
#include "model/files.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto p = std::make_unique<lp::Problem>();
    static auto q = std::make_unique<lp::Problem>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    *p = lp::Problem{};
    std::string why;
    if (lp::read_problem(*p, text, &why)) {
        if (p->m < 1 || p->m > lp::MAXM || p->n < 1 || p->n > lp::MAXN) std::abort();
        const std::string out = lp::write_problem(*p);
        *q = lp::Problem{};
        if (!lp::read_problem(*q, out, &why)) std::abort();
        if (lp::write_problem(*q) != out) std::abort();
    } else if (why.empty()) {
        std::abort(); // a refusal always says why
    }
    p->n = lp::MAXN;
    int bad = 0;
    if (!lp::read_names(*p, text, &bad) && (bad < 1 || bad > lp::MAXN)) std::abort();
    for (int j = 1; j < lp::COLS; ++j)
        if (p->namex[j].size() > 40) std::abort();
    return 0;
}
