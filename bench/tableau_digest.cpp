// A digest of the final tableau of every reference problem (the first plan and the primal
// simplex; the dual method too where its start is pseudo-optimal) and of every benchmark
// instance: one line per solve with its end, its pivots and a hash of every value of
// a[1..m+1][1..n+1] and of the basis. Two builds whose outputs are the same computed the same
// doubles bit for bit, so a change meant only to be faster is checked by comparing the
// outputs before and after it. With --fractions the methods compute in fractions and the
// hash takes in every exact value as well, for the reference problems and the smaller
// instances.
//
// With --check FILE the digest is compared with the one stored there (the tests do this with
// tests/data/tableau_digest.txt): every line that differs is shown and the status is 1. When
// a change moves the tableaux on purpose, `make digest` writes the file anew and the review
// sees the lines that moved.
#include "../tests/solver/corpus.h"
#include "instances.h"
#include "model/files.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "solver/exact.h"
#include "solver/methods.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
    if (!lp::exact(p)) return f.h;
    // The fractions too, and the solution: the doubles beside them only round them.
    for (int i = 1; i <= p.m + 1; ++i)
        for (int j = 1; j <= p.n + 1; ++j) {
            const std::string t = lp::cell_text(p, i, j) + ";";
            f.bytes(t.data(), t.size());
        }
    for (int j = 1; j <= p.n; ++j) {
        const std::string t = lp::x_text(p, j) + ";";
        f.bytes(t.data(), t.size());
    }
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

std::string solve_and_digest(pc::Script& s, const std::string& name, lp::Problem& p, bool dual) {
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
    char line[128];
    std::snprintf(line, sizeof line, "%-32s %-6s %-10s %6ld %016llx", name.c_str(),
                  dual ? "dual" : "primal", end_name(returned, plan, end), p.pivots,
                  (unsigned long long)digest(p));
    return line;
}

// The stored digest against this one, line by line; true when they are the same.
bool same_as_stored(const std::vector<std::string>& got, const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path);
        return false;
    }
    std::vector<std::string> want;
    for (std::string l; std::getline(in, l);) want.push_back(l);
    int differ = 0;
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (w && g && *w == *g) continue;
        ++differ;
        std::fprintf(stderr, "line %zu\n  stored: %s\n  now:    %s\n", i + 1,
                     w ? w->c_str() : "(none)", g ? g->c_str() : "(none)");
    }
    if (differ)
        std::fprintf(stderr,
                     "%d of %zu lines differ from %s; if the change is meant, renew it "
                     "with `make digest`\n",
                     differ, got.size(), path);
    return differ == 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* stored = nullptr;
    int arg = 1;
    // In fractions the digest covers the exact tableaux too; the large instances are left
    // out, they take seconds each.
    if (arg < argc && std::strcmp(argv[arg], "--fractions") == 0) lp::fractions = true, ++arg;
    if (arg + 2 == argc && std::strcmp(argv[arg], "--check") == 0)
        stored = argv[arg + 1];
    else if (arg != argc) {
        std::fprintf(stderr, "usage: %s [--fractions] [--check FILE]\n", argv[0]);
        return 2;
    }
    pc::Script s;
    std::vector<std::string> lines;
    for (const corpus::Ref& r : corpus::all()) {
        for (bool dual : {false, true}) {
            if (dual && !r.dual_friendly) continue;
            auto p = std::make_unique<lp::Problem>();
            std::string why;
            if (lp::load(*p, corpus::dir() + r.file, &why) != lp::Load::ok) {
                std::fprintf(stderr, "%s: %s\n", r.file.c_str(), why.c_str());
                return 1;
            }
            lines.push_back(solve_and_digest(s, r.name, *p, dual));
        }
    }
    for (const bench::Case& k : bench::CASES)
        for (int i = 0; i < bench::INSTANCES && (!lp::fractions || k.m <= 20); ++i) {
            const uint32_t seed = bench::seed_of(k, i);
            auto p = bench::to_problem(bench::make(k, seed));
            lines.push_back(
                solve_and_digest(s, std::string(k.label) + "/" + std::to_string(seed), *p, false));
        }
    if (lines.empty()) return 1;
    if (stored) return same_as_stored(lines, stored) ? 0 : 1;
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
    std::fprintf(stderr, "%zu solves\n", lines.size());
    return 0;
}
