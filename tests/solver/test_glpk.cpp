// The solver beside GLPK on seeded families of random problems: the same verdict, the same
// criterion and a plan that meets every row. Failures are gathered per family and printed
// with their seeds, with a table of how far each family agrees, so that one bad family does
// not hide the figures of the others.
#include "../common/fixture.h"
#include "certify.h"
#include "gen.h"
#include "glpk_ref.h"
#include "model/files.h"
#include "solver/analysis.h"
#include "solver/methods.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <type_traits>

using gen::Verdict;
using ui::K_ENTER;
using ui::K_ESC;

namespace {

const std::vector<gen::Lp>& problems() {
    static const std::vector<gen::Lp> all = [] {
        std::vector<gen::Lp> v;
        for (const gen::Family& f : gen::families())
            for (int s = 0; s < f.count; ++s) v.push_back(gen::make(f, uint64_t(s)));
        return v;
    }();
    return all;
}

struct Case {
    const gen::Lp& lp;
    ref::Answer ref;
};

// GLPK is asked once per process: the answers are most of the time these tests take.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        std::vector<Case> v;
        for (const gen::Lp& lp : problems()) v.push_back({lp, ref::answer(lp)});
        return v;
    }();
    return all;
}

std::string id(const gen::Lp& p) { return p.family + " " + std::to_string(p.seed); }

// The first few of a list of complaints, and how many there are.
struct Complaints {
    std::vector<std::string> all;
    void add(const std::string& s) { all.push_back(s); }
    std::string summary(size_t shown = 8) const {
        std::string out = std::to_string(all.size()) + " problems:";
        for (size_t i = 0; i < all.size() && i < shown; ++i) out += "\n  " + all[i];
        if (all.size() > shown) out += "\n  ...";
        return out;
    }
};

} // namespace

// Every value has at most the family's significant digits, so the file holds it exactly, and
// the program reads back what GLPK is given.
TEST(GlpkGenerator, FileHoldsTheDataExactly) {
    Complaints bad;
    for (const gen::Lp& g : problems()) {
        std::vector<double> want(g.c.begin() + 1, g.c.end());
        for (int i = 1; i <= g.m; ++i) {
            want.insert(want.end(), g.a[size_t(i)].begin() + 1, g.a[size_t(i)].end());
            want.push_back(g.b[size_t(i)]);
        }
        for (double v : want)
            if (gen::sig(v, g.digits) != v)
                bad.add(id(g) + ": more than " + std::to_string(g.digits) + " digits in " +
                        std::to_string(v));
        std::istringstream in(g.text());
        std::string tip, rel;
        int m = 0, n = 0;
        in >> tip >> m >> n;
        std::vector<double> got;
        std::string t;
        for (int j = 0; j <= n; ++j) in >> t, got.push_back(std::strtod(t.c_str(), nullptr));
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < n; ++j) in >> t, got.push_back(std::strtod(t.c_str(), nullptr));
            in >> rel >> t;
            got.push_back(std::strtod(t.c_str(), nullptr));
            if (rel != g.rel[size_t(i + 1)]) bad.add(id(g) + ": relation " + rel);
        }
        if (tip != (g.max ? "max" : "min") || m != g.m || n != g.n || got != want)
            bad.add(id(g) + ": the file says otherwise");

        auto p = std::make_unique<lp::Problem>();
        std::string why;
        if (!lp::read_problem(*p, g.text(), &why)) {
            bad.add(id(g) + ": not read");
            continue;
        }
        using Val = std::remove_cvref_t<decltype(p->a[0][0])>;
        bool same = p->m == g.m && p->n == g.n && p->pr == (g.max ? -1 : 1);
        for (int j = 1; j <= g.n + 1; ++j) same = same && p->c[j] == Val(g.c[size_t(j)]);
        for (int i = 1; i <= g.m; ++i) {
            same = same && p->b[i] == Val(g.b[size_t(i)]) && p->s[i] == g.rel[size_t(i)];
            for (int j = 1; j <= g.n; ++j)
                same = same && p->a[i][j] == Val(g.a[size_t(i)][size_t(j)]);
        }
        if (!same) bad.add(id(g) + ": read otherwise");
    }
    EXPECT_TRUE(bad.all.empty()) << bad.summary();
}

// The sizes each family promises, dual-friendliness where it is claimed, and one problem per
// family and seed, however often it is made.
TEST(GlpkGenerator, ShapesAndDeterminism) {
    Complaints bad;
    std::map<std::string, std::vector<std::string>> texts;
    for (const gen::Lp& g : problems()) {
        const gen::Family& f = *std::find_if(gen::families().begin(), gen::families().end(),
                                             [&](auto& f) { return g.family == f.name; });
        const int mmax = f.exact_size ? ref::EXACT_MAX : 30,
                  nmax = f.exact_size ? ref::EXACT_MAX : 40;
        if (g.m < 2 || g.n < 2 || g.m > mmax || g.n > nmax)
            bad.add(id(g) + ": " + std::to_string(g.m) + " x " + std::to_string(g.n));
        if (g.dual_friendly)
            for (int i = 1; i <= g.m; ++i) {
                if (g.rel[size_t(i)] == "==") bad.add(id(g) + ": an equation");
                for (int j = 1; j <= g.n; ++j)
                    if (g.max ? g.c[size_t(j)] > 0 : g.c[size_t(j)] < 0)
                        bad.add(id(g) + ": cost " + std::to_string(j));
            }
        if (gen::make(f, g.seed).text() != g.text()) bad.add(id(g) + ": made anew it differs");
        texts[g.family].push_back(g.text());
    }
    // A seed that did not reach the generator would repeat one problem throughout.
    for (auto& [family, v] : texts) {
        std::sort(v.begin(), v.end());
        const auto distinct = std::unique(v.begin(), v.end()) - v.begin();
        if (distinct < long(v.size()) * 9 / 10) bad.add(family + ": few distinct problems");
    }
    EXPECT_TRUE(bad.all.empty()) << bad.summary();
}

// A family whose constructed outcome GLPK does not confirm has a generator bug, and its
// problems would test nothing.
TEST(GlpkGenerator, ConstructedOutcomesHold) {
    Complaints bad;
    int checked = 0;
    for (const Case& k : cases()) {
        if (k.lp.built == Verdict::unknown || !k.ref.agreed) continue;
        ++checked;
        if (k.ref.verdict != k.lp.built)
            bad.add(id(k.lp) + ": built " + gen::name(k.lp.built) + ", GLPK " +
                    gen::name(k.ref.verdict));
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(bad.all.empty()) << bad.summary();
}

// Seeds 2k and 2k+1 of the min/max family are one problem under both criteria, and where
// both have an optimum the minimum is not above the maximum.
TEST(GlpkGenerator, MinMaxPairsShareTheirRows) {
    Complaints bad;
    const auto& all = cases();
    int pairs = 0;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        const gen::Lp &hi = all[i].lp, &lo = all[i + 1].lp;
        if (hi.family != "minmax" || hi.seed % 2 != 0 || lo.family != "minmax") continue;
        ++pairs;
        if (!hi.max || lo.max || hi.a != lo.a || hi.b != lo.b || hi.rel != lo.rel || hi.c != lo.c)
            bad.add(id(hi) + ": not a pair");
        const ref::Answer &a = all[i].ref, &b = all[i + 1].ref;
        if (a.agreed && b.agreed && a.verdict == Verdict::optimal &&
            b.verdict == Verdict::optimal && b.objective > a.objective &&
            !ref::same_objective(b.objective, a.objective))
            bad.add(id(hi) + ": min above max");
    }
    EXPECT_GT(pairs, 0);
    EXPECT_TRUE(bad.all.empty()) << bad.summary();
}

namespace {

// Counts the looks for a waiting key that found none. Each pivot looks once, so a run that
// uses up its polls has cycled (or crawls) and was stopped by the Esc behind them.
struct Counting : pc::Script {
    long misses = 0;
    bool peek(pc::Event& k) override {
        const bool got = Script::peek(k);
        misses += got ? 0 : 1;
        return got;
    }
};

struct Outcome {
    bool read = false, returned = false, budget = false;
    lp::End end = lp::End::refused;
    double criterion = 0;
    std::vector<double> x;     // 1..n
    std::vector<double> duals; // 1..m, the program's dual estimates dF/db
    cert::Basis basis;         // the basis it ended on
};

const char* name(lp::End e) { return lp::end_name(e); }

std::string said(const Outcome& r) {
    if (!r.read) return "not read";
    if (!r.returned) return "waited for a key";
    if (r.budget) return std::string(name(r.end)) + " after its pivot budget";
    return name(r.end);
}

bool agrees(const Outcome& r, Verdict want, lp::Method how) {
    if (!r.read || !r.returned || r.budget) return false;
    switch (want) {
    case Verdict::optimal: return r.end == lp::End::optimal;
    case Verdict::infeasible: return r.end == lp::End::infeasible;
    case Verdict::unbounded: return how == lp::Method::primal && r.end == lp::End::unbounded;
    case Verdict::unknown: break;
    }
    return false;
}

// Rows within 1e-7 of their own scale, variables not below -1e-7 of the plan's.
std::string infeasibility(const gen::Lp& g, const std::vector<double>& x) {
    double big = 1;
    for (int j = 1; j <= g.n; ++j) big = std::max(big, std::fabs(x[size_t(j)]));
    char buf[160];
    for (int j = 1; j <= g.n; ++j)
        if (x[size_t(j)] < -1e-7 * big) {
            std::snprintf(buf, sizeof buf, "x%d = %.3g", j, x[size_t(j)]);
            return buf;
        }
    for (int i = 1; i <= g.m; ++i) {
        double lhs = 0, size = 0;
        for (int j = 1; j <= g.n; ++j) {
            lhs += g.a[size_t(i)][size_t(j)] * x[size_t(j)];
            size += std::fabs(g.a[size_t(i)][size_t(j)] * x[size_t(j)]);
        }
        const double b = g.b[size_t(i)], scale = std::max({1.0, std::fabs(b), size});
        const std::string& r = g.rel[size_t(i)];
        const double off = r == "<=" ? lhs - b : r == ">=" ? b - lhs : std::fabs(lhs - b);
        if (off > 1e-7 * scale) {
            std::snprintf(buf, sizeof buf, "row %d (%s) off by %.3g, allowed %.3g", i, r.c_str(),
                          off, 1e-7 * scale);
            return buf;
        }
    }
    return "";
}

// The criterion of the plan itself, against the reference.
bool attains(const gen::Lp& g, const std::vector<double>& x, double want, double& cx) {
    cx = g.c[size_t(g.n) + 1];
    double size = std::fabs(want);
    for (int j = 1; j <= g.n; ++j) {
        cx += g.c[size_t(j)] * x[size_t(j)];
        size = std::max(size, std::fabs(g.c[size_t(j)] * x[size_t(j)]));
    }
    return std::fabs(cx - want) <= std::max(1e-6 * size, 1e-9);
}

struct Tally {
    std::string family, method;
    int problems = 0, judged = 0, legs = 0, verdict_ok = 0, both_optimal = 0, objective_ok = 0,
        feasible_ok = 0, attains_ok = 0, built = 0, built_ok = 0, duals_judged = 0, duals_ok = 0,
        proven = 0;
    int ref_count[3] = {};
    std::vector<std::string> legs_list, proven_list;
    std::map<std::string, Complaints> fails; // by what is wrong
    std::vector<uint64_t> wrong;             // seeds wrong in any way
};

std::string pct(int part, int whole) {
    if (whole == 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 100.0 * part / whole);
    return buf;
}

std::string leg(const ref::Leg& l) {
    if (!l.ran) return "failed";
    char buf[64];
    if (l.verdict == Verdict::optimal)
        std::snprintf(buf, sizeof buf, "optimal %.9g", l.objective);
    else
        std::snprintf(buf, sizeof buf, "%s", gen::name(l.verdict));
    return buf;
}

void report(const std::vector<Tally>& tallies) {
    std::printf("\nlpdialog beside GLPK (simplex; rational simplex up to %d x %d)\n",
                ref::EXACT_MAX, ref::EXACT_MAX);
    std::printf("%-11s %-6s %8s %6s %5s %8s %10s %10s %10s %8s %12s %9s %s\n", "family", "method",
                "problems", "judged", "legs", "verdict%", "objective%", "feasible%", "attains%",
                "of both", "constructed", "duals", "GLPK opt/inf/unb");
    for (const Tally& t : tallies) {
        std::string built =
            t.built ? std::to_string(t.built_ok) + "/" + std::to_string(t.built) : std::string("-");
        std::printf(
            "%-11s %-6s %8d %6d %5d %8s %10s %10s %10s %8d %12s %9s %d/%d/%d\n", t.family.c_str(),
            t.method.c_str(), t.problems, t.judged, t.legs, pct(t.verdict_ok, t.judged).c_str(),
            pct(t.objective_ok, t.both_optimal).c_str(), pct(t.feasible_ok, t.both_optimal).c_str(),
            pct(t.attains_ok, t.both_optimal).c_str(), t.both_optimal, built.c_str(),
            (std::to_string(t.duals_ok) + "/" + std::to_string(t.duals_judged)).c_str(),
            t.ref_count[0], t.ref_count[1], t.ref_count[2]);
    }
    std::printf("(legs: GLPK's two simplex codes disagree or one failed, not judged; objective, "
                "feasible and attains are of the problems both call optimal; duals: the dual "
                "estimates of those whose optimum is degenerate on neither side)\n");
    for (const Tally& t : tallies) {
        if (t.legs_list.empty() && t.fails.empty() && t.proven_list.empty()) continue;
        std::printf("\n%s, %s:\n", t.family.c_str(), t.method.c_str());
        if (!t.legs_list.empty()) {
            std::printf("  GLPK legs disagree on %zu:\n", t.legs_list.size());
            for (const std::string& s : t.legs_list) std::printf("    %s\n", s.c_str());
        }
        if (!t.proven_list.empty()) {
            std::printf("  GLPK's optimum not the exact one, the program's proven on %zu, seeds",
                        t.proven_list.size());
            for (const std::string& s : t.proven_list) std::printf(" %s", s.c_str());
            std::printf("\n");
        }
        for (auto& [what, c] : t.fails) {
            std::printf("  %s wrong on %zu, seeds", what.c_str(), c.all.size());
            for (const std::string& s : c.all) std::printf(" %s", s.substr(0, s.find(':')).c_str());
            std::printf("\n");
            for (size_t i = 0; i < c.all.size() && i < 3; ++i)
                std::printf("    seed %s\n", c.all[i].c_str());
        }
    }
    std::fflush(stdout);
}

struct GlpkDiff : UiTest {
    Counting keys; // the backend from here on, in place of the fixture's script

    Outcome run(const gen::Lp& g, lp::Method how) {
        Outcome r;
        auto p = std::make_unique<lp::Problem>();
        if (!(r.read = lp::read_problem(*p, g.text()))) return r;
        // Far more pivots than a run that does not cycle makes. Behind the Esc, an Enter for
        // the message of a first phase stopped short, and a second budget for the second
        // phase such a first phase may still lead to.
        const int budget = 50 * (g.m + g.n) + 500;
        keys.clear();
        keys.misses = 0;
        keys.polls(budget).key(K_ESC).key(K_ENTER).polls(budget).key(K_ESC).key(K_ENTER);
        r.returned = play([&] { r.end = lp::solve(*p, how); });
        r.budget = keys.misses >= budget;
        r.criterion = double(p->a[p->m + 1][p->n + 1]);
        r.x.assign(size_t(g.n) + 1, 0);
        for (int j = 1; j <= g.n; ++j) r.x[size_t(j)] = double(p->xopt[j]);
        r.basis.col.assign(size_t(g.m) + 1, 0);
        r.basis.start.assign(size_t(g.m) + 1, 0);
        for (int i = 1; i <= g.m; ++i)
            r.basis.col[size_t(i)] = p->bc[i], r.basis.start[size_t(i)] = p->bn[i];
        r.basis.n1 = p->n1;
        r.duals.assign(size_t(g.m) + 1, 0);
        if (p->sol == lp::Sol::optimal)
            for (int i = 1; i <= g.m; ++i) r.duals[size_t(i)] = lp::dual_estimate(*p, i);
        return r;
    }

    void judge(Tally& t, const Case& k, lp::Method how) {
        const gen::Lp& g = k.lp;
        ++t.problems;
        if (how == lp::Method::primal && g.built != Verdict::unknown && k.ref.agreed) {
            ++t.built;
            t.built_ok += k.ref.verdict == g.built;
        }
        if (!k.ref.agreed) {
            ++t.legs;
            t.legs_list.push_back(std::to_string(g.seed) + ": simplex " + leg(k.ref.simplex) +
                                  (k.ref.exact_run ? ", exact " + leg(k.ref.exact) : ""));
            return;
        }
        ++t.judged;
        ++t.ref_count[int(k.ref.verdict)];
        const std::string seed = std::to_string(g.seed);
        const Outcome r = run(g, how);
        // An optimum the exact certificate proves is right whatever GLPK says: its verdict,
        // within its tolerances, can rest on a plan that breaks an equation by 1e-10.
        if (r.read && r.returned && !r.budget && r.end == lp::End::optimal &&
            (k.ref.verdict != Verdict::optimal ||
             !ref::same_objective(r.criterion, k.ref.objective))) {
            const cert::Proof proof = cert::certify(g, r.basis);
            if (proof.optimal && ref::same_objective(r.criterion, proof.objective) &&
                infeasibility(g, r.x).empty()) {
                ++t.proven;
                t.proven_list.push_back(seed);
                return;
            }
        }
        bool wrong = false;
        if (!agrees(r, k.ref.verdict, how)) {
            t.fails["verdict"].add(seed + ": " + said(r) + ", GLPK " + gen::name(k.ref.verdict));
            wrong = true;
        } else {
            ++t.verdict_ok;
        }
        if (k.ref.verdict == Verdict::optimal && !wrong) {
            ++t.both_optimal;
            char buf[160];
            if (ref::same_objective(r.criterion, k.ref.objective)) {
                ++t.objective_ok;
            } else {
                std::snprintf(buf, sizeof buf, "%s: criterion %.9g, GLPK %.9g", seed.c_str(),
                              r.criterion, k.ref.objective);
                t.fails["objective"].add(buf);
                wrong = true;
            }
            if (std::string off = infeasibility(g, r.x); off.empty()) {
                ++t.feasible_ok;
            } else {
                t.fails["feasible x"].add(seed + ": " + off);
                wrong = true;
            }
            if (k.ref.duals_known) {
                ++t.duals_judged;
                std::string off;
                for (int i = 1; i <= g.m && off.empty(); ++i) {
                    const double got = r.duals[size_t(i)], want = k.ref.duals[size_t(i)];
                    if (std::fabs(got - want) >
                        1e-6 * std::max({1.0, std::fabs(got), std::fabs(want)})) {
                        std::snprintf(buf, sizeof buf, "%s: dual of row %d %.9g, GLPK %.9g",
                                      seed.c_str(), i, got, want);
                        off = buf;
                    }
                }
                if (off.empty()) {
                    ++t.duals_ok;
                } else {
                    t.fails["duals"].add(off);
                    wrong = true;
                }
            }
            double cx = 0;
            if (attains(g, r.x, k.ref.objective, cx)) {
                ++t.attains_ok;
            } else {
                std::snprintf(buf, sizeof buf, "%s: c x = %.9g, GLPK %.9g", seed.c_str(), cx,
                              k.ref.objective);
                t.fails["x attains"].add(buf);
                wrong = true;
            }
        }
        if (wrong) t.wrong.push_back(g.seed);
    }
};

} // namespace

// Both methods where they apply: the primal on every problem, the dual on the dual-friendly.
TEST_F(GlpkDiff, VerdictCriterionAndPlanAsGlpk) {
    std::vector<Tally> tallies;
    for (const gen::Family& f : gen::families()) {
        Tally primal, dual;
        primal.family = dual.family = f.name;
        primal.method = "primal", dual.method = "dual";
        for (const Case& k : cases()) {
            if (k.lp.family != f.name) continue;
            judge(primal, k, lp::Method::primal);
            if (k.lp.dual_friendly) judge(dual, k, lp::Method::dual);
        }
        tallies.push_back(primal);
        if (dual.problems) tallies.push_back(dual);
    }
    report(tallies);
    for (const Tally& t : tallies) {
        EXPECT_GT(t.judged, t.problems / 2) << t.family << ": GLPK's two codes disagree too often";
        std::string seeds;
        for (uint64_t s : t.wrong) seeds += " " + std::to_string(s);
        EXPECT_TRUE(t.wrong.empty())
            << t.family << ", " << t.method << ": wrong on " << t.wrong.size() << " of " << t.judged
            << " judged problems, seeds" << seeds;
    }
}
