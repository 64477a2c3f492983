// Other tools' files judged by GLPK: what the writers make, GLPK reads as the problem it
// finds on the data itself; what GLPK's own MPS reader makes of a file, ours makes too; and
// the program's solution of a converted problem, mapped back, is GLPK's on the original.
#include "../common/files.h"
#include "glpk_ref.h"
#include "model/files.h"
#include "model/formats.h"
#include "solver/host.h"
#include "solver/methods.h"

#include <glpk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace lp;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

std::string corpus() { return std::string(LPD_TEST_DATA) + "/corpus/"; }

struct Free {
    void operator()(glp_prob* g) const { glp_delete_prob(g); }
};
using Prob = std::unique_ptr<glp_prob, Free>;

int glp_type(double lo, double hi) {
    if (lo == -inf) return hi == inf ? GLP_FR : GLP_UP;
    if (hi == inf) return GLP_LO;
    return lo == hi ? GLP_FX : GLP_DB;
}

// The General exactly as it stands, without any file between.
Prob load(const General& g) {
    Prob P(glp_create_prob());
    glp_prob* q = P.get();
    glp_set_obj_dir(q, g.max ? GLP_MAX : GLP_MIN);
    glp_set_obj_coef(q, 0, g.c0);
    if (!g.rows.empty()) glp_add_rows(q, int(g.rows.size()));
    for (size_t i = 0; i < g.rows.size(); ++i)
        glp_set_row_bnds(q, int(i) + 1, glp_type(g.row_lo[i], g.row_hi[i]), g.row_lo[i],
                         g.row_hi[i]);
    if (!g.cols.empty()) glp_add_cols(q, int(g.cols.size()));
    for (size_t j = 0; j < g.cols.size(); ++j) {
        glp_set_col_bnds(q, int(j) + 1, glp_type(g.col_lo[j], g.col_hi[j]), g.col_lo[j],
                         g.col_hi[j]);
        glp_set_obj_coef(q, int(j) + 1, g.c[j]);
    }
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (size_t i = 0; i < g.a.size(); ++i)
        for (auto [j, v] : g.a[i]) ia.push_back(int(i) + 1), ja.push_back(j + 1), ar.push_back(v);
    glp_load_matrix(q, int(ar.size()) - 1, ia.data(), ja.data(), ar.data());
    return P;
}

struct Result {
    int status = 0; // GLP_OPT, GLP_NOFEAS, GLP_UNBND, ...; -1 when the simplex failed
    double obj = 0;
    std::vector<double> x;
};

Result solve(glp_prob* q) {
    glp_smcp prm;
    glp_init_smcp(&prm);
    prm.msg_lev = GLP_MSG_OFF;
    prm.it_lim = 20000;
    Result r;
    if (glp_simplex(q, &prm) != 0) return r.status = -1, r;
    r.status = glp_get_status(q);
    r.obj = glp_get_obj_val(q);
    for (int j = 1; j <= glp_get_num_cols(q); ++j) r.x.push_back(glp_get_col_prim(q, j));
    return r;
}

// GLPK on a file in our format f; nullptr when it does not read it.
Prob glpk_read(const testfs::TempDir& dir, std::string text, Format f, bool max) {
    const std::string path = dir / "p.txt";
    Prob P(glp_create_prob());
    int rc = 1;
    if (f == Format::cplex) {
        std::ofstream(path, std::ios::binary) << text;
        rc = glp_read_lp(P.get(), nullptr, path.c_str());
    } else {
        // GLPK 5.0 has no OBJSENSE: a maximum is written as the minimum of -F, and says so.
        EXPECT_EQ(text.find("OBJSENSE"), std::string::npos);
        EXPECT_EQ(text.find("MAX written as MIN of -F") != std::string::npos, max);
        std::ofstream(path, std::ios::binary) << text;
        rc = glp_read_mps(P.get(), f == Format::mps ? GLP_MPS_DECK : GLP_MPS_FILE, nullptr,
                          path.c_str());
    }
    if (rc != 0) return nullptr;
    return P;
}

struct FormatsGlpk : ::testing::Test {
    testfs::TempDir dir;
    void SetUp() override {
        glp_term_out(GLP_OFF);
        set_host(nullptr); // the methods run quietly, with no screen
    }

    // g through every writer and GLPK: its verdict and optimum as on g itself, and, when
    // the optimum is unique, its x.
    void every_writer(const General& g, bool unique_x, const std::string& what) {
        Prob P = load(g);
        const Result ref = solve(P.get());
        ASSERT_NE(ref.status, -1) << what;
        for (Format f : {Format::mps, Format::freemps, Format::cplex}) {
            SCOPED_TRACE(what + " as " + std::to_string(int(f)));
            std::string text, why;
            ASSERT_TRUE(write_as(g, f, text, why));
            Prob Q = glpk_read(dir, text, f, g.max);
            ASSERT_TRUE(Q) << text;
            // A column more for a constant.
            EXPECT_EQ(size_t(glp_get_num_cols(Q.get())), g.cols.size() + (g.c0 != 0));
            const Result got = solve(Q.get());
            ASSERT_EQ(got.status, ref.status);
            if (ref.status != GLP_OPT) continue;
            // The same x, and -F for a maximum in MPS.
            const double sign = g.max && f != Format::cplex ? -1 : 1;
            EXPECT_TRUE(ref::same_objective(sign * got.obj, ref.obj)) << got.obj << " " << ref.obj;
            if (!unique_x) continue;
            for (size_t j = 0; j < g.cols.size(); ++j)
                EXPECT_NEAR(got.x[j], ref.x[j], 1e-9 * std::max(1.0, std::fabs(ref.x[j])))
                    << g.cols[j];
        }
    }
};

// max 2a + b + f + u + k + 3 with a >= 2 (shifted), b <= -1 (mirrored), f free (split),
// 1 <= u <= 4 (shifted, and a row for its upper bound), k = 2 (fixed), a free row, a row
// with two sides and an equation. Its optimum is a = 5, b = -1, f = -3, u = 4, k = 2: 15.
General bounded(bool max) {
    General g;
    g.name = "bounded";
    g.max = max;
    g.cols = {"a", "b", "f", "u", "k"};
    g.c = {2, 1, 1, 1, 1};
    g.c0 = 3;
    g.col_lo = {2, -inf, -inf, 1, 2};
    g.col_hi = {inf, -1, inf, 4, 2};
    g.rows = {"r1", "r2", "free", "r4"};
    g.a = {{{0, 1}, {2, 1}, {4, 1}}, {{0, 1}, {2, -1}}, {{1, 5}}, {{1, 1}, {3, 2}}};
    g.row_lo = {-inf, 0, -inf, 7};
    g.row_hi = {4, 8, inf, 7};
    if (!max)
        for (double& c : g.c) c = -c; // the same optimum, as a minimum of -15 + 6
    return g;
}

} // namespace

TEST_F(FormatsGlpk, EveryReferenceProblemThroughEveryWriter) {
    DIR* d = opendir(corpus().c_str());
    ASSERT_NE(d, nullptr);
    int count = 0;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() < 4 || n.substr(n.size() - 3) != ".lp") continue;
        General g;
        std::string why;
        ASSERT_TRUE(read_own(testfs::slurp(corpus() + n), g, why)) << n << ": " << why;
        every_writer(g, false, n);
        ++count;
    }
    closedir(d);
    EXPECT_GT(count, 60);
}

TEST_F(FormatsGlpk, BoundsRangesAndTheConstantThroughEveryWriter) {
    every_writer(bounded(true), true, "max");
    every_writer(bounded(false), true, "min");
    const Result r = solve(load(bounded(true)).get());
    ASSERT_EQ(r.status, GLP_OPT);
    EXPECT_NEAR(r.obj, 15, 1e-9);
}

TEST_F(FormatsGlpk, GlpksMpsReaderMakesOfAFileWhatOursDoes) {
    // Where GLPK reads MPS as the common readers do: RANGES on every row type, the bound
    // types, both layouts (not an RHS on the objective row, which GLPK takes as +c0, nor a
    // negative UP alone, after which it keeps the lower bound 0). Each range side and each
    // bound decides the optimum:
    // x1 = 6, x2 = 2, x3 = 1, x4 = 7, x5 = -3, x6 = -2, x7 = 3, x8 = 4.
    const std::string text = "NAME RANGED\nROWS\n N obj\n E e1\n E e2\n L l\n G g\n G g5\n"
                             " L l6\nCOLUMNS\n x1 obj -1 e1 1\n x2 obj 1 e2 1\n x3 obj 1 l 1\n"
                             " x4 obj -1 g 1\n x5 obj 1 g5 1\n x6 obj -1 l6 1\n x7 obj 1 l6 0\n"
                             " x8 obj -1 l6 0\nRHS\n RHS e1 4 e2 4\n RHS l 4 g 4\n RHS g5 -3\n"
                             " RHS l6 100\nRANGES\n RNG e1 2 e2 -2\n RNG l -3 g -3\nBOUNDS\n"
                             " FR BND x5\n MI BND x6\n UP BND x6 -2\n FX BND x7 3\n"
                             " LO BND x8 1\n UP BND x8 4\n PL BND x1\nENDATA\n";
    std::vector<std::pair<std::string, Format>> files = {{text, Format::freemps}};
    for (const char* n : {"afiro", "kb2", "sc50a", "sc50b"})
        files.push_back({testfs::slurp(corpus() + "mps/" + n + ".mps"), Format::mps});
    for (const auto& [t, f] : files) {
        General g;
        std::string why;
        ASSERT_TRUE(read_as(t, f, g, why)) << why;
        SCOPED_TRACE(g.name);
        Prob Q = glpk_read(dir, t, f, false);
        ASSERT_TRUE(Q);
        const Result theirs = solve(Q.get()), ours = solve(load(g).get());
        ASSERT_EQ(theirs.status, GLP_OPT);
        ASSERT_EQ(ours.status, GLP_OPT);
        EXPECT_TRUE(ref::same_objective(ours.obj, theirs.obj)) << ours.obj << " " << theirs.obj;
        if (g.name == "RANGED") {
            const double want[] = {6, 2, 1, 7, -3, -2, 3, 4};
            ASSERT_EQ(ours.x.size(), 8u);
            for (size_t j = 0; j < 8; ++j) EXPECT_NEAR(ours.x[j], want[j], 1e-12) << g.cols[j];
            EXPECT_NEAR(ours.obj, -6 + 2 + 1 - 7 - 3 + 2 + 3 - 4, 1e-12);
        }
    }
}

TEST_F(FormatsGlpk, TheProgramsSolutionComesBackAsTheColumnsOwn) {
    // A shifted, a mirrored, a split, a bounded and a fixed column, and the netlib problems
    // (kb2 with its upper bounds) in their full precision: the program's primal simplex on
    // the converted problem, mapped back, is GLPK's optimum on the original.
    struct Case {
        General g;
        bool unique_x;
    };
    std::vector<Case> cases = {{bounded(true), true}, {bounded(false), true}};
    for (const char* n : {"afiro", "kb2", "sc50a", "sc50b"}) {
        General g;
        std::string why;
        ASSERT_TRUE(read_mps(testfs::slurp(corpus() + "mps/" + n + ".mps"), false, g, why));
        cases.push_back({g, false});
    }
    for (const Case& c : cases) {
        const General& g = c.g;
        SCOPED_TRACE(g.name + (g.max ? " max" : " min"));
        const Result ref = solve(load(g).get());
        ASSERT_EQ(ref.status, GLP_OPT);
        auto p = std::make_unique<Problem>();
        Mapping map;
        std::string why;
        ASSERT_TRUE(to_problem(g, *p, map, why)) << why;
        ASSERT_EQ(lp::solve(*p, Method::primal), End::optimal);
        const std::vector<double> x = original_x(map, p->xopt);
        ASSERT_EQ(x.size(), g.cols.size());
        // Within the columns' bounds and the rows' sides, and at GLPK's optimum.
        auto tol = [](double v) { return 1e-7 * std::max(1.0, std::fabs(v)); };
        double f = g.c0;
        for (size_t j = 0; j < x.size(); ++j) {
            f += g.c[j] * x[j];
            EXPECT_GE(x[j], g.col_lo[j] - tol(g.col_lo[j])) << g.cols[j];
            EXPECT_LE(x[j], g.col_hi[j] + tol(g.col_hi[j])) << g.cols[j];
            if (c.unique_x) { EXPECT_NEAR(x[j], ref.x[j], tol(ref.x[j])) << g.cols[j]; }
        }
        for (size_t i = 0; i < g.rows.size(); ++i) {
            double s = 0;
            for (auto [j, v] : g.a[i]) s += v * x[size_t(j)];
            EXPECT_GE(s, g.row_lo[i] - tol(g.row_lo[i])) << g.rows[i];
            EXPECT_LE(s, g.row_hi[i] + tol(g.row_hi[i])) << g.rows[i];
        }
        EXPECT_TRUE(ref::same_objective(f, ref.obj)) << f << " " << ref.obj;
        EXPECT_TRUE(ref::same_objective(p->a[p->m + 1][p->n + 1], ref.obj))
            << p->a[p->m + 1][p->n + 1] << " " << ref.obj;
    }
}
