// Seeded random problems in families that stress a simplex code in different ways. The same
// family and seed give the same problem on every machine: the generator has its own PRNG and
// no library distribution, and every number has at most 6 significant digits (or is written
// with the 17 that give a double back exactly), so the problem file holds it exactly and
// whoever reads the file sees the very same data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

enum class Verdict { optimal, infeasible, unbounded, unknown };
const char* name(Verdict v);

struct Lp {
    std::string family;
    uint64_t seed = 0;
    bool max = true;
    int m = 0, n = 0;
    // 1-based like the program's arrays: c[1..n] and the constant term c[n+1], a[1..m][1..n],
    // b[1..m], rel[1..m] one of "<=", ">=", "==".
    std::vector<double> c;
    std::vector<std::vector<double>> a;
    std::vector<double> b;
    std::vector<std::string> rel;
    Verdict built = Verdict::unknown; // what the construction guarantees
    bool dual_friendly = false;       // no equations, and the slack basis is pseudo-optimal
    int digits = 6;                   // significant digits of every number: 6, or 17 for all
    // Near twin rows leave the duals undetermined beyond their small difference: GLPK's
    // are not the only ones within its tolerances.
    bool duals_defined = true;
    // Rows whose entries differ by many orders from the others': GLPK's floating-point code,
    // whose tolerances are absolute, needs its own scaling to see them.
    bool glpk_scaled = false;
    std::string text() const; // the problem file
};

struct Family {
    const char* name;
    int count;       // seeds 0..count-1
    bool exact_size; // never beyond 20 x 20, so that a rational solver can check every one
    Lp (*make)(uint64_t seed);
};

const std::vector<Family>& families();
Lp make(const Family& f, uint64_t seed);

// Classroom sizes for the exact methods, m and n up to 12, not one of the families above:
// small integers on seeds 3k, two decimals around a feasible point on seeds 3k+1, and a
// dual-friendly start of two decimals on seeds 3k+2. Times 100 every number is an integer.
Lp classroom(uint64_t seed);

// The value with at most `digits` significant digits nearest to v, as a double.
double sig(double v, int digits);

} // namespace gen
