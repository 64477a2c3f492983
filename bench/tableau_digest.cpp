// A digest of the final tableau of every reference problem (the first plan and the primal
// simplex; the dual method too where its start is pseudo-optimal) and of every benchmark
// instance: one line per solve with its end, its pivots and a hash of every value of
// a[1..m+1][1..n+1] and of the basis. Two builds whose outputs are the same computed the same
// doubles bit for bit, so a change meant only to be faster is checked by comparing the
// outputs before and after it.
#include "../tests/solver/corpus.h"
#include "instances.h"
#include "model/files.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "solver/methods.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {

// FNV-1a over the bytes: the bit pattern is the point, -0 and 0 differ.
struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 0x100000001b3ull;
    }
};

uint64_t digest(const lp::Problem& p) {
    Fnv f;
    for (int i = 1; i <= p.m + 1; ++i) f.bytes(&p.a[i][1], sizeof(double) * size_t(p.n + 1));
    f.bytes(&p.bc[1], sizeof p.bc[1] * size_t(p.m));
    return f.h;
}

const char* end_name(bool returned, bool plan, lp::End e) {
    if (!returned) return "unwound";
    if (!plan) return "no-plan";
    return lp::end_name(e);
}

// Every method that waits for a key (no plan, unbounded) finds one; no per-pivot poll does.
void fresh_script(pc::Script& s) {
    s.clear();
    pc::scr = pc::Screen{};
    ui::cfg = ui::Settings{};
    s.polls(1 << 24).key(ui::K_ENTER).idle(1).key(ui::K_ENTER).idle(1).key(ui::K_ENTER);
}

void solve_and_print(pc::Script& s, const std::string& name, lp::Problem& p, bool dual) {
    fresh_script(s);
    bool plan = false;
    lp::End end = lp::End::refused;
    p.dv = dual ? 1 : 0;
    const bool returned = pc::play([&] {
        plan = lp::opplan(p);
        if (!plan) return;
        double cost[lp::COLS];
        std::copy(std::begin(p.c), std::end(p.c), cost);
        end = dual ? lp::simplex(p, cost, p.pr) : lp::smplx(p, cost, p.pr, p.n1);
    });
    std::printf("%-32s %-6s %-10s %6ld %016llx\n", name.c_str(), dual ? "dual" : "primal",
                end_name(returned, plan, end), p.pivots, (unsigned long long)digest(p));
}

} // namespace

int main() {
    pc::Script s;
    int solves = 0;
    for (const corpus::Ref& r : corpus::all()) {
        for (bool dual : {false, true}) {
            if (dual && !r.dual_friendly) continue;
            auto p = std::make_unique<lp::Problem>();
            std::string why;
            if (lp::load(*p, corpus::dir() + r.file, &why) != lp::Load::ok) {
                std::fprintf(stderr, "%s: %s\n", r.file.c_str(), why.c_str());
                return 1;
            }
            solve_and_print(s, r.name, *p, dual);
            ++solves;
        }
    }
    for (const bench::Case& k : bench::CASES)
        for (int i = 0; i < bench::INSTANCES; ++i) {
            const uint32_t seed = bench::seed_of(k, i);
            auto p = bench::to_problem(bench::make(k, seed));
            solve_and_print(s, std::string(k.label) + "/" + std::to_string(seed), *p, false);
            ++solves;
        }
    std::fprintf(stderr, "%d solves\n", solves);
    return solves > 0 ? 0 : 1;
}
