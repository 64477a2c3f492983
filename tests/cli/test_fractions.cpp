// --fractions: the traces worked by hand kept as fixtures, every figure of the JSON with its
// exact value, the exact solution against the stated problem, the analysis in fractions
// against the one in doubles, LaTeX's \frac, and the refusal of a problem too large.
#include "../common/files.h"
#include "../solver/corpus.h"
#include "cli/cli.h"
#include "json.h"
#include "latex.h"
#include "solver/exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LPD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LPD_SANITIZED 1
#endif
#endif

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome solve(const std::string& file, bool fractions, const std::string& format = "text",
              bool trace = false, bool ranges = false) {
    cli::SolveOptions o;
    o.file = file;
    o.fractions = fractions, o.format = format, o.trace = trace, o.ranges = ranges;
    Outcome r;
    r.status = cli::solve(o, r.out, r.err);
    return r;
}

std::string data(const std::string& rel) { return std::string(LPD_TEST_DATA) + "/" + rel; }

// "p/q" or "p" exactly; false for anything else.
bool fraction(const std::string& s, lp::Q& q) {
    static const std::regex form("-?[0-9]+(/[1-9][0-9]*)?");
    if (!std::regex_match(s, form)) return false;
    q = lp::Q(s);
    q.canonicalize();
    return true;
}

// Counts and indices, which are no figures of the problem and have no exact value.
const std::set<std::string> counts = {"schema",  "pivots",      "iteration", "from",
                                      "to",      "row",         "column",    "entering",
                                      "leaving", "leaving_row", "basis"};

bool has_number(const tjson::Value& v) {
    if (v.kind == tjson::Value::number) return true;
    if (v.kind != tjson::Value::array) return false;
    for (const tjson::Value& e : v.arr)
        if (has_number(e)) return true;
    return false;
}

// Every figure of the JSON (a number, or an array of them, at any depth) beside its sibling
// "<field>_exact": the same shape, a fraction for a number, null for a null; each fraction
// within rel of its double.
struct Walk {
    explicit Walk(double r) : rel(r) {}
    double rel;
    int checked = 0;
    std::vector<std::string> faults;

    void same(const tjson::Value& v, const tjson::Value& q, const std::string& at) {
        if (v.kind == tjson::Value::array) {
            if (q.kind != tjson::Value::array || q.arr.size() != v.arr.size())
                return faults.push_back(at + ": not an array of the same size");
            for (size_t k = 0; k < v.arr.size(); ++k)
                same(v.arr[k], q.arr[k], at + "[" + std::to_string(k) + "]");
            return;
        }
        if (v.kind == tjson::Value::null) {
            if (q.kind != tjson::Value::null) faults.push_back(at + ": an exact value of null");
            return;
        }
        lp::Q x;
        if (q.kind != tjson::Value::string || !fraction(q.str, x))
            return faults.push_back(at + ": no fraction");
        ++checked;
        const double d = x.get_d();
        if (std::fabs(d - v.num) > rel * std::max(std::fabs(d), std::fabs(v.num)))
            faults.push_back(at + ": " + q.str + " is not " + std::to_string(v.num));
    }

    void operator()(const tjson::Value& v, const std::string& at) {
        if (v.kind == tjson::Value::array)
            for (size_t k = 0; k < v.arr.size(); ++k)
                (*this)(v.arr[k], at + "[" + std::to_string(k) + "]");
        if (v.kind != tjson::Value::object) return;
        for (const std::string& k : v.keys) {
            const tjson::Value& e = v[k];
            const bool exact = k.size() > 6 && k.compare(k.size() - 6, 6, "_exact") == 0;
            if (!exact && !counts.count(k) && has_number(e)) {
                if (!v.has(k + "_exact"))
                    faults.push_back(at + "." + k + ": no " + k + "_exact");
                else
                    same(e, v[k + "_exact"], at + "." + k);
            }
            if (!exact) (*this)(e, at + "." + k);
        }
    }
};

// The double run's JSON a beside the fractions' b: every figure of a within 1e-9 of its
// exact value in b, every word and flag the same; counts and indices may differ, and so
// may what a tie leaves to the rounding.
struct Twins {
    int figures = 0;
    std::vector<std::string> faults;

    void figure(const tjson::Value& a, const tjson::Value& q, const std::string& at) {
        if (a.kind == tjson::Value::array) {
            if (q.kind != tjson::Value::array || q.arr.size() != a.arr.size())
                return faults.push_back(at + ": no exact array of its size");
            for (size_t k = 0; k < a.arr.size(); ++k)
                figure(a.arr[k], q.arr[k], at + "[" + std::to_string(k) + "]");
            return;
        }
        if (a.kind == tjson::Value::null) {
            if (q.kind != tjson::Value::null) faults.push_back(at + ": open in doubles only");
            return;
        }
        lp::Q x;
        if (q.kind != tjson::Value::string || !fraction(q.str, x))
            return faults.push_back(at + ": no exact value");
        ++figures;
        if (std::fabs(x.get_d() - a.num) > 1e-9 * std::max(1.0, std::fabs(a.num)))
            faults.push_back(at + ": " + q.str + " beside " + std::to_string(a.num));
    }

    void same(const tjson::Value& a, const tjson::Value& b, const std::string& at) {
        if (a.kind != b.kind) return faults.push_back(at + ": of another kind");
        if (a.kind == tjson::Value::string && a.str != b.str)
            faults.push_back(at + ": " + b.str + " for " + a.str);
        if (a.kind == tjson::Value::boolean && a.b != b.b) faults.push_back(at + ": differs");
        if (a.kind == tjson::Value::array) {
            if (a.arr.size() != b.arr.size()) return faults.push_back(at + ": of another size");
            for (size_t k = 0; k < a.arr.size(); ++k)
                same(a.arr[k], b.arr[k], at + "[" + std::to_string(k) + "]");
        }
        if (a.kind != tjson::Value::object) return;
        for (const std::string& k : a.keys) {
            if (counts.count(k)) continue;
            // Where two variables tie at a range's end (kb2 has such ties), which one limits
            // it, and so a basic one's value in the basis it leads to, is the doubles' rounding's
            // choice; the range itself is not.
            if (k == "limiting" || (k == "activity_range" && a["status"].str == "BS")) continue;
            if (has_number(a[k]))
                figure(a[k], b[k + "_exact"], at + "." + k);
            else if (!b.has(k))
                faults.push_back(at + "." + k + ": missing");
            else
                same(a[k], b[k], at + "." + k);
        }
    }
};

struct Fixture {
    const char* fixture;
    const char* file;
    bool trace, ranges;
};
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.fixture; }
struct Traced : testing::TestWithParam<Fixture> {};

} // namespace

// Each fixture was compared by eye with the tableaux worked by hand: the worked example of
// the file format (its first phase and two pivots), product_mix, and Beale's problem with its
// cycle and the smallest-subscript rule that ends it.
TEST_P(Traced, ShowsTheTableauxWorkedByHand) {
    const Fixture& f = GetParam();
    const Outcome r = solve(data(f.file), true, "text", f.trace, f.ranges);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, testfs::slurp(data(std::string("fractions/") + f.fixture)));
}

INSTANTIATE_TEST_SUITE_P(
    Fractions, Traced,
    testing::Values(Fixture{"format_example.txt", "corpus/format_example.lp", true, false},
                    Fixture{"product_mix.txt", "corpus/product_mix.lp", true, false},
                    Fixture{"beale_cycling.txt", "corpus/beale_cycling.lp", true, false},
                    Fixture{"product_mix_ranges.txt", "corpus/product_mix.lp", false, true}),
    [](const testing::TestParamInfo<Fixture>& i) {
        std::string n = i.param.fixture;
        return n.substr(0, n.find('.'));
    });

TEST(Fractions, EveryFigureOfTheJsonHasItsExactValue) {
    const std::string file = data("corpus/product_mix.lp");
    const Outcome r = solve(file, true, "json", true, true);
    ASSERT_EQ(r.status, 0) << r.err;
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(r.out, v)) << r.out;
    Walk walk(1e-12);
    walk(v, "");
    for (const std::string& f : walk.faults) ADD_FAILURE() << f;
    // The objective, x, both tables, the stated rows and columns and two tableaux.
    EXPECT_GT(walk.checked, 100) << r.out;
    EXPECT_EQ(v["objective_exact"].str, "36");
    EXPECT_EQ(v["resources"].arr.at(1)["dual_exact"].str, "3/2");
    EXPECT_EQ(v["prices"].arr.at(0)["upper_exact"].str, "15/2");
    EXPECT_EQ(v["trace"].arr.at(1)["rows_exact"].arr.at(1).arr.at(3).str, "1/2");
    // Without the option nothing changes.
    const Outcome plain = solve(file, false, "json", true, true);
    EXPECT_EQ(plain.out.find("_exact"), std::string::npos);
}

// The exact x of the input's own variables, through the shifts, mirrors and splits of the
// program's form, keeps every stated row within its sides and every column within its bounds
// exactly, equations included.
TEST(Fractions, TheExactSolutionKeepsEveryStatedRowAndBoundExactly) {
    for (const char* file :
         {"corpus/netlib_afiro.lp", "corpus/netlib_sc50a.lp", "corpus/netlib_sc50b.lp",
          "corpus/format_example.lp", "ranging/bounds_min.lp", "ranging/fixed_min.mps",
          "ranging/equation_min.mps", "corpus/mps/afiro.mps"}) {
        SCOPED_TRACE(file);
        const Outcome r = solve(data(file), true, "json", false, true);
        ASSERT_EQ(r.status, 0) << r.err;
        tjson::Value v;
        ASSERT_TRUE(tjson::parse(r.out, v)) << r.out;
        int held = 0;
        for (const char* list : {"rows", "columns"})
            for (const tjson::Value& e : v[list].arr) {
                lp::Q x, lo, hi;
                ASSERT_TRUE(fraction(e["activity_exact"].str, x)) << e["name"].str;
                const tjson::Value &l = e["lower_exact"], &u = e["upper_exact"];
                if (l.kind != tjson::Value::null) {
                    ASSERT_TRUE(fraction(l.str, lo));
                    EXPECT_LE(lo, x) << list << " " << e["name"].str << ": " << lp::text(x);
                }
                if (u.kind != tjson::Value::null) {
                    ASSERT_TRUE(fraction(u.str, hi));
                    EXPECT_LE(x, hi) << list << " " << e["name"].str << ": " << lp::text(x);
                }
                ++held;
            }
        EXPECT_GT(held, 0);
    }
}

// Where the optimum is unique and not degenerate, the analysis in fractions is the one in
// doubles: every figure of the double run's JSON has its exact value within 1e-9 in the
// fractions' run, and every word (verdict, statuses, limiting variables) is the same.
TEST(Fractions, TheAnalysisInFractionsIsTheDoubleOne) {
    int compared = 0;
    for (const corpus::Ref& ref : corpus::all()) {
        if (ref.status != "optimal" || !ref.x_unique || !ref.duals_unique ||
            ref.primal_degenerate || ref.dual_degenerate)
            continue;
#ifdef LPD_SANITIZED
        if (ref.m * ref.n > 400) continue; // the large ones run in the plain build
#endif
        SCOPED_TRACE(ref.file);
        const std::string file = corpus::dir() + ref.file;
        const Outcome d = solve(file, false, "json", false, true);
        const Outcome q = solve(file, true, "json", false, true);
        if (q.status == 2) {
            EXPECT_NE(q.err.find("too large"), std::string::npos) << q.err;
            continue;
        }
        ASSERT_EQ(d.status, 0);
        ASSERT_EQ(q.status, 0) << q.err;
        tjson::Value dv, qv;
        ASSERT_TRUE(tjson::parse(d.out, dv));
        ASSERT_TRUE(tjson::parse(q.out, qv));
        Twins twins;
        twins.same(dv, qv, "");
        for (const std::string& f : twins.faults) ADD_FAILURE() << f;
        EXPECT_GT(twins.figures, 10);
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

TEST(Fractions, TheLatexTraceWritesFractionsAsFracAndCompiles) {
    const Outcome r = solve(data("corpus/format_example.lp"), true, "latex", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("$\\frac{5}{3}$"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("$-\\frac{1}{3}$"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\\fbox{$\\frac{2}{3}$}"), std::string::npos) << r.out;
    // No fraction is left as p/q, in the tables or in the words of the pivots.
    EXPECT_FALSE(std::regex_search(r.out, std::regex("[0-9]/[0-9]"))) << r.out;
    EXPECT_LATEX_COMPILES(r.out);
}

// A problem too large for exact arithmetic is refused with what to do instead; without
// --fractions it is solved.
TEST(Fractions, AProblemTooLargeIsRefusedWithTheWayOut) {
    // Dense, every value of six digits: seconds in fractions.
    const std::string file = data("fractions/dense_60x129.lp");
    const Outcome r = solve(file, true);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("too large"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("without --fractions"), std::string::npos) << r.err;
    EXPECT_EQ(solve(file, false).status, 0);
}

// What the bounds move into a side and the objective's constant is added in decimals: the
// row's right-hand side 1 - 0.1 * 0.1 - 0.2 * 0.2 is 19/20 exactly, not the double's
// 17-digit decimal, so the optimum is the stated problem's own.
TEST(Fractions, BoundsMovedIntoTheRowsKeepTheirDecimals) {
    const Outcome r = solve(data("fractions/bounded_decimals.lp"), true, "json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"objective_exact\": \"133/20\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"value_exact\": \"33/10\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"value_exact\": \"67/20\""), std::string::npos) << r.out;
}
