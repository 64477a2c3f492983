// What a solve costs: the first basic plan and the automatic primal simplex on dense random
// problems, beside GLPK's primal simplex on the same numbers. Every lpdialog solve is checked
// to end optimal with GLPK's objective to 1e-4 relative; the run ends with one summary line
// per size.
//
// Timing is manual and covers only the solve proper. Neither side's timed region includes
// making its input object: lpdialog's working Problem is copied from a prepared one, and
// GLPK's glp_prob from a prepared glp_prob (glp_copy_prob), both untimed. Each side's own
// internal set-up is timed: opplan's canonical form and first basis, glp_simplex's working
// copy and factorisation of the basis.
#include "model/problem.h"
#include "platform/script.h"
#include "solver/methods.h"

#include <benchmark/benchmark.h>
#include <glpk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Case {
    const char* label;
    int m, n;
    uint32_t seed;
    int ge_every; // every ge_every-th row is ">=" (0: none), so the first phase runs
    bool summary; // one of the sizes the closing lines report
};

const Case CASES[] = {
    {"20x30", 20, 30, 2030, 0, true},    {"40x60", 40, 60, 4060, 0, true},
    {"60x129", 60, 129, 60129, 0, true}, {"20x30ge", 20, 30, 2031, 4, false},
    {"40x60ge", 40, 60, 4061, 4, false}, {"60x129ge", 60, 129, 60130, 4, false},
};

// What a problem file written with %7g gives back when read.
float as_filed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7g", v);
    return float(std::strtod(buf, nullptr));
}

struct Data {
    int m = 0, n = 0;
    std::vector<float> a; // row-major, m x n
    std::vector<float> b, c;
    std::vector<bool> ge;
    float& at(int i, int j) { return a[size_t(i) * size_t(n) + size_t(j)]; }
};

// Positive coefficients and costs make every "<=" row bound the maximum. The right-hand sides
// are set around a random point x0 that every row then admits with a margin, so the problem
// is feasible also with ">=" rows; with "<=" rows alone x = 0 is the slack basis.
Data make(const Case& k) {
    std::mt19937 rng(k.seed);
    // mt19937's output is fixed by the standard, the library's distributions are not.
    auto u = [&] { return (double(rng()) + 0.5) / 4294967296.0; };
    Data d;
    d.m = k.m, d.n = k.n;
    d.a.resize(size_t(k.m) * size_t(k.n));
    d.b.resize(size_t(k.m));
    d.c.resize(size_t(k.n));
    d.ge.resize(size_t(k.m));
    for (int j = 0; j < k.n; ++j) d.c[size_t(j)] = as_filed(1 + 99 * u());
    std::vector<double> x0(size_t(k.n));
    for (double& x : x0) x = u();
    for (int i = 0; i < k.m; ++i) {
        double act = 0;
        for (int j = 0; j < k.n; ++j) {
            d.at(i, j) = as_filed(1 + 99 * u());
            act += double(d.at(i, j)) * x0[size_t(j)];
        }
        const bool ge = k.ge_every > 0 && i % k.ge_every == k.ge_every - 1;
        d.ge[size_t(i)] = ge;
        d.b[size_t(i)] = as_filed(act * (ge ? 0.5 + 0.4 * u() : 1.1 + 0.4 * u()));
    }
    return d;
}

// The problem as lp::load leaves it after reading the same numbers from a file.
std::unique_ptr<lp::Problem> to_problem(Data& d) {
    auto p = std::make_unique<lp::Problem>();
    std::strcpy(p->tip, "max");
    p->pr = -1;
    p->m = int16_t(d.m), p->n = int16_t(d.n);
    for (int j = 1; j <= d.n; ++j) p->c[j] = d.c[size_t(j - 1)];
    p->c[d.n + 1] = 0;
    for (int i = 1; i <= d.m; ++i) {
        for (int j = 1; j <= d.n; ++j) p->a[i][j] = d.at(i - 1, j - 1);
        std::strcpy(p->s[i], d.ge[size_t(i - 1)] ? ">=" : "<=");
        p->b[i] = d.b[size_t(i - 1)];
        p->a[i][d.n + 1] = p->b[i];
    }
    lp::enter(*p);
    return p;
}

glp_prob* to_glpk(Data& d) {
    glp_prob* g = glp_create_prob();
    glp_set_obj_dir(g, GLP_MAX);
    glp_add_rows(g, d.m);
    for (int i = 1; i <= d.m; ++i) {
        const double b = d.b[size_t(i - 1)];
        if (d.ge[size_t(i - 1)])
            glp_set_row_bnds(g, i, GLP_LO, b, 0);
        else
            glp_set_row_bnds(g, i, GLP_UP, 0, b);
    }
    glp_add_cols(g, d.n);
    for (int j = 1; j <= d.n; ++j) {
        glp_set_col_bnds(g, j, GLP_LO, 0, 0);
        glp_set_obj_coef(g, j, d.c[size_t(j - 1)]);
    }
    const int nz = d.m * d.n;
    std::vector<int> ia(size_t(nz) + 1), ja(size_t(nz) + 1);
    std::vector<double> ar(size_t(nz) + 1);
    int k = 0;
    for (int i = 1; i <= d.m; ++i)
        for (int j = 1; j <= d.n; ++j) {
            ++k;
            ia[size_t(k)] = i, ja[size_t(k)] = j, ar[size_t(k)] = d.at(i - 1, j - 1);
        }
    glp_load_matrix(g, nz, ia.data(), ja.data(), ar.data());
    return g;
}

glp_smcp glpk_params() {
    glp_smcp prm;
    glp_init_smcp(&prm);
    prm.msg_lev = GLP_MSG_OFF;
    prm.presolve = GLP_OFF;
    return prm;
}

struct Prepared {
    Case k;
    std::unique_ptr<lp::Problem> problem;
    glp_prob* glpk = nullptr;
    double objective = 0; // GLPK's
    std::string error;
};

std::vector<Prepared> prepared;

using Clock = std::chrono::steady_clock;

struct LpdRun {
    bool returned = false, plan = false;
    lp::End end = lp::End::refused;
    int phase1 = 0, phase2 = 0;
};

// The solve as the program runs it. The script's polls answer every per-pivot look for Esc;
// a method that waits for a key instead (unbounded, no plan) ends the run by unwinding.
LpdRun solve(lp::Problem& w) {
    LpdRun r;
    r.returned = pc::play([&] {
        r.plan = lp::opplan(w);
        r.phase1 = std::max(0, int(w.si) - 1); // si stays 0 when no first phase ran
        if (!r.plan) return;
        double cost[lp::COLS];
        std::copy(std::begin(w.c), std::end(w.c), cost);
        r.end = lp::smplx(w, cost, w.pr, w.n1);
        r.phase2 = int(w.si) - 1;
    });
    return r;
}

void bm_lpdialog(benchmark::State& state, const Prepared* pp) {
    auto w = std::make_unique<lp::Problem>();
    LpdRun r;
    for (auto _ : state) {
        *w = *pp->problem;
        const auto t0 = Clock::now();
        r = solve(*w);
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (!r.returned || !r.plan || r.end != lp::End::optimal) {
            state.SkipWithError("lpdialog did not end optimal");
            break;
        }
        const double got = w->a[w->m + 1][w->n + 1];
        if (!(std::fabs(got - pp->objective) <= 1e-4 * std::fabs(pp->objective))) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "objective %.9g, GLPK %.9g", got, pp->objective);
            state.SkipWithError(buf);
            break;
        }
    }
    // Pivots of the first phase (0 when the slack basis is feasible) and of the second.
    state.counters["phase1"] = r.phase1;
    state.counters["pivots"] = r.phase2;
}

void bm_glpk(benchmark::State& state, const Prepared* pp) {
    const glp_smcp prm = glpk_params();
    int iters = 0;
    for (auto _ : state) {
        glp_prob* g = glp_create_prob();
        glp_copy_prob(g, pp->glpk, GLP_OFF);
        const auto t0 = Clock::now();
        const int rc = glp_simplex(g, &prm);
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        const bool ok = rc == 0 && glp_get_status(g) == GLP_OPT;
        iters = glp_get_it_cnt(g);
        glp_delete_prob(g);
        if (!ok) {
            state.SkipWithError("GLPK did not end optimal");
            break;
        }
    }
    state.counters["iters"] = iters;
}

// Keeps the mean time per solve of every benchmark, for the closing lines.
class Reporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;
    struct Sum {
        double us = 0;
        int runs = 0;
    };
    std::map<std::string, Sum> sums;
    std::map<std::string, double> means; // the only figures left with aggregates alone
    bool failed = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                failed = true;
                continue;
            }
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                means[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (r.run_type != Run::RT_Iteration) continue;
            Sum& s = sums[r.run_name.function_name];
            s.us += r.GetAdjustedRealTime(); // registered in microseconds
            ++s.runs;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    bool mean(const std::string& name, double& us) const {
        if (auto it = sums.find(name); it != sums.end() && it->second.runs > 0) {
            us = it->second.us / it->second.runs;
            return true;
        }
        if (auto it = means.find(name); it != means.end()) {
            us = it->second;
            return true;
        }
        return false;
    }
};

std::string name(const char* solver, const Case& k) {
    return std::string("solve/") + solver + "/" + k.label;
}

} // namespace

int main(int argc, char** argv) {
    // Installed before any solve, and queued so that no per-pivot poll ever finds a key.
    pc::Script script;
    script.polls(1000000000);

    for (const Case& k : CASES) {
        Prepared p;
        p.k = k;
        Data d = make(k);
        p.problem = to_problem(d);
        p.glpk = to_glpk(d);
        glp_prob* g = glp_create_prob();
        glp_copy_prob(g, p.glpk, GLP_OFF);
        const glp_smcp prm = glpk_params();
        if (glp_simplex(g, &prm) != 0 || glp_get_status(g) != GLP_OPT)
            p.error = "GLPK finds no optimum";
        p.objective = glp_get_obj_val(g);
        glp_delete_prob(g);
        prepared.push_back(std::move(p));
    }
    for (const Prepared& p : prepared) {
        if (!p.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", p.k.label, p.error.c_str());
            return 1;
        }
        benchmark::RegisterBenchmark(name("lpdialog", p.k).c_str(), bm_lpdialog, &p)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("glpk", p.k).c_str(), bm_glpk, &p)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Not tabular: the counters differ between the two solvers, and a tabular table would
    // repeat its header at every change.
    Reporter rep(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                       : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();

    std::fflush(stdout);
    for (const Prepared& p : prepared) {
        if (!p.k.summary) continue;
        double lpd = 0, glpk = 0;
        const bool have_l = rep.mean(name("lpdialog", p.k), lpd);
        const bool have_g = rep.mean(name("glpk", p.k), glpk);
        if (have_l && have_g)
            std::printf("solve %s: lpdialog %.1f us, GLPK %.1f us, ratio %.2f\n", p.k.label, lpd,
                        glpk, lpd / glpk);
    }
    for (Prepared& p : prepared) glp_delete_prob(p.glpk);
    return rep.failed ? 1 : 0;
}
