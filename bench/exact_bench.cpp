// What fractions cost: the first basic plan and the automatic primal simplex in exact
// arithmetic beside the same methods in doubles, on dense random problems of the classroom's
// and the editor's sizes, with two kinds of data: six significant digits (57.1234, as a
// generated problem is filed) and small integers (1..9, the right-hand sides two or three
// digits, as a textbook's exercise has them).
//
// Each case has a few seeded instances; the iterations go round them, so a case's time is the
// mean time per solve over its instances. Only the solve is timed: the working problem is
// copied from a prepared one outside the clock. The methods run on the program's own screen on
// a pseudo-terminal whose other side is drained, so the look for an Esc after every pivot costs
// what it costs in the program.
//
// The counters: pivots per solve (both phases), and for the exact runs the largest numerator
// and denominator of the tableau in decimal digits, at the end (num_end, den_end) and at any
// pivot of the run (num_run, den_run), taken on an untimed run of each instance: the largest
// over the case's instances. Every timed run is checked to end optimal with the pivots of that
// run, the exact criterion within 1e-9 relative of the doubles'. estimate_ms is what the size
// rule of the exact methods (lp::fractions_estimate) expects a solve to take, for comparison.
#include "platform/script.h"
#include "platform/term.h"
#include "pty.h"
#include "report/method_screen.h"
#include "short.h"
#include "solver/exact.h"
#include "solver/host.h"
#include "solver/methods.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const bool SHORT = bench::short_run();

enum class Kind { six, small };

struct Case {
    int m, n;
    Kind kind;
    bool ge; // every fourth row ">=", so the plan search runs its first phase
    int instances;
};

// The dense 60 x 129 of six-digit data takes seconds a solve in fractions: fewer instances.
const Case CASES[] = {
    {10, 10, Kind::small, false, 5},  {10, 10, Kind::small, true, 5},
    {10, 10, Kind::six, false, 5},    {10, 10, Kind::six, true, 5},
    {20, 30, Kind::small, false, 5},  {20, 30, Kind::small, true, 5},
    {20, 30, Kind::six, false, 5},    {20, 30, Kind::six, true, 5},
    {40, 60, Kind::small, false, 3},  {40, 60, Kind::small, true, 3},
    {40, 60, Kind::six, false, 3},    {40, 60, Kind::six, true, 3},
    {60, 129, Kind::small, false, 2}, {60, 129, Kind::small, true, 2},
    {60, 129, Kind::six, false, 2},   {60, 129, Kind::six, true, 2},
};

std::string label(const Case& k) {
    return std::to_string(k.m) + "x" + std::to_string(k.n) +
           (k.kind == Kind::six ? "/six" : "/small") + (k.ge ? "/ge" : "/le");
}

// The short mode leaves out the solves of seconds.
bool heavy(const Case& k, bool exact) { return exact && k.m * k.n >= 40 * 60; }

// A value as it stands in a file: six significant digits.
double six(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::strtod(buf, nullptr);
}

// Positive coefficients and costs bound every "<=" row's maximum; the right-hand sides are set
// around a random point x0 every row admits with a margin, so ">=" rows keep it feasible.
std::unique_ptr<lp::Problem> make(const Case& k, uint32_t seed) {
    std::mt19937 rng(seed);
    // mt19937's output is fixed by the standard, the library's distributions are not.
    auto u = [&] { return (double(rng()) + 0.5) / 4294967296.0; };
    auto value = [&] { return k.kind == Kind::six ? six(1 + 99 * u()) : 1 + std::floor(9 * u()); };
    auto p = std::make_unique<lp::Problem>();
    std::strcpy(p->tip, "max");
    p->pr = -1;
    p->m = int16_t(k.m), p->n = int16_t(k.n);
    for (int j = 1; j <= k.n; ++j) p->c[j] = value();
    p->c[k.n + 1] = 0;
    std::vector<double> x0(size_t(k.n) + 1);
    for (int j = 1; j <= k.n; ++j) x0[size_t(j)] = u();
    for (int i = 1; i <= k.m; ++i) {
        double act = 0;
        for (int j = 1; j <= k.n; ++j) {
            p->a[i][j] = value();
            act += p->a[i][j] * x0[size_t(j)];
        }
        const bool ge = k.ge && i % 4 == 0;
        std::strcpy(p->s[i], ge ? ">=" : "<=");
        const double b = act * (ge ? 0.5 + 0.4 * u() : 1.1 + 0.4 * u());
        p->b[i] = k.kind == Kind::six ? six(b) : ge ? std::floor(b) : std::ceil(b);
        p->a[i][k.n + 1] = p->b[i];
    }
    lp::enter(*p);
    return p;
}

struct Run {
    bool plan = false;
    lp::End end = lp::End::refused;
};

// The solve as the program runs it.
Run solve(lp::Problem& w) {
    Run r;
    r.plan = lp::opplan(w);
    if (!r.plan) return r;
    double cost[lp::COLS];
    std::copy(std::begin(w.c), std::end(w.c), cost);
    r.end = lp::smplx(w, cost, w.pr, w.n1);
    return r;
}

size_t digits(const mpz_class& z) {
    if (z == 0) return 1;
    size_t d = mpz_sizeinbase(z.get_mpz_t(), 10); // exact or one too many
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, d - 1);
    return abs(z) < p ? d - 1 : d;
}

struct Lengths {
    size_t num = 0, den = 0;
};

void widest(const lp::Problem& p, Lengths& l) {
    if (!lp::exact(p)) return;
    for (int i = 1; i <= p.m + 1; ++i)
        for (int j = 1; j <= p.n + 1; ++j) {
            const lp::Q& v = *lp::exact_cell(p, i, j);
            // sizeinbase over-counts by one at most: the exact count only where it can matter.
            if (mpz_sizeinbase(v.get_num_mpz_t(), 10) > l.num)
                l.num = std::max(l.num, digits(v.get_num()));
            if (mpz_sizeinbase(v.get_den_mpz_t(), 10) > l.den)
                l.den = std::max(l.den, digits(v.get_den()));
        }
}

// The quiet host that looks at the tableau before every pivot.
struct Watch : lp::Host {
    Lengths run;
    void pivot(const lp::Problem& p, const lp::Pivot&) override { widest(p, run); }
};

struct Instance {
    std::unique_ptr<lp::Problem> problem;
    long pivots = 0, exact_pivots = 0;
    double objective = 0; // the doubles'
    Lengths end, run;
};

struct Prepared {
    std::vector<Instance> all;
    bool ok = true;
};

uint32_t seed_of(const Case& k, int i) {
    return uint32_t(k.m * 1000 + k.n) * 4u + (k.kind == Kind::six ? 2u : 0u) + (k.ge ? 1u : 0u) +
           7919u * uint32_t(i);
}

bool ended_well(const Run& r, const lp::Problem& w, long pivots, double objective) {
    if (!r.plan || r.end != lp::End::optimal || w.pivots != pivots) return false;
    const double got = w.a[w.m + 1][w.n + 1];
    return std::fabs(got - objective) <= 1e-9 * std::max(1.0, std::fabs(objective));
}

// Each instance solved once in doubles and once in fractions, quietly, for its pivots, its
// criterion and the lengths of its numbers.
Prepared prepare(const Case& k, bool exact) {
    Prepared pr;
    const int count = SHORT ? 1 : k.instances;
    Watch watch;
    lp::set_host(&watch);
    for (int i = 0; i < count && pr.ok; ++i) {
        Instance in;
        in.problem = make(k, seed_of(k, i));
        auto w = std::make_unique<lp::Problem>(*in.problem);
        lp::fractions = false;
        Run r = solve(*w);
        in.pivots = w->pivots;
        in.objective = w->a[w->m + 1][w->n + 1];
        pr.ok = r.plan && r.end == lp::End::optimal;
        if (pr.ok && exact) {
            lp::fractions = true;
            *w = *in.problem;
            watch.run = Lengths{};
            r = solve(*w);
            in.exact_pivots = w->pivots;
            pr.ok = ended_well(r, *w, in.exact_pivots, in.objective);
            in.run = watch.run;
            widest(*w, in.end);
            in.run.num = std::max(in.run.num, in.end.num);
            in.run.den = std::max(in.run.den, in.end.den);
            lp::fractions = false;
        }
        pr.all.push_back(std::move(in));
    }
    lp::set_host(&rep::method_screen);
    return pr;
}

bool failed = false;

void solve_case(benchmark::State& st, Case k, bool exact) {
    Prepared pr = prepare(k, exact);
    if (!pr.ok) {
        failed = true;
        st.SkipWithError("an instance did not end optimal alike in both arithmetics");
        return;
    }
    auto w = std::make_unique<lp::Problem>();
    size_t at = 0;
    double pivots = 0;
    for (auto _ : st) {
        const Instance& in = pr.all[at];
        at = (at + 1) % pr.all.size();
        *w = *in.problem;
        lp::fractions = exact;
        const auto t0 = std::chrono::steady_clock::now();
        const Run r = solve(*w);
        const auto t1 = std::chrono::steady_clock::now();
        lp::fractions = false;
        st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        pivots += double(w->pivots);
        if (!ended_well(r, *w, exact ? in.exact_pivots : in.pivots, in.objective)) {
            failed = true;
            st.SkipWithError("a timed run ended otherwise than its first");
            return;
        }
    }
    st.counters["pivots"] = pivots / double(st.iterations());
    if (!exact) return;
    Lengths end, run;
    double estimate = 0;
    for (const Instance& in : pr.all) {
        estimate += lp::fractions_estimate(in.problem->ent) / double(pr.all.size());
        end.num = std::max(end.num, in.end.num), end.den = std::max(end.den, in.end.den);
        run.num = std::max(run.num, in.run.num), run.den = std::max(run.den, in.run.den);
    }
    st.counters["num_end"] = double(end.num), st.counters["den_end"] = double(end.den);
    st.counters["num_run"] = double(run.num), st.counters["den_run"] = double(run.den);
    st.counters["estimate_ms"] = 1e3 * estimate;
}

void register_all() {
    for (const Case& k : CASES)
        for (bool exact : {false, true}) {
            if (SHORT && heavy(k, exact)) continue;
            const int count = SHORT ? 1 : k.instances;
            // Rounds of the instances: enough for the clock on the fast ones, one of the slow.
            const int rounds = SHORT ? 1 : heavy(k, exact) ? 1 : k.m * k.n <= 20 * 30 ? 40 : 5;
            const std::string name = std::string(exact ? "exact/" : "double/") + label(k);
            benchmark::RegisterBenchmark(name.c_str(), solve_case, k, exact)
                ->UseManualTime()
                ->Iterations(count * (exact ? rounds : 4 * rounds))
                ->Unit(benchmark::kMillisecond);
        }
}

} // namespace

int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        bench::Pty pty;
        if (!bench::open_terminal(pty)) return 1;
        lp::set_host(&rep::method_screen);
        benchmark::RunSpecifiedBenchmarks();
        pc::term_close();
    }
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
