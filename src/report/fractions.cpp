// The exact texts of the reports.
#include "report/fractions.h"

#include "platform/files.h"
#include "solver/analysis.h"
#include "solver/exact.h"
#include "ui/console.h"

#include <algorithm>

namespace rep {

// Chooses between a value's exact text and its double for the reports. An empty string means there
// is no exact text to show, and figure and figure_w then fall back to the caller's printf format.
// Tableau cells and the extra cost also need lp::exact(p) to hold.
std::string exact_cell(const lp::Problem& p, int i, int j) {
    if (!lp::fractions || !lp::exact(p)) return "";
    const lp::Q* v = lp::exact_cell(p, i, j);
    if (!v || !lp::beside(*v, p.a[i][j])) return "";
    return lp::text(*v);
}

std::string shown_exact(const std::string& exact) { return lp::fractions ? exact : ""; }

std::string figure(double v, const std::string& exact, const char* fmt, int max) {
    const std::string q = shown_exact(exact);
    if (q.empty()) return pc::strf(fmt, v);
    const std::string s = ui::fracscr(v, q, max);
    // The padding is cut off for use inside a sentence. For a text of spaces alone the search
    // gives npos, which min turns into the length, so substr returns an empty string instead of
    // throwing.
    return s.substr(std::min(s.find_first_not_of(' '), s.size()));
}

std::string figure_w(double v, const std::string& exact, const char* fmt, int w) {
    const std::string q = shown_exact(exact);
    return q.empty() ? pc::strf(fmt, v) : ui::fracscr(v, q, w);
}

std::string extra_cost_text(const lp::Problem& p) {
    return lp::fractions && lp::exact(p) ? lp::text(lp::extra_cost_q(p)) : "";
}

std::string exact_of(double v) { return lp::fractions ? lp::text(lp::decimal(v)) : ""; }

} // namespace rep
