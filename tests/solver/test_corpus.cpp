// Every reference problem through the first basic plan and the automatic primal simplex, and
// the dual method on every problem whose slack basis is pseudo-optimal.
#include "../common/fixture.h"
#include "corpus.h"
#include "model/files.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>

using namespace lp;
using ui::K_ENTER;
using ui::K_ESC;

namespace {

// Within 1e-6 relative, or 1e-9 absolute near 0: the reference answers have 12 digits.
bool near(double got, double want, double rel = 1e-6, double abs_near_zero = 1e-9) {
    double tol = std::max(abs_near_zero, rel * std::fabs(want));
    return std::fabs(got - want) <= tol;
}

std::string message() { return pc::text_at(2, 23, 78); }
bool says(const char* text) { return message().find(text) != std::string::npos; }

struct Corpus : UiTest, ::testing::WithParamInterface<corpus::Ref> {
    std::unique_ptr<Problem> p = std::make_unique<Problem>();
    void read() {
        std::string why;
        ASSERT_EQ(load(*p, corpus::dir() + GetParam().file, &why), Load::ok) << why;
        ASSERT_EQ(p->m, GetParam().m);
        ASSERT_EQ(p->n, GetParam().n);
    }
    double cost[COLS]{};
    void copy_cost() {
        for (int j = 0; j < COLS; ++j) cost[j] = p->c[j];
    }
};

std::string param_name(const ::testing::TestParamInfo<corpus::Ref>& i) { return i.param.name; }

} // namespace

TEST_P(Corpus, PlanAndPrimalSimplex) {
    const corpus::Ref& r = GetParam();
    read();
    const int n_main = p->n;
    // Every problem ends by itself well before the Esc waiting behind the polls, those that
    // cycle under the largest-estimate rule too.
    const int polls = 20000;
    s.polls(polls).key(K_ESC).idle(1).key(K_ENTER).idle(1).key(K_ENTER);
    bool plan = false;
    End end = End::refused;
    p->dv = 0;
    ASSERT_TRUE(play([&] {
        plan = opplan(*p);
        if (plan) {
            copy_cost();
            end = smplx(*p, cost, p->pr, p->n1);
        }
    }));
    if (r.status == "infeasible") {
        EXPECT_FALSE(plan);
        EXPECT_TRUE(says("Опорный план построить невозможно")) << message();
        return;
    }
    ASSERT_TRUE(plan) << message();
    if (r.status == "unbounded") {
        EXPECT_EQ(end, End::unbounded);
        EXPECT_TRUE(says("Критерий не ограничен")) << message();
        return;
    }
    ASSERT_EQ(end, End::optimal) << message();
    EXPECT_TRUE(says("Решение оптимальное")) << message();
    // A run that cycles goes on by the smallest-subscript rule and says so.
    if (r.single_rule == "cycling" && r.category != "netlib") {
        EXPECT_TRUE(says("(цикл ")) << message();
    }
    EXPECT_TRUE(near(p->a[p->m + 1][p->n + 1], r.objective))
        << "criterion " << p->a[p->m + 1][p->n + 1] << " reference " << r.objective;
    if (r.x_unique) {
        for (int j = 1; j <= n_main; ++j)
            EXPECT_TRUE(near(p->xopt[j], r.x[size_t(j - 1)], 1e-6, 1e-7))
                << "x" << j << " = " << p->xopt[j] << " reference " << r.x[size_t(j - 1)];
    }
    // The plan satisfies every constraint as read.
    Problem orig;
    ASSERT_EQ(load(orig, corpus::dir() + r.file), Load::ok);
    for (int i = 1; i <= orig.m; ++i) {
        double lhs = 0, scale = std::fabs(orig.b[i]);
        for (int j = 1; j <= n_main; ++j) {
            lhs += double(orig.a[i][j]) * p->xopt[j];
            scale = std::max(scale, std::fabs(double(orig.a[i][j]) * p->xopt[j]));
        }
        double tol = 1e-9 * std::max(1.0, scale), rhs = orig.b[i];
        const char* s = orig.s[i];
        if (std::strchr(s, '<'))
            EXPECT_LE(lhs, rhs + tol) << "row " << i;
        else if (std::strchr(s, '>'))
            EXPECT_GE(lhs, rhs - tol) << "row " << i;
        else
            EXPECT_NEAR(lhs, rhs, tol) << "row " << i;
    }
}

struct DualCorpus : Corpus {};

TEST_P(DualCorpus, DualSimplex) {
    const corpus::Ref& r = GetParam();
    read();
    const int n_main = p->n;
    s.polls(20000).key(K_ESC).idle(1).key(K_ENTER);
    p->dv = 1;
    bool plan = false;
    End end = End::refused;
    ASSERT_TRUE(play([&] {
        plan = opplan(*p);
        copy_cost();
        end = simplex(*p, cost, p->pr);
    }));
    ASSERT_TRUE(plan);
    if (r.status == "infeasible") {
        EXPECT_EQ(end, End::infeasible);
        EXPECT_TRUE(says("Нет допустимых решений")) << message();
        return;
    }
    ASSERT_EQ(r.status, "optimal");
    ASSERT_EQ(end, End::optimal) << message();
    EXPECT_TRUE(says("Решение оптимальное"));
    EXPECT_TRUE(near(p->a[p->m + 1][p->n + 1], r.objective))
        << p->a[p->m + 1][p->n + 1] << " vs " << r.objective;
    if (r.x_unique) {
        for (int j = 1; j <= n_main; ++j) EXPECT_TRUE(near(p->xopt[j], r.x[size_t(j - 1)])) << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Reference, Corpus, ::testing::ValuesIn(corpus::all()), param_name);

// The dual method on every problem whose slack basis is pseudo-optimal, without equations.
std::vector<corpus::Ref> dual_friendly() {
    std::vector<corpus::Ref> v;
    for (auto& r : corpus::all())
        if (r.dual_friendly) v.push_back(r);
    return v;
}
INSTANTIATE_TEST_SUITE_P(Reference, DualCorpus, ::testing::ValuesIn(dual_friendly()), param_name);

namespace {

// Where the program's pivots differ from the bare rule's in double arithmetic, and why.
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
    {"rand_degen_15x15", 26, 33,
     "the same drive-out, two pivots, saves the pivot that grows an artificial; the bare rule "
     "ends at -1.3759 with an equation broken, the optimum is -26"},
    {"netlib_kb2", 106, 154,
     "coefficients from 1e-3 to 1e3: relative tolerances keep small genuine entries that an "
     "absolute 1e-6 cut wipes out, and the tie guard passes over tiny tied pivots (without "
     "it 165 + 78); the bare rule takes 189 + 88, exact arithmetic 302"},
};

} // namespace

// The pivots a student counts by hand with the largest-estimate rule, first phase and all.
TEST_F(UiTest, PivotCountsAreTheHandComputations) {
    int judged = 0;
    for (const corpus::Ref& r : corpus::all()) {
        if (r.status != "optimal" || r.double_rule != "optimal" || r.double_pivots < 0) continue;
        auto p = std::make_unique<Problem>();
        ASSERT_EQ(load(*p, corpus::dir() + r.file), Load::ok);
        s.clear();
        s.polls(1 << 20).key(K_ENTER);
        long phase1 = -1;
        End end = End::refused;
        ASSERT_TRUE(play([&] {
            p->dv = 0;
            if (!opplan(*p)) return;
            phase1 = p->pivots;
            double cost[COLS];
            std::copy(std::begin(p->c), std::end(p->c), cost);
            end = smplx(*p, cost, p->pr, p->n1);
        })) << r.name;
        ASSERT_EQ(end, End::optimal) << r.name;
        int want1 = r.double_phase1, want = r.double_pivots;
        for (const Differs& d : differs)
            if (r.name == d.name) want1 = d.phase1, want = d.total;
        EXPECT_EQ(phase1, want1) << r.name << " first phase";
        EXPECT_EQ(p->pivots, want) << r.name << " in all (bare rule " << r.double_phase1 << " + "
                                   << r.double_pivots - r.double_phase1 << ")";
        ++judged;
    }
    EXPECT_GT(judged, 50);
}

// The automatic methods carry the objective row through their pivots instead of making it
// anew: before every pivot of the second phase and of the dual method, over the whole corpus,
// the carried row is the row made from the costs to within rounding of the row's own size.
TEST(CarriedObjective, StaysTheRowMadeFromTheCosts) {
    struct Watch : Host {
        std::unique_ptr<Problem> fresh = std::make_unique<Problem>();
        int carried = 0;
        double worst = 0;
        void pivot(const Problem& p, const Pivot& pv) override {
            if (p.w_oppl != 1) return; // the first phase makes its row anew
            *fresh = p;
            zfunk(*fresh, pv.cost);
            const double* z = p.a[p.m + 1];
            const double* want = fresh->a[p.m + 1];
            double size = 1;
            for (int j = 1; j <= p.n + 1; ++j) size = std::max(size, std::fabs(want[j]));
            for (int j = 1; j <= p.n + 1; ++j)
                worst = std::max(worst, std::fabs(z[j] - want[j]) / size);
            ++carried;
        }
    } watch;
    set_host(&watch);
    auto p = std::make_unique<Problem>();
    for (const corpus::Ref& r : corpus::all()) {
        for (int dv : {0, 1}) {
            if (dv == 1 && !r.dual_friendly) continue;
            ASSERT_EQ(load(*p, corpus::dir() + r.file), Load::ok) << r.name;
            p->dv = int16_t(dv);
            Outcome out;
            Recording rec(out, 100000); // a row carried wrong need not end
            if (!opplan(*p)) continue;
            double cost[COLS];
            std::copy(std::begin(p->c), std::end(p->c), cost);
            if (dv == 0)
                smplx(*p, cost, p->pr, p->n1);
            else
                simplex(*p, cost, p->pr);
        }
    }
    set_host(nullptr);
    std::printf("carried objective rows: %d pivots, largest difference %.3g of the row\n",
                watch.carried, watch.worst);
    EXPECT_GT(watch.carried, 100);
    EXPECT_LE(watch.worst, 1e-12);
}
