// --check: the problem read and described, its size in the file's terms and in the program's
// (where bounds and two-sided rows become rows of their own), without solving it.
#include "cli/check.h"

#include "cli/cli.h"
#include "cli/input.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace cli {

// The word in tip and the sign in pr state one choice, -1 going with max and 1 with min, so both
// are set before take_entered runs.
void set_criterion(lp::Problem& p, bool max) {
    std::strcpy(p.ent.tip, max ? "max" : "min");
    p.ent.pr = max ? -1 : 1;
    lp::take_entered(p);
}

// A failed read returns with out untouched; later failures leave the description gathered so far.
int check(const SolveOptions& o, std::string& out, std::string& err) {
    lp::General g;
    lp::Format f;
    if (!read_general(o.file, o.input_format, g, f, err)) return USAGE;
    if (!o.criterion.empty()) g.max = o.criterion == "max";
    int le = 0, ge = 0, eq = 0, ranged = 0, free_rows = 0;
    // Finite bounds decide the kind: 3..3 counts as =, 1..4 as ranged, 2..inf as >=, -inf..5 as
    // <=, and a row with neither bound finite as free.
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const bool lo = std::isfinite(g.row_lo[i]), hi = std::isfinite(g.row_hi[i]);
        if (lo && hi)
            (g.row_lo[i] == g.row_hi[i] ? eq : ranged) += 1;
        else
            (lo ? ge : hi ? le : free_rows) += 1;
    }
    int plain = 0, bounded = 0, free_cols = 0, fixed = 0;
    // Equality is tested first, so 0..0 is fixed; 0..10 and -inf..5 both fall through to bounded.
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const double lo = g.col_lo[j], hi = g.col_hi[j];
        if (lo == hi)
            ++fixed;
        else if (lo == 0 && std::isinf(hi))
            ++plain;
        else if (std::isinf(lo) && std::isinf(hi))
            ++free_cols;
        else
            ++bounded;
    }
    // Indexed by the value of lp::Format, so the order here must follow that enum.
    const char* names[] = {"own", "mps", "freemps", "cplex"};
    auto n = [](int k) { return std::to_string(k); };
    out = "file: " + (o.file == "-" ? std::string("standard input") : o.file) + "\n";
    out += std::string("format: ") + names[int(f)] + "\n";
    out += std::string("criterion: ") + (g.max ? "max" : "min") + "\n";
    out += "rows: " + n(int(g.rows.size())) + " (" + n(le) + " <=, " + n(ge) + " >=, " + n(eq) +
           " =, " + n(ranged) + " ranged, " + n(free_rows) + " free)\n";
    out += "columns: " + n(int(g.cols.size())) + " (" + n(plain) + " x >= 0, " + n(bounded) +
           " otherwise bounded, " + n(free_cols) + " free, " + n(fixed) + " fixed)\n";
    auto p = std::make_unique<lp::Problem>();
    lp::Mapping map;
    std::string why;
    // By now out holds the file's own counts, which the caller prints before this error.
    if (!lp::to_problem(g, *p, map, why)) {
        err = o.file + ": " + why;
        return USAGE;
    }
    out += "as solved: " + n(p->ent.m) + " rows x " + n(p->ent.n) + " columns (at most " +
           n(lp::MAXM) + " x " + n(lp::MAXN) + ")\n";
    return OK;
}

} // namespace cli
