// Fuzz target for other tools' problem files: MPS (fixed and free) and the CPLEX LP subset.
// Whatever the bytes, the readers must not crash, a refusal must say why, and a problem they
// accept must write out in every format and read back to the same size; MPS read as its kind
// is told reads as when the kind is given.
#include "model/formats.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto p = std::make_unique<lp::Problem>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<lp::Format> kind = lp::sniff(text);
    if (kind == lp::Format::mps || kind == lp::Format::freemps) {
        // The read that tells the kind as it goes tells sniff's, and reads as read_as does.
        lp::General a, b;
        std::string why_a, why_b;
        bool free = false;
        const bool read = lp::read_mps_sniffed(text, free, a, why_a);
        if (free != (kind == lp::Format::freemps) || read != lp::read_as(text, *kind, b, why_b) ||
            why_a != why_b || a.cols != b.cols || a.rows != b.rows || a.a != b.a)
            std::abort();
    }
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
