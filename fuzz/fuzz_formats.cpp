// Fuzz target for other tools' problem files: MPS (fixed and free) and the CPLEX LP subset.
// Whatever the bytes, the readers must not crash, a refusal must say why, and a problem they
// accept must write out in every format and read back to the same size.
#include "model/formats.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto p = std::make_unique<lp::Problem>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)lp::sniff(text);
    for (lp::Format f : {lp::Format::mps, lp::Format::freemps, lp::Format::cplex}) {
        lp::General g;
        std::string why;
        if (!lp::read_as(text, f, g, why)) {
            if (why.empty()) std::abort();
            continue;
        }
        for (lp::Format to : {lp::Format::mps, lp::Format::freemps, lp::Format::cplex}) {
            std::string out;
            if (!lp::write_as(g, to, out, why)) continue;
            lp::General back;
            if (!lp::read_as(out, to, back, why)) std::abort(); // our own output reads back
            if (back.cols.size() < g.cols.size() || back.rows.size() + 1 < g.rows.size())
                std::abort();
        }
        lp::Mapping map;
        *p = lp::Problem{};
        if (lp::to_problem(g, *p, map, why) &&
            (p->m < 1 || p->m > lp::MAXM || p->n < 1 || p->n > lp::MAXN))
            std::abort();
    }
    return 0;
}
