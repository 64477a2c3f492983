// What a solve costs: the first basic plan and the automatic primal simplex on dense random
// problems, beside GLPK's primal simplex (presolver off) on the same numbers.
//
// Every size and row mix has five seeded instances. Each instance is solved once by each
// program untimed, to warm the caches, and then five times by each, the two taking turns run
// by run, so that whatever else the machine does moves both alike. An instance's time is the
// median of its five runs; a size's is the median of its five instances'. Per pivot compares
// the two programs' median time per pivot (an instance's time over its pivots, both phases
// for lpdialog, GLPK's iteration count for GLPK).
//
// lpdialog runs on the real terminal backend, on a pseudo-terminal whose other side is
// drained: its look for an Esc after every pivot, and the screen updates that look makes now
// and then, cost what they cost in the program. Every timed solve is checked to end optimal
// with GLPK's objective to 1e-6 relative, and GLPK's with its iteration count of the first.
//
// Timing covers the solve proper. Neither side's timed region includes making its input
// object: lpdialog's working Problem is copied from a prepared one, and GLPK's glp_prob from a
// prepared glp_prob (glp_copy_prob), both untimed. Each side's own internal set-up is timed:
// opplan's canonical form and first basis, glp_simplex's working copy and factorisation of the
// basis.
//
// The pivot minimum is what any pivot of a dense tableau of the instance's shape has to do at
// the least: read and write once every cell that changes. The basic columns are unit vectors
// a pivot leaves as they are, so that is, for each of the m + 1 rows (constraints and
// objective), r[k] -= f * pr[k] over the non-basic columns and the right-hand side, on a
// contiguous row-major buffer of m + 1 rows of (columns - m + 1) doubles, where the columns
// are those of the finished tableau (main, slack and artificial ones). Its time is the median
// over many samples of a pass repeated long enough for the clock not to matter, compiled as
// the solver's own passes are; the samples are taken in turns with the programs' runs, so that
// the machine's noise moves it with them. lpdialog's per pivot beside it is its whole solve over
// its pivots, both phases: the plan search's set-up, the pricing and the ratio tests come with it,
// so what the pivot proper costs over the minimum is at most that ratio.
#include "instances.h"
#include "model/problem.h"
#include "pivot_minimum.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/term.h"
#include "pty.h"
#include "report/method_screen.h"
#include "short.h"
#include "solver/methods.h"
#include "ui/console.h"

#include <glpk.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const int RUNS = bench::short_run() ? 1 : 5;

glp_prob* to_glpk(const bench::Data& d) {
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

using Clock = std::chrono::steady_clock;

double us_since(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

volatile double minimum_sink;

// The pivot minimum on rows x width. Each row's factor alternates in sign from pass to pass,
// so that the values stay where they began.
class Minimum {
  public:
    Minimum(int rows, int width)
        : rows_(rows), width_(width), t_(size_t(rows) * size_t(width)), pr_(size_t(width)),
          f_(size_t(rows)) {
        for (size_t k = 0; k < t_.size(); ++k) t_[k] = 1 + double(k % 97) / 97;
        for (size_t k = 0; k < pr_.size(); ++k) pr_[k] = 0.5 + double(k % 13) / 13;
        for (size_t i = 0; i < f_.size(); ++i) f_[i] = 1e-3 * (1 + double(i % 7));
        // Passes enough in a sample that it lasts 50 us at least, far above the clock's step.
        while (passes(reps_) < 50 && reps_ < (1 << 24)) reps_ *= 2;
    }
    ~Minimum() {
        double sum = 0;
        for (double v : t_) sum += v;
        minimum_sink = sum;
    }
    Minimum(const Minimum&) = delete;
    Minimum& operator=(const Minimum&) = delete;

    // One pass's time in microseconds, from one sample.
    double sample() { return passes(reps_) / reps_; }

  private:
    double passes(int reps) {
        const auto t0 = Clock::now();
        for (int r = 0; r < reps; ++r, sign_ = -sign_)
            bench::minimum_pass(t_.data(), pr_.data(), f_.data(), rows_, width_, sign_);
        return us_since(t0, Clock::now());
    }

    int rows_, width_, reps_ = 1;
    double sign_ = 1;
    std::vector<double> t_, pr_, f_;
};

// Samples of the pivot minimum after each pair of timed runs.
const int MINIMUM_SAMPLES = bench::short_run() ? 1 : 8;

struct Instance {
    const bench::Case* k = nullptr;
    uint32_t seed = 0;
    std::unique_ptr<lp::Problem> problem;
    glp_prob* glpk = nullptr;
    double objective = 0; // GLPK's
    long phase1 = 0, pivots = 0;
    int iters = 0;
    std::unique_ptr<Minimum> minimum;               // on the finished tableau's shape
    double lpd_us = 0, glpk_us = 0, minimum_us = 0; // medians of the timed runs and samples
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

struct LpdRun {
    bool plan = false;
    lp::End end = lp::End::refused;
    long phase1 = 0;
};

// The solve as the program runs it.
LpdRun solve(lp::Problem& w) {
    LpdRun r;
    r.plan = lp::opplan(w);
    r.phase1 = w.pivots;
    if (!r.plan) return r;
    double cost[lp::COLS];
    std::copy(std::begin(w.c), std::end(w.c), cost);
    r.end = lp::smplx(w, cost, w.pr, w.n1);
    return r;
}

bool ended_well(const Instance& in, const lp::Problem& w, const LpdRun& r) {
    if (!r.plan || r.end != lp::End::optimal) {
        std::fprintf(stderr, "%s/%u: lpdialog did not end optimal\n", in.k->label, in.seed);
        return false;
    }
    const double got = w.a[w.m + 1][w.n + 1];
    if (!(std::fabs(got - in.objective) <= 1e-6 * std::fabs(in.objective))) {
        std::fprintf(stderr, "%s/%u: objective %.12g, GLPK %.12g\n", in.k->label, in.seed, got,
                     in.objective);
        return false;
    }
    if (w.pivots != in.pivots) {
        std::fprintf(stderr, "%s/%u: %ld pivots, %ld in the first run\n", in.k->label, in.seed,
                     w.pivots, in.pivots);
        return false;
    }
    return true;
}

// GLPK's optimum and iterations, and the run under a script that proves lpdialog ends
// optimal, so that no timed run can stop in a key wait on the terminal.
bool prepare(Instance& in) {
    bench::Data d = bench::make(*in.k, in.seed);
    in.problem = bench::to_problem(d);
    in.glpk = to_glpk(d);
    glp_prob* g = glp_create_prob();
    glp_copy_prob(g, in.glpk, GLP_OFF);
    const glp_smcp prm = glpk_params();
    const bool ok = glp_simplex(g, &prm) == 0 && glp_get_status(g) == GLP_OPT;
    in.objective = glp_get_obj_val(g);
    in.iters = glp_get_it_cnt(g);
    glp_delete_prob(g);
    if (!ok) {
        std::fprintf(stderr, "%s/%u: GLPK finds no optimum\n", in.k->label, in.seed);
        return false;
    }
    pc::Script script;
    script.polls(1 << 24);
    auto w = std::make_unique<lp::Problem>(*in.problem);
    LpdRun r;
    if (!pc::play([&] { r = solve(*w); })) r.plan = false;
    in.phase1 = r.phase1;
    in.pivots = w->pivots;
    // The finished tableau's m + 1 rows, and its columns but the m basic ones with the
    // right-hand side.
    in.minimum = std::make_unique<Minimum>(w->m + 1, w->n - w->m + 1);
    return ended_well(in, *w, r);
}

// One timed solve of each program; false, said on stderr, when it did not end as the first.
bool run_lpdialog(const Instance& in, lp::Problem& w, double& us) {
    w = *in.problem;
    const auto t0 = Clock::now();
    const LpdRun r = solve(w);
    const auto t1 = Clock::now();
    us = us_since(t0, t1);
    return ended_well(in, w, r);
}

bool run_glpk(const Instance& in, const glp_smcp& prm, double& us) {
    glp_prob* g = glp_create_prob();
    glp_copy_prob(g, in.glpk, GLP_OFF);
    const auto t0 = Clock::now();
    const int rc = glp_simplex(g, &prm);
    const auto t1 = Clock::now();
    us = us_since(t0, t1);
    const bool ok = rc == 0 && glp_get_status(g) == GLP_OPT && glp_get_it_cnt(g) == in.iters;
    glp_delete_prob(g);
    if (!ok) std::fprintf(stderr, "%s/%u: GLPK did not end optimal\n", in.k->label, in.seed);
    return ok;
}

// The two programs and the pivot minimum in turns on one instance, after one untimed solve of
// each.
bool time_both(Instance& in) {
    auto w = std::make_unique<lp::Problem>();
    const glp_smcp prm = glpk_params();
    std::vector<double> l, g, k;
    double us = 0;
    if (!run_lpdialog(in, *w, us) || !run_glpk(in, prm, us)) return false;
    in.minimum->sample();
    for (int run = 0; run < RUNS; ++run) {
        if (!run_lpdialog(in, *w, us)) return false;
        l.push_back(us);
        if (!run_glpk(in, prm, us)) return false;
        g.push_back(us);
        for (int s = 0; s < MINIMUM_SAMPLES; ++s) k.push_back(in.minimum->sample());
    }
    in.lpd_us = median(l), in.glpk_us = median(g), in.minimum_us = median(k);
    return true;
}

} // namespace

int main() {
    // The program's own screen, so each pivot's look for an Esc costs what it costs there.
    lp::set_host(&rep::method_screen);
    std::vector<Instance> all;
    for (const bench::Case& k : bench::CASES)
        for (int i = 0; i < bench::INSTANCES; ++i) {
            Instance in;
            in.k = &k;
            in.seed = bench::seed_of(k, i);
            all.push_back(std::move(in));
        }
    for (Instance& in : all)
        if (!prepare(in)) return 1;

    {
        // Open around all the runs; GLPK does not use it.
        bench::Pty pty;
        if (!bench::open_terminal(pty)) return 1;
        bool ok = true;
        for (Instance& in : all)
            if (!time_both(in)) {
                ok = false;
                break;
            }
        pc::term_close();
        if (!ok) return 1;
    }

    std::printf("%-9s %6s %12s %8s %7s %10s %6s\n", "size", "seed", "lpdialog us", "pivots",
                "phase1", "GLPK us", "iters");
    for (const Instance& in : all)
        std::printf("%-9s %6u %12.1f %8ld %7ld %10.1f %6d\n", in.k->label, in.seed, in.lpd_us,
                    in.pivots, in.phase1, in.glpk_us, in.iters);

    struct Sum {
        const bench::Case* k;
        double lpd, glpk, per_pivot, lpd_pivot, minimum;
        std::string lpd_pivots, glpk_iters;
    };
    std::vector<Sum> sums;
    for (const bench::Case& k : bench::CASES) {
        std::vector<double> l, g, lp, gp, mins;
        Sum s{&k, 0, 0, 0, 0, 0, "", ""};
        for (const Instance& in : all) {
            if (in.k != &k) continue;
            l.push_back(in.lpd_us), g.push_back(in.glpk_us);
            lp.push_back(in.lpd_us / double(in.pivots));
            gp.push_back(in.glpk_us / double(in.iters));
            mins.push_back(in.minimum_us);
            s.lpd_pivots += " " + std::to_string(in.pivots);
            s.glpk_iters += " " + std::to_string(in.iters);
        }
        s.lpd = median(l), s.glpk = median(g), s.lpd_pivot = median(lp);
        s.per_pivot = s.lpd_pivot / median(gp), s.minimum = median(mins);
        sums.push_back(s);
    }
    std::printf("\n");
    for (const Sum& s : sums)
        std::printf("pivots %s: lpdialog%s; GLPK%s\n", s.k->label, s.lpd_pivots.c_str(),
                    s.glpk_iters.c_str());
    for (const Sum& s : sums)
        std::printf("solve %s: lpdialog %.1f us, GLPK %.1f us, ratio %.2f, per pivot %.2f\n",
                    s.k->label, s.lpd, s.glpk, s.lpd / s.glpk, s.per_pivot);
    for (const Sum& s : sums)
        std::printf("pivot minimum %s: kernel %.2f us, lpdialog per pivot %.2f us, ratio %.2f\n",
                    s.k->label, s.minimum, s.lpd_pivot, s.lpd_pivot / s.minimum);
    for (Instance& in : all) glp_delete_prob(in.glpk);
    return 0;
}
