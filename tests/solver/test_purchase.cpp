// The best purchase within the financing volume: solved on a problem of its own, judged by
// glpsol on the same purchase problem written in its LP format, and refused past the limits.
#include "model/files.h"
#include "solver/analysis.h"
#include "solver/exact.h"
#include "solver/host.h"
#include "solver/methods.h"

#include "../common/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// max 3x1 + 5x2: x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18; the optimum 36 at (2, 6), the dual
// estimates 0, 1.5 and 1.
const char* const product_mix = "max 3 2  3 5 0  1 0 <= 4  0 2 <= 12  3 2 <= 18";

// An offer of resource k: its extra stock and price.
struct Offer {
    int k;
    double stock, price;
};

lp::Problem& loaded(const char* text, const std::vector<Offer>& offers) {
    static lp::Problem p; // large: not on the stack
    p = lp::Problem{};
    EXPECT_TRUE(lp::read_problem(p, text));
    for (const Offer& o : offers) p.d[o.k][0] = o.stock, p.d[o.k][1] = o.price;
    return p;
}

std::string num(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

// A term of a row or of the objective, its sign written as the format wants it.
std::string term(double c, const std::string& name) {
    return (c < 0 ? " - " + num(-c) : " + " + num(c)) + " " + name;
}

// The purchase problem in CPLEX LP form, from the problem as entered and its offers: x, then
// one d per offer, every column in the objective so that glpsol keeps them in this order.
std::string cplex(const lp::Problem& p, const std::vector<Offer>& offers, double volume) {
    const lp::Entered& e = p.ent;
    std::string t = e.pr < 0 ? "Maximize\n obj:" : "Minimize\n obj:";
    for (int j = 1; j <= e.n; ++j) t += term(e.c[j], "x" + std::to_string(j));
    for (const Offer& o : offers) t += " + 0 d" + std::to_string(o.k);
    t += "\nSubject To\n";
    for (int i = 1; i <= e.m; ++i) {
        t += " r" + std::to_string(i) + ":";
        for (int j = 1; j <= e.n; ++j) t += term(e.a[i][j], "x" + std::to_string(j));
        for (const Offer& o : offers)
            if (o.k == i) t += " - d" + std::to_string(o.k);
        t += lp::is_le(e.s[i]) ? " <= " : lp::is_ge(e.s[i]) ? " >= " : " = ";
        t += num(p.b0[i]) + "\n";
    }
    t += " fund:";
    for (const Offer& o : offers) t += term(o.price, "d" + std::to_string(o.k));
    t += " <= " + num(volume) + "\n";
    for (const Offer& o : offers)
        t +=
            " s" + std::to_string(o.k) + ": d" + std::to_string(o.k) + " <= " + num(o.stock) + "\n";
    return t + "End\n";
}

// glpsol's optimum and column values (in the order written), from its raw solution.
bool glpsol(const std::string& lp_text, double& obj, std::vector<double>& cols) {
    testfs::TempDir w;
    { std::ofstream(w / "buy.lp") << lp_text; }
    const std::string cmd =
        "glpsol --lp '" + (w / "buy.lp") + "' -w '" + (w / "sol.txt") + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    std::istringstream in(testfs::slurp(w / "sol.txt"));
    bool optimal = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string tag, what, stat;
        l >> tag;
        if (tag == "s") {
            int m, n;
            std::string prim, dual;
            l >> what >> m >> n >> prim >> dual >> obj;
            optimal = prim == "f" && dual == "f";
        } else if (tag == "j") {
            int j;
            double v;
            l >> j >> stat >> v;
            cols.push_back(v);
        }
    }
    return optimal;
}

bool near(double got, double want) {
    return std::fabs(got - want) <= 1e-7 * std::max(1.0, std::fabs(want));
}

} // namespace

// A class's example: the student buys all 5 of resource 2 (43.5); the best spends the
// volume on resource 3 first, a unit of criterion per unit of money, and the rest on 2.
TEST(Purchase, ProductMixBeatsTheStudentsPurchase) {
    lp::Problem& p = loaded(product_mix, {{2, 5, 2}, {3, 5, 1}});
    p.d[2][2] = 5;
    lp::apply_purchases(p);
    ASSERT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    ASSERT_DOUBLE_EQ(p.a[p.m + 1][p.n + 1], 43.5);
    const double x1 = p.xopt[1], entered_b2 = p.ent.b[2];

    const lp::Purchase best = lp::best_purchase(p, 10);
    ASSERT_EQ(best.is, lp::Purchase::Is::best);
    EXPECT_DOUBLE_EQ(best.criterion, 44.75);
    EXPECT_EQ(best.d[1], 0);
    EXPECT_DOUBLE_EQ(best.d[2], 2.5);
    EXPECT_DOUBLE_EQ(best.d[3], 5);
    EXPECT_EQ(best.m, 6);
    EXPECT_EQ(best.n, 4);
    // On a problem of its own: the user's stays solved as it was, with its purchase.
    EXPECT_EQ(p.sol, lp::Sol::optimal);
    EXPECT_EQ(p.m, 3);
    EXPECT_DOUBLE_EQ(p.a[p.m + 1][p.n + 1], 43.5);
    EXPECT_EQ(p.xopt[1], x1);
    EXPECT_EQ(p.ent.b[2], entered_b2);
    EXPECT_EQ(p.d[2][2], 5);
}

// The methods' screen never sees the purchase's run, and gets its place back afterwards.
TEST(Purchase, SolvedThroughTheQuietHost) {
    struct Counting : lp::Host {
        int phases = 0;
        void phase(lp::Phase, lp::Method) override { ++phases; }
    } screen;
    lp::Problem& p = loaded(product_mix, {{2, 5, 2}});
    lp::set_host(&screen);
    const lp::Purchase best = lp::best_purchase(p, 10);
    const bool back = &lp::host() == &screen;
    lp::set_host(nullptr);
    EXPECT_EQ(best.is, lp::Purchase::Is::best);
    EXPECT_EQ(screen.phases, 0);
    EXPECT_TRUE(back);
}

// With fractions on the best purchase is exact.
TEST(Purchase, InFractions) {
    struct On {
        bool was = lp::fractions;
        On() { lp::fractions = true; }
        ~On() { lp::fractions = was; }
    } on;
    lp::Problem& p = loaded(product_mix, {{2, 5, 3}, {3, 5, 1}});
    const lp::Purchase best = lp::best_purchase(p, 10);
    ASSERT_EQ(best.is, lp::Purchase::Is::best);
    // 5 of resource 3, then 5/3 of resource 2 at 1.5 a unit.
    EXPECT_EQ(best.dq[2], "5/3");
    EXPECT_EQ(best.dq[3], "5");
    EXPECT_EQ(best.criterion_q, "87/2");
}

// The same purchase problem given to glpsol: its optimum and every d.
TEST(Purchase, AgreesWithGlpsol) {
    if (std::system("command -v glpsol >/dev/null 2>&1") != 0)
        GTEST_SKIP()
            << "glpsol (glpk-utils) is not installed: nothing to compare the purchase with";
    const struct {
        const char* what;
        const char* problem;
        std::vector<Offer> offers;
        double volume;
    } cases[] = {
        {"product_mix", product_mix, {{2, 5, 2}, {3, 5, 1}}, 10},
        {"product_mix, every resource", product_mix, {{1, 3, 0.5}, {2, 8, 2}, {3, 9, 1.5}}, 12},
        // A ">=" row's purchase raises what it asks, so buys nothing; the equation's lets
        // more of the cheaper x1 in, the "<=" row's frees x3, and the ">=" row of a negative
        // stock (x1 at most 4) is negated by the canonical form.
        {"a min problem with >= rows",
         "min 4 3  2 3 1 0  1 1 0 >= 4  1 -1 0 = -2  -1 0 0 >= -4  1 1 -1 <= 3",
         {{1, 3, 0.2}, {2, 6, 1}, {3, 2, 0.5}, {4, 4, 0.25}},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lp::Problem& p = loaded(c.problem, c.offers);
        double obj = 0;
        std::vector<double> cols;
        ASSERT_TRUE(glpsol(cplex(p, c.offers, c.volume), obj, cols));
        ASSERT_EQ(cols.size(), size_t(p.ent.n) + c.offers.size());
        const lp::Purchase best = lp::best_purchase(p, c.volume);
        ASSERT_EQ(best.is, lp::Purchase::Is::best);
        EXPECT_PRED2(near, best.criterion, obj);
        for (size_t t = 0; t < c.offers.size(); ++t) {
            SCOPED_TRACE("resource " + std::to_string(c.offers[t].k));
            EXPECT_PRED2(near, best.d[c.offers[t].k], cols[size_t(p.ent.n) + t]);
        }
    }
}

// The purchase problem has a column per offer and, with any, the volume's row and a row per
// offered stock: past 60 x 129 it is not solved.
TEST(Purchase, TooLargeOnceThePurchaseIsAdded) {
    auto rows = [](int m) {
        std::string t = "max " + std::to_string(m) + " 2  1 1 0";
        for (int i = 1; i <= m; ++i) t += "  1 1 <= " + std::to_string(i);
        return t;
    };
    auto cols = [](int n) {
        std::string t = "max 1 " + std::to_string(n) + " ";
        for (int j = 0; j <= n; ++j) t += " 1";
        for (int j = 0; j < n; ++j) t += " 1";
        return t + " <= 5";
    };
    const struct {
        std::string problem;
        std::vector<Offer> offers;
        lp::Purchase::Is is;
        int m, n;
    } cases[] = {
        {rows(58), {{1, 1, 1}}, lp::Purchase::Is::best, 60, 3},
        {rows(59), {{1, 1, 1}}, lp::Purchase::Is::too_large, 61, 3},
        {rows(60), {}, lp::Purchase::Is::best, 60, 2}, // nothing offered: the problem itself
        {cols(128), {{1, 1, 1}}, lp::Purchase::Is::best, 3, 129},
        {cols(129), {{1, 1, 1}}, lp::Purchase::Is::too_large, 3, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + " x " + std::to_string(c.n));
        lp::Problem& p = loaded(c.problem.c_str(), c.offers);
        const lp::Purchase best = lp::best_purchase(p, 1);
        EXPECT_EQ(best.is, c.is);
        EXPECT_EQ(best.m, c.m);
        EXPECT_EQ(best.n, c.n);
    }
}
