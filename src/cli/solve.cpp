// --solve: the problem solved by the Solve menu's own code, with a host of our own in place
// of the screen, and reported as text, JSON or (for the trace) LaTeX.
#include "cli/cli.h"
#include "cli/input.h"
#include "cli/text.h"
#include "cli/trace.h"

#include "model/problem.h"
#include "platform/cp866.h"
#include "result/analysis_notes.h"
#include "result/message_line.h"
#include "solver/analysis.h"
#include "solver/events.h"
#include "solver/host.h"
#include "solver/methods.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

std::string side(double v, bool lower) {
    if (lower ? v <= -lp::OPEN : v >= lp::OPEN) return "нет";
    return num(v, "%.10g");
}

// What the run came to, in the program's own words and as an exit status.
struct Verdict {
    int status = OK;
    std::string words, name; // the message line's verdict (UTF-8), and a word for scripts
};

Verdict verdict(const lp::Outcome& run) {
    Verdict v;
    v.words = cp::to_utf8(res::verdict(run));
    if (run.limited()) {
        v.status = LIMIT, v.name = "iteration_limit";
        v.words = "Достигнут предел числа итераций";
        return v;
    }
    switch (run.end) {
    case lp::End::optimal: v.status = OK, v.name = "optimal"; break;
    case lp::End::unbounded: v.status = UNBOUNDED, v.name = "unbounded"; break;
    case lp::End::infeasible: v.status = NO_PLAN, v.name = "infeasible"; break;
    case lp::End::refused: v.status = NOT_APPLY, v.name = "not_applicable"; break;
    case lp::End::stopped: v.status = LIMIT, v.name = "iteration_limit"; break;
    }
    return v;
}

struct Report {
    const lp::Problem& p;
    const Loaded& in;
    const Verdict& v;
    bool ranges;
    // The columns of the tableau named as the report names them: the input's names for its
    // own variables, x<j> for the others.
    std::string col_name(int j) const { return in.column_name(j); }
};

std::string text(const Report& r, const Trace* tr) {
    const lp::Problem& p = r.p;
    std::string o;
    if (tr) o += tr->text();
    o += r.v.words + "\n";
    if (r.v.status != OK) return o;
    o += "Критерий: " + num(r.in.objective(p), "%.10g") + "\n";
    const std::vector<double> x = r.in.x(p);
    for (size_t j = 0; j < x.size(); ++j)
        o += "  " + r.in.names[j] + " = " + num(x[j], "%.10g") + "\n";
    if (!r.ranges) return o;
    o += "\nРесурсы: запас, расход, двойственная оценка, интервал устойчивости\n";
    for (int k = 1; k <= p.m; ++k) {
        char b[200];
        std::snprintf(b, sizeof b, "  %-3d %s %s %s   [%s, %s]\n", k,
                      num(p.ban[k], "%12.6g").c_str(), num(lp::consumption(p, k), "%12.6g").c_str(),
                      num(lp::dual_estimate(p, k), "%12.6g").c_str(),
                      side(lp::an.intrhs[k][0], true).c_str(),
                      side(lp::an.intrhs[k][1], false).c_str());
        o += b;
    }
    const bool primal = lp::primal_degenerate(p), dual = lp::dual_degenerate(p);
    if (primal || dual)
        o += " " +
             cp::to_utf8(primal ? rep::NOTE_PRIMAL_DEGENERATE : rep::NOTE_DUAL_DEGENERATE_STOCKS) +
             "\n";
    // The artificial columns have no price of the problem; the slack ones come under their
    // own heading.
    o += "\nЦены: значение, цена, оценка dF/dXj, интервал цены\n";
    for (int j = 1; j <= lp::priced_columns(p); ++j) {
        if (j == p.ent.n + 1) o += " Дополнительные переменные ограничений:\n";
        char b[240];
        std::snprintf(b, sizeof b, "  %-10s %s %s %s   [%s, %s]\n", r.col_name(j).c_str(),
                      num(p.xopt[j], "%12.6g").c_str(), num(p.c[j], "%12.6g").c_str(),
                      num(p.a[p.m + 1][j], "%12.6g").c_str(), side(lp::an.intc[j][0], true).c_str(),
                      side(lp::an.intc[j][1], false).c_str());
        o += b;
    }
    if (primal || dual)
        o += " " + cp::to_utf8(primal ? rep::NOTE_PRIMAL_DEGENERATE : rep::NOTE_DUAL_DEGENERATE) +
             "\n";
    return o;
}

std::string json(const Report& r, const SolveOptions& opt, const Trace* tr) {
    const lp::Problem& p = r.p;
    std::string o = "{\n";
    o += "  \"file\": " + jstr(opt.file) + ",\n";
    o += "  \"format\": " + jstr(r.in.format) + ",\n";
    o += "  \"method\": " + jstr(opt.dual ? "dual" : "primal") + ",\n";
    o += "  \"status\": " + jstr(r.v.name) + ",\n";
    o += "  \"verdict\": " + jstr(r.v.words) + ",\n";
    o += "  \"pivots\": " + std::to_string(p.pivots);
    if (r.v.status == OK) {
        o += ",\n  \"objective\": " + jnum(r.in.objective(p)) + ",\n  \"x\": {";
        const std::vector<double> x = r.in.x(p);
        for (size_t j = 0; j < x.size(); ++j)
            o += std::string(j ? ", " : "") + jstr(r.in.names[j]) + ": " + jnum(x[j]);
        o += "}";
        if (r.ranges) {
            o += ",\n  \"resources\": [";
            for (int k = 1; k <= p.m; ++k)
                o += std::string(k > 1 ? "," : "") + "\n    {\"row\": " + std::to_string(k) +
                     ", \"stock\": " + jnum(p.ban[k]) +
                     ", \"used\": " + jnum(lp::consumption(p, k)) +
                     ", \"dual\": " + jnum(lp::dual_estimate(p, k)) +
                     ", \"lower\": " + jside(lp::an.intrhs[k][0]) +
                     ", \"upper\": " + jside(lp::an.intrhs[k][1]) + "}";
            o += "\n  ],\n  \"primal_degenerate\": ";
            o += lp::primal_degenerate(p) ? "true" : "false";
            o += ",\n  \"prices\": [";
            for (int j = 1; j <= lp::priced_columns(p); ++j) {
                const char* kind = j <= p.ent.n ? "main" : "slack";
                o += std::string(j > 1 ? "," : "") + "\n    {\"column\": " + std::to_string(j) +
                     ", \"name\": " + jstr(r.col_name(j)) + ", \"kind\": " + jstr(kind) +
                     ", \"value\": " + jnum(p.xopt[j]) + ", \"cost\": " + jnum(p.c[j]) +
                     ", \"estimate\": " + jnum(p.a[p.m + 1][j]) +
                     ", \"lower\": " + jside(lp::an.intc[j][0]) +
                     ", \"upper\": " + jside(lp::an.intc[j][1]) + "}";
            }
            o += "\n  ],\n  \"dual_degenerate\": ";
            o += lp::dual_degenerate(p) ? "true" : "false";
        }
    }
    if (tr) o += ",\n  \"trace\": " + tr->json();
    return o + "\n}\n";
}

} // namespace

int solve(const SolveOptions& opt, std::string& out, std::string& err) {
    if (opt.format != "text" && opt.format != "json" && opt.format != "latex") {
        err = "unknown format '" + opt.format + "'";
        return USAGE;
    }
    if (opt.format == "latex" && !opt.trace) {
        err = "--format latex is the trace's: give --trace with it";
        return USAGE;
    }
    auto p = std::make_unique<lp::Problem>();
    Loaded in;
    if (!load(opt.file, opt.input_format, *p, in, err)) return USAGE;
    lp::an = lp::Analysis{};
    std::unique_ptr<Trace> tr;
    if (opt.trace) tr = std::make_unique<Trace>(in);
    CliHost host(tr.get());
    lp::set_host(&host);
    const lp::Outcome run =
        lp::run(*p, opt.dual ? lp::Method::dual : lp::Method::primal, {opt.max_iterations});
    lp::set_host(nullptr);
    if (tr) tr->finish(*p);
    const Verdict v = verdict(run);
    if (v.status == OK && opt.ranges) {
        lp::intust(*p);
        lp::intst_c(*p, p->c);
    }
    const Report r{*p, in, v, opt.ranges};
    if (opt.format == "json")
        out = json(r, opt, tr.get());
    else if (opt.format == "latex")
        out = tr->latex(v.words, v.status == OK ? in.objective(*p) : NAN);
    else
        out = text(r, tr.get());
    if (v.status == NOT_APPLY) err = v.words;
    return v.status;
}

} // namespace cli
