// The methods in fractions, proven: on every reference problem, the robustness cases and
// classroom-sized random ones, the verdict of GLPK's rational simplex (or the exact answer on
// record), the criterion to 1e-9 of it, and a certificate of the end worked out here in
// rationals from the final basis alone; the pivots of the bare rule in exact arithmetic; and
// the analysis in fractions that of the doubles.
#include "../common/fixture.h"
#include "../common/fractions.h"
#include "corpus.h"
#include "exact_judge.h"
#include "gen.h"
#include "glpk_ref.h"
#include "model/files.h"
#include "solver/analysis.h"
#include "solver/exact.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>

using gen::Verdict;
using lp::End;
using lp::Method;
using lp::Problem;
using lp::Q;

namespace {

// Within 1e-9 relative, or 1e-9 absolute near 0.
bool close(double got, double want) {
    return std::fabs(got - want) <= 1e-9 * std::max(1.0, std::fabs(want));
}

// The problem as GLPK is given it: the doubles the file was read as.
gen::Lp as_lp(const lp::Entered& e) {
    gen::Lp g;
    g.max = e.pr == -1, g.m = e.m, g.n = e.n;
    g.c.assign(size_t(g.n) + 2, 0);
    for (int j = 1; j <= g.n + 1; ++j) g.c[size_t(j)] = e.c[j];
    g.a.assign(size_t(g.m) + 1, std::vector<double>(size_t(g.n) + 1, 0));
    g.b.assign(size_t(g.m) + 1, 0);
    g.rel.assign(size_t(g.m) + 1, "");
    for (int i = 1; i <= g.m; ++i) {
        for (int j = 1; j <= g.n; ++j) g.a[size_t(i)][size_t(j)] = e.a[i][j];
        g.b[size_t(i)] = e.b[i];
        g.rel[size_t(i)] = lp::is_le(e.s[i]) ? "<=" : lp::is_ge(e.s[i]) ? ">=" : "==";
    }
    return g;
}

// Where the sanitizers run, the large problems are left to the plain build: the small ones
// take the same paths through the code, and the large ones' time in fractions, most of the
// suite's, goes to GMP, which the sanitizers do not see into.
bool large(const corpus::Ref& r) {
    return r.category == "netlib" || (r.category.rfind("random/", 0) == 0 && r.m >= 40);
}
#ifdef LPD_SANITIZED
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

struct Ran {
    bool returned = false, plan = false;
    End end = End::refused;
    long phase1 = -1; // pivots of the plan search
};

struct Exact : FractionsOn {

    // The plan search and the method, every message closed by a key.
    Ran run(Problem& p, Method how) {
        Ran r;
        s.clear();
        s.polls(1 << 20).key(ui::K_ENTER).key(ui::K_ENTER);
        p.dv = how == Method::dual ? 1 : 0;
        r.returned = play([&] {
            r.plan = lp::opplan(p);
            r.phase1 = p.pivots;
            if (!r.plan) return void(r.end = End::infeasible);
            double cost[lp::COLS];
            std::copy(std::begin(p.c), std::end(p.c), cost);
            r.end =
                how == Method::dual ? lp::simplex(p, cost, p.pr) : lp::smplx(p, cost, p.pr, p.n1);
        });
        return r;
    }
};

End end_of(Verdict v) {
    return v == Verdict::optimal      ? End::optimal
           : v == Verdict::infeasible ? End::infeasible
                                      : End::unbounded;
}

// The end the reference gives, proven: at an optimum the basis' plan, estimates and
// criterion, and the program's own exact plan, estimates and consumptions the same; at an
// unbounded criterion a ray; with no plan a contradicting combination of the rows. Empty,
// or what is wrong.
std::string proof(const Problem& p, End end, Verdict want, double objective) {
    const judge::Data d = judge::data(p.ent);
    const judge::Basis bs = judge::basis(p);
    if (end != end_of(want))
        return std::string("ended ") + lp::end_name(end) + ", the reference " + gen::name(want);
    if (end == End::unbounded) return judge::unbounded(d, bs);
    if (end == End::infeasible) return judge::infeasible(d, bs);
    const judge::Optimum o = judge::optimum(d, bs);
    if (!o.fault.empty()) return o.fault;
    const Q* crit = lp::exact_cell(p, p.m + 1, p.n + 1);
    if (!crit) return "no exact tableau";
    if (*crit != o.objective)
        return "criterion " + lp::text(*crit) + ", the basis' " + lp::text(o.objective);
    if (!close(o.objective.get_d(), objective)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "criterion %.12g, the reference %.12g", o.objective.get_d(),
                      objective);
        return buf;
    }
    for (int j = 1; j <= p.n1; ++j)
        if (*lp::exact_x(p, j) != o.x[size_t(j)])
            return "x" + std::to_string(j) + " = " + lp::x_text(p, j) + ", the basis' " +
                   lp::text(o.x[size_t(j)]);
    for (int k = 1; k <= p.m; ++k) {
        if (lp::dual_estimate_q(p, k) != o.y[size_t(k)])
            return "dual estimate " + std::to_string(k) + " " +
                   lp::text(lp::dual_estimate_q(p, k)) + ", the basis' " + lp::text(o.y[size_t(k)]);
        Q used = 0;
        for (int j = 1; j <= d.n; ++j) used += d.a[size_t(k)][size_t(j)] * o.x[size_t(j)];
        if (lp::consumption_q(p, k) != used)
            return "consumption " + std::to_string(k) + " " + lp::text(lp::consumption_q(p, k)) +
                   ", the plan's " + lp::text(used);
    }
    return "";
}

// What the analysis said, in doubles (the open sides +-OPEN) and, in fractions, as "p/q".
struct Said {
    std::vector<double> dual, used, rhs_lo, rhs_hi, c_lo, c_hi;
    std::vector<std::string> q_rhs_lo, q_rhs_hi, q_c_lo, q_c_hi;
    bool degenerate = false;
};

Said analyse(const Problem& p) {
    lp::intust(p);
    lp::intst_c(p, p.c);
    Said s;
    s.degenerate = lp::primal_degenerate(p) || lp::dual_degenerate(p);
    for (int k = 1; k <= p.m; ++k) {
        s.dual.push_back(lp::dual_estimate(p, k));
        s.used.push_back(lp::consumption(p, k));
        s.rhs_lo.push_back(lp::an.intrhs[k][0]), s.rhs_hi.push_back(lp::an.intrhs[k][1]);
        s.q_rhs_lo.push_back(lp::text(lp::anq.intrhs[k][0]));
        s.q_rhs_hi.push_back(lp::text(lp::anq.intrhs[k][1]));
    }
    for (int j = 1; j <= lp::priced_columns(p); ++j) {
        s.c_lo.push_back(lp::an.intc[j][0]), s.c_hi.push_back(lp::an.intc[j][1]);
        s.q_c_lo.push_back(lp::text(lp::anq.intc[j][0]));
        s.q_c_hi.push_back(lp::text(lp::anq.intc[j][1]));
    }
    return s;
}

// The fractions' analysis against the doubles': the same open sides, every value within
// 1e-9, and the doubles beside the fractions their values.
void expect_same_analysis(const Said& q, const Said& d, const Problem& exact) {
    EXPECT_FALSE(q.degenerate);
    auto same = [](const char* what, size_t k, double got, double want) {
        const bool open = std::fabs(want) == lp::OPEN;
        EXPECT_TRUE(open ? got == want : close(got, want))
            << what << " " << k + 1 << ": fractions " << got << ", doubles " << want;
    };
    auto mirror = [](const char* what, size_t k, double shown, const std::string& text) {
        if (std::fabs(shown) == lp::OPEN) return;
        EXPECT_EQ(shown, lp::nearest(Q(text))) << what << " " << k + 1 << " " << text;
    };
    for (size_t k = 0; k < d.dual.size(); ++k) {
        same("dual estimate", k, q.dual[k], d.dual[k]);
        same("consumption", k, q.used[k], d.used[k]);
        same("stock from", k, q.rhs_lo[k], d.rhs_lo[k]);
        same("stock to", k, q.rhs_hi[k], d.rhs_hi[k]);
        mirror("stock from", k, q.rhs_lo[k], q.q_rhs_lo[k]);
        mirror("stock to", k, q.rhs_hi[k], q.q_rhs_hi[k]);
        EXPECT_EQ(q.dual[k], lp::nearest(lp::dual_estimate_q(exact, int(k) + 1)));
    }
    ASSERT_EQ(q.c_lo.size(), d.c_lo.size());
    for (size_t j = 0; j < d.c_lo.size(); ++j) {
        same("price from", j, q.c_lo[j], d.c_lo[j]);
        same("price to", j, q.c_hi[j], d.c_hi[j]);
        mirror("price from", j, q.c_lo[j], q.q_c_lo[j]);
        mirror("price to", j, q.c_hi[j], q.q_c_hi[j]);
    }
}

// Where the program's pivots differ from the bare rule's in exact arithmetic, and why.
struct Differs {
    const char* name;
    int phase1, total;
    const char* why;
};
const Differs differs[] = {
    {"eq_zero_rhs_negative_s", 1, 1,
     "the level-0 artificial of row 1 is driven out after the first phase, a pivot of its "
     "own; the bare rule lets it grow in its one second-phase pivot and ends at 10, breaking "
     "the equation"},
    {"rand_degen_15x15", 26, 34,
     "the same drive-out, of row 6's artificial: one pivot, and the second phase from the "
     "basis it leaves takes 8 pivots where the bare rule's, from the artificial's, takes 5"},
    {"beale_cycling", 0, 12,
     "the bare rule's basis repeats after 6 pivots; the smallest-subscript rule, taken from "
     "there on, reaches the optimum in 6 more"},
    {"netlib_kb2", 106, 154,
     "ties for the leaving row at its degenerate vertices: the tie guard passes over a tied "
     "row whose element is below a thousandth of another's, where the bare rule keeps the "
     "lowest (without the guard 235 + 67, the bare rule's own count)"},
};

struct ExactCorpus : Exact, ::testing::WithParamInterface<corpus::Ref> {
    std::unique_ptr<Problem> p = std::make_unique<Problem>();
    ref::Leg glpk;
    void read() {
        const corpus::Ref& r = GetParam();
        if (sanitized && large(r)) GTEST_SKIP() << "in fractions in the plain build only";
        std::string why;
        ASSERT_EQ(lp::load(*p, corpus::dir() + r.file, &why), lp::Load::ok) << why;
        glpk = ref::exact(as_lp(p->ent));
        if (r.name == "beale_cycling") {
            // GLPK's rational simplex cycles on it as the bare rule does, to its pivot limit:
            // the answer on record, Beale's own, is the reference.
            EXPECT_FALSE(glpk.ran);
            glpk.ran = true, glpk.verdict = Verdict::optimal, glpk.objective = r.objective;
        }
        ASSERT_TRUE(glpk.ran);
        // GLPK's rational simplex is read the doubles, not their decimals: on these problems
        // both say the same.
        ASSERT_EQ(gen::name(glpk.verdict), r.status);
    }
    // On a non-degenerate optimum, the analysis in fractions against the doubles'.
    void analysis(Method how) {
        const corpus::Ref& r = GetParam();
        if (r.status != "optimal" || r.primal_degenerate || r.dual_degenerate) return;
        const Said q = analyse(*p);
        lp::fractions = false;
        auto d = std::make_unique<Problem>();
        ASSERT_EQ(lp::load(*d, corpus::dir() + r.file), lp::Load::ok);
        ASSERT_EQ(run(*d, how).end, End::optimal);
        const Said dbl = analyse(*d);
        lp::fractions = true;
        EXPECT_FALSE(dbl.degenerate);
        expect_same_analysis(q, dbl, *p);
    }
};

std::string param_name(const ::testing::TestParamInfo<corpus::Ref>& i) { return i.param.name; }

} // namespace

TEST_P(ExactCorpus, PrimalAsGlpkProvenInItsPivots) {
    const corpus::Ref& r = GetParam();
    read();
    if (IsSkipped() || HasFatalFailure()) return;
    const Ran out = run(*p, Method::primal);
    ASSERT_TRUE(out.returned);
    EXPECT_EQ(proof(*p, out.end, glpk.verdict, glpk.objective), "");
    if (r.exact_pivots >= 0) {
        int want1 = r.exact_phase1, want = r.exact_pivots;
        for (const Differs& d : differs)
            if (r.name == d.name) want1 = d.phase1, want = d.total;
        EXPECT_EQ(out.phase1, want1) << "first phase";
        EXPECT_EQ(p->pivots, want) << "in all (bare rule " << r.exact_phase1 << " + "
                                   << r.exact_pivots - r.exact_phase1 << ")";
    }
    analysis(Method::primal);
}

struct ExactDualCorpus : ExactCorpus {};

TEST_P(ExactDualCorpus, DualAsGlpkProven) {
    read();
    if (IsSkipped() || HasFatalFailure()) return;
    const Ran out = run(*p, Method::dual);
    ASSERT_TRUE(out.returned);
    ASSERT_TRUE(out.plan);
    EXPECT_EQ(proof(*p, out.end, glpk.verdict, glpk.objective), "");
    analysis(Method::dual);
}

INSTANTIATE_TEST_SUITE_P(Reference, ExactCorpus, ::testing::ValuesIn(corpus::all()), param_name);

namespace {
std::vector<corpus::Ref> dual_friendly() {
    std::vector<corpus::Ref> v;
    for (auto& r : corpus::all())
        if (r.dual_friendly) v.push_back(r);
    return v;
}
} // namespace
INSTANTIATE_TEST_SUITE_P(Reference, ExactDualCorpus, ::testing::ValuesIn(dual_friendly()),
                         param_name);

// Decimal data through a first phase: the cells the pivots did not touch still hold the
// doubles the data were read as, which are the correctly rounded decimals, not the doubles
// the exact pivots write (towards 0). Taken for cells changed behind the fractions' back,
// they had the second phase start from a tableau laid anew from the pivots' doubles, whose
// decimals are no longer the fractions: 83/30 came out as a fraction of 17-digit terms.
TEST_F(Exact, DecimalDataStayExactThroughTheFirstPhase) {
    auto p = std::make_unique<Problem>();
    ASSERT_TRUE(lp::read_problem(*p, "max 3 2\n 0.3 0.7 0\n"
                                     " 0 0.2 >= 0.3\n"
                                     " 1.1 0 <= 3.3\n"
                                     " 0.1 0.9 <= 2.7\n"));
    const Ran out = run(*p, Method::primal);
    ASSERT_EQ(out.end, End::optimal);
    EXPECT_GT(out.phase1, 0);
    EXPECT_EQ(lp::cell_text(*p, p->m + 1, p->n + 1), "83/30");
    EXPECT_EQ(lp::x_text(*p, 1), "3");
    EXPECT_EQ(lp::x_text(*p, 2), "8/3");
    EXPECT_EQ(proof(*p, out.end, Verdict::optimal, 83.0 / 30), "");
}

// A value's exact form is the decimal its shortest text shows, whatever its binary double.
TEST(ExactDecimal, IsTheTextTheUserSees) {
    const struct {
        const char *text, *exact;
    } cases[] = {
        {"0.1", "1/10"},
        {"1e-3", "1/1000"},
        {"-2.5e+06", "-2500000"},
        {"0.00015", "3/20000"},
        {"123456.789", "123456789/1000"},
        {"-0.3", "-3/10"},
        {"0", "0"},
        {"2.5e-07", "1/4000000"},
        {"1e31", "10000000000000000000000000000000"},
        {"3.14159265358979", "314159265358979/100000000000000"},
        {"0.30000000000000004", "7500000000000001/25000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lp::text(lp::decimal(std::strtod(c.text, nullptr))), c.exact) << c.text;
}

namespace {

// The robustness cases with their exact answers: the primal method on each, the dual one
// where its start is pseudo-optimal.
struct RobustCase {
    const char* file;
    Method how;
    Verdict verdict;
    double objective;
};
const RobustCase robust_cases[] = {
    {"unbounded_residue_pivot.lp", Method::primal, Verdict::unbounded, 0},
    {"dependent_rows.lp", Method::primal, Verdict::optimal, 54.8333333333333},
    {"redundant_equation.lp", Method::primal, Verdict::optimal, 3.5555555555556},
    {"phase1_residue_feasible.lp", Method::primal, Verdict::optimal, 6},
    {"phase1_hidden_infeasible.lp", Method::primal, Verdict::infeasible, 0},
    {"integer_precision.lp", Method::primal, Verdict::optimal, -5326},
    {"scaled_precision.lp", Method::primal, Verdict::optimal, 1476447.0865555},
    {"phase1_hidden_infeasible.lp", Method::dual, Verdict::infeasible, 0},
    {"dual_cycling.lp", Method::primal, Verdict::optimal, 0},
    {"dual_cycling.lp", Method::dual, Verdict::optimal, 0},
    {"tiny_row.lp", Method::primal, Verdict::optimal, 1000},
    {"tiny_row_ge.lp", Method::primal, Verdict::optimal, 1000},
    {"tiny_row_ge.lp", Method::dual, Verdict::optimal, 1000},
    {"near_parallel_equations.lp", Method::primal, Verdict::infeasible, 0},
    {"near_parallel_unbounded.lp", Method::primal, Verdict::unbounded, 0},
    // The answer of the doubles' own binary values; the 17-digit data are their shortest
    // decimals here, which near twin rows move to 19.05534560942927, 8.6e-10 below.
    {"near_twins_drift.lp", Method::primal, Verdict::optimal, 19.055345625895},
    {"scaled_false_unbounded.lp", Method::primal, Verdict::optimal, -525.55922767569},
    {"scaled_false_optimal.lp", Method::primal, Verdict::optimal, 53204.904682566},
    {"large_ratio.lp", Method::primal, Verdict::optimal, 1e31},
    {"large_ratio_dual.lp", Method::primal, Verdict::optimal, 1e31},
    {"large_ratio_dual.lp", Method::dual, Verdict::optimal, 1e31},
};

void PrintTo(const RobustCase& c, std::ostream* os) {
    *os << c.file << (c.how == Method::dual ? " (dual)" : "");
}

struct ExactRobust : Exact, ::testing::WithParamInterface<RobustCase> {};

std::string robust_name(const ::testing::TestParamInfo<RobustCase>& i) {
    const std::string f = i.param.file;
    return f.substr(0, f.find('.')) + (i.param.how == Method::dual ? "_dual" : "");
}

} // namespace

TEST_P(ExactRobust, ExactAnswerProven) {
    const RobustCase& c = GetParam();
    auto p = std::make_unique<Problem>();
    std::string why;
    ASSERT_EQ(lp::load(*p, std::string(LPD_TEST_DATA) + "/robust/" + c.file, &why), lp::Load::ok)
        << why;
    const Ran out = run(*p, c.how);
    ASSERT_TRUE(out.returned);
    EXPECT_EQ(proof(*p, out.end, c.verdict, c.objective), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactRobust, ::testing::ValuesIn(robust_cases), robust_name);

namespace {

// Small problems solved by hand from their optimal bases: "-" for an open side.
struct Hand {
    const char* file;
    const char* criterion;
    std::vector<const char*> x;
    std::vector<std::array<const char*, 4>> resources; // dual estimate, consumption, stock from, to
    std::vector<std::array<const char*, 2>> prices;    // main columns' price from, to
};
const Hand hand[] = {
    {"product_mix.lp",
     "36",
     {"2", "6"},
     {{"0", "2", "2", "-"}, {"3/2", "12", "6", "18"}, {"1", "18", "12", "24"}},
     {{"0", "15/2"}, {"2", "-"}}},
    {"rand_le_3x3.lp",
     "18",
     {"9/2", "0", "0"},
     {{"1", "18", "0", "36"}, {"0", "18", "18", "-"}, {"0", "9", "9", "-"}},
     {{"32/9", "-"}, {"-", "9"}, {"-", "8"}}},
};

} // namespace

TEST_F(Exact, AnalysisInFractionsIsTheHandComputation) {
    for (const Hand& h : hand) {
        SCOPED_TRACE(h.file);
        auto p = std::make_unique<Problem>();
        ASSERT_EQ(lp::load(*p, corpus::dir() + h.file), lp::Load::ok);
        ASSERT_EQ(run(*p, Method::primal).end, End::optimal);
        const Said said = analyse(*p);
        EXPECT_EQ(lp::cell_text(*p, p->m + 1, p->n + 1), h.criterion);
        ASSERT_EQ(int(h.x.size()), p->ent.n);
        for (int j = 1; j <= p->ent.n; ++j) EXPECT_EQ(lp::x_text(*p, j), h.x[size_t(j - 1)]) << j;
        auto side = [](double shown, const std::string& text) {
            return std::fabs(shown) == lp::OPEN ? std::string("-") : text;
        };
        ASSERT_EQ(h.resources.size(), size_t(p->m));
        for (int k = 1; k <= p->m; ++k) {
            const auto& want = h.resources[size_t(k - 1)];
            const size_t i = size_t(k - 1);
            EXPECT_EQ(lp::text(lp::dual_estimate_q(*p, k)), want[0]) << k;
            EXPECT_EQ(lp::text(lp::consumption_q(*p, k)), want[1]) << k;
            EXPECT_EQ(side(said.rhs_lo[i], said.q_rhs_lo[i]), want[2]) << k;
            EXPECT_EQ(side(said.rhs_hi[i], said.q_rhs_hi[i]), want[3]) << k;
        }
        for (int j = 1; j <= p->ent.n; ++j) {
            const auto& want = h.prices[size_t(j - 1)];
            const size_t i = size_t(j - 1);
            EXPECT_EQ(side(said.c_lo[i], said.q_c_lo[i]), want[0]) << j;
            EXPECT_EQ(side(said.c_hi[i], said.q_c_hi[i]), want[1]) << j;
        }
    }
}

namespace {

// The same problem with every row and the criterion times 100: integers, which GLPK's reader
// of doubles takes exactly, where 0.37 as a double is not 37/100.
bool hundredfold(gen::Lp& g) {
    bool whole = true;
    auto times = [&](double& v) {
        const double h = std::round(v * 100);
        whole = whole && std::fabs(h - v * 100) < 1e-6;
        v = h;
    };
    for (double& v : g.c) times(v);
    for (auto& row : g.a)
        for (double& v : row) times(v);
    for (double& v : g.b) times(v);
    return whole;
}

} // namespace

// Classroom-sized random problems of small integers and of two decimals in fractions: the
// verdict of GLPK's rational simplex, its criterion, and the end proven.
TEST_F(Exact, ClassroomProblemsAsGlpksRationalSimplex) {
    const int seeds = 300;
    int verdicts[3] = {}, duals = 0;
    double worst = 0;
    std::vector<std::string> wrong;
    for (int seed = 0; seed < seeds; ++seed) {
        const gen::Lp g = gen::classroom(uint64_t(seed));
        gen::Lp whole = g;
        ASSERT_TRUE(hundredfold(whole)) << seed;
        const ref::Leg glpk = ref::exact(whole);
        if (!glpk.ran) {
            wrong.push_back(std::to_string(seed) + ": GLPK did not end");
            continue;
        }
        ++verdicts[int(glpk.verdict)];
        const double objective = glpk.objective / 100;
        for (Method how : {Method::primal, Method::dual}) {
            if (how == Method::dual && !g.dual_friendly) continue;
            duals += how == Method::dual;
            auto p = std::make_unique<Problem>();
            ASSERT_TRUE(lp::read_problem(*p, g.text())) << seed;
            const Ran out = run(*p, how);
            const char* method = how == Method::dual ? " dual: " : " primal: ";
            if (!out.returned) {
                wrong.push_back(std::to_string(seed) + method + "waited for a key");
                continue;
            }
            if (std::string f = proof(*p, out.end, glpk.verdict, objective); !f.empty())
                wrong.push_back(std::to_string(seed) + method + f);
            else if (out.end == End::optimal)
                worst = std::max(
                    worst, std::fabs(lp::exact_cell(*p, p->m + 1, p->n + 1)->get_d() - objective) /
                               std::max(1.0, std::fabs(objective)));
        }
    }
    std::printf("classroom problems in fractions: %d (GLPK: %d optimal, %d infeasible, %d "
                "unbounded), %d by the dual method too; largest criterion difference %.3g\n",
                seeds, verdicts[0], verdicts[1], verdicts[2], duals, worst);
    for (int v : verdicts) EXPECT_GT(v, seeds / 20);
    EXPECT_GT(duals, seeds / 4);
    std::string shown;
    for (size_t i = 0; i < wrong.size() && i < 8; ++i) shown += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong:" << shown;
}
