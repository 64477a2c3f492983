// --solve: the problem solved by the Solve menu's own code, with a host of our own in place
// of the screen, and reported as text, JSON or (for the trace) LaTeX.
#include "cli/check.h"
#include "cli/cli.h"
#include "cli/handout.h"
#include "cli/input.h"
#include "cli/svg.h"
#include "cli/text.h"
#include "cli/trace.h"
#include "solver/exact.h"

#include "model/problem.h"
#include "platform/cp866.h"
#include "result/analysis_notes.h"
#include "result/message_line.h"
#include "result/ranging.h"
#include "result/result.h"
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

std::string side(double v, const std::string& q, bool lower) {
    if (lower ? v <= -lp::OPEN : v >= lp::OPEN) return "нет";
    return fig(v, q, "%.10g");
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
    case lp::End::basic: break; // the basic solutions are the screen's only
    }
    return v;
}

struct Report {
    const lp::Problem& p;
    const Loaded& in;
    const Verdict& v;
    bool ranges;
    bool exact; // --fractions: every figure of the JSON with its exact value beside it
    res::Result result;
    const lp::Outcome& run;
    res::Ranging stated; // with ranges, in the terms of the problem as the input states it
    // The columns of the tableau named as the report names them: the input's names for its
    // own variables, x<j> for the others.
    std::string col_name(int j) const { return in.column_name(j); }
};

// The result, its values those of the input's own variables, by the input's names.
res::Result result(const lp::Problem& p, const Loaded& in, bool ranges) {
    res::Result r = res::solution(p, ranges);
    r.x.clear();
    const std::vector<double> x = in.x(p);
    const std::vector<std::string> q = in.x_exact(p);
    for (size_t k = 0; k < x.size(); ++k)
        r.x.push_back({int(k) + 1, res::Column::main, in.names[k], x[k], q.empty() ? "" : q[k]});
    return r;
}

// The program's form is the input's own: no bound, shift or side made a row or column of it.
bool as_stated(const Loaded& in) {
    const lp::Mapping& mp = in.map;
    for (size_t k = 0; k < mp.cols.size(); ++k)
        if (mp.cols[k].kind != lp::Mapping::Kind::shift || mp.cols[k].v != 0 ||
            mp.cols[k].j != int(k) + 1)
            return false;
    if (mp.rows.size() != in.g.rows.size() + 1) return false;
    for (size_t r = 1; r < mp.rows.size(); ++r)
        if (mp.rows[r].bound || mp.rows[r].k != int(r) - 1) return false;
    return true;
}

std::string tside(double v, const std::string& q) {
    return std::isinf(v) ? "нет" : fig(v, q, "%.10g");
}

// The stated problem's rows and columns, each with its status, activity, marginal, the range
// of its activity and of its cost, and the variables that limit them.
std::string stated_text(const res::Ranging& rg) {
    std::string o;
    auto line = [&](const res::Ranged& x, bool col) {
        char b[400];
        std::snprintf(b, sizeof b, "  %-10s %s %s %s   [%s, %s]", x.name.c_str(),
                      res::status_code(x.status),
                      fig(x.activity, x.q.activity, "%12.6g", 12).c_str(),
                      fig(x.marginal, x.q.marginal, "%12.6g", 12).c_str(),
                      tside(x.activity_range[0], x.q.activity_range[0]).c_str(),
                      tside(x.activity_range[1], x.q.activity_range[1]).c_str());
        o += b;
        if (col)
            o += "   [" + tside(x.cost_range[0], x.q.cost_range[0]) + ", " +
                 tside(x.cost_range[1], x.q.cost_range[1]) + "]";
        o += "   " + (x.limit[0].empty() ? std::string("-") : x.limit[0]) + " " +
             (x.limit[1].empty() ? std::string("-") : x.limit[1]) + "\n";
    };
    const bool primal = rg.primal_degenerate, dual = rg.dual_degenerate;
    auto note = [&](const char* dual_note) {
        if (primal || dual)
            o += " " + cp::to_utf8(primal ? rep::NOTE_PRIMAL_DEGENERATE : dual_note) + "\n";
    };
    o += "\nОграничения: состояние, значение, оценка, интервал значения, ограничивающие\n";
    for (const res::Ranged& x : rg.rows) line(x, false);
    note(rep::NOTE_DUAL_DEGENERATE_STOCKS);
    o += "\nПеременные: состояние, значение, оценка, интервал значения, интервал цены, "
         "ограничивающие\n";
    for (const res::Ranged& x : rg.cols) line(x, true);
    note(rep::NOTE_DUAL_DEGENERATE);
    return o;
}

std::string text(const Report& r, const Trace* tr) {
    const lp::Problem& p = r.p;
    std::string o;
    if (tr) o += tr->text();
    o += r.v.words + "\n";
    if (r.v.status != OK) return o;
    const res::Result& res = r.result;
    o += "Критерий: " + fig(res.criterion, res.criterion_q, "%.10g") + "\n";
    for (const res::Value& x : res.x)
        o += "  " + x.name + " = " + fig(x.value, x.exact, "%.10g") + "\n";
    if (!r.ranges) return o;
    if (!as_stated(r.in)) return o + stated_text(r.stated);
    o += "\nРесурсы: запас, расход, двойственная оценка, интервал устойчивости\n";
    for (const res::Resource& k : res.resources) {
        char b[200];
        std::snprintf(b, sizeof b, "  %-3d %s %s %s   [%s, %s]\n", k.row,
                      fig(k.stock, k.q.stock, "%12.6g", 12).c_str(),
                      fig(k.used, k.q.used, "%12.6g", 12).c_str(),
                      fig(k.dual, k.q.dual, "%12.6g", 12).c_str(),
                      side(k.lower, k.q.lower, true).c_str(),
                      side(k.upper, k.q.upper, false).c_str());
        o += b;
    }
    const bool primal = res.primal_degenerate, dual = res.dual_degenerate;
    if (primal || dual)
        o += " " +
             cp::to_utf8(primal ? rep::NOTE_PRIMAL_DEGENERATE : rep::NOTE_DUAL_DEGENERATE_STOCKS) +
             "\n";
    // The artificial columns have no price of the problem; the slack ones come under their
    // own heading.
    o += "\nЦены: значение, цена, оценка dF/dXj, интервал цены\n";
    for (const res::Price& c : res.prices) {
        if (c.column == p.ent.n + 1) o += " Дополнительные переменные ограничений:\n";
        char b[240];
        std::snprintf(b, sizeof b, "  %-10s %s %s %s   [%s, %s]\n", r.col_name(c.column).c_str(),
                      fig(c.value, c.q.value, "%12.6g", 12).c_str(),
                      fig(c.cost, c.q.cost, "%12.6g", 12).c_str(),
                      fig(c.estimate, c.q.estimate, "%12.6g", 12).c_str(),
                      side(c.lower, c.q.lower, true).c_str(),
                      side(c.upper, c.q.upper, false).c_str());
        o += b;
    }
    if (primal || dual)
        o += " " + cp::to_utf8(primal ? rep::NOTE_PRIMAL_DEGENERATE : rep::NOTE_DUAL_DEGENERATE) +
             "\n";
    return o;
}

// What the run told, for scripts: its cycles, stops and ends. The pivots are the trace's, and
// the counting of iterations and the prompts are the screen's pacing.
std::string events(const lp::Outcome& run) {
    using Kind = lp::Event::Kind;
    std::string o = "[";
    bool first = true;
    for (const lp::Event& e : run.events) {
        const char* name = nullptr;
        switch (e.kind) {
        case Kind::cycle: name = "cycle"; break;
        case Kind::verdict: name = lp::end_name(e.end); break;
        case Kind::stopped: name = "stopped"; break;
        case Kind::limit: name = "iteration_limit"; break;
        case Kind::refused:
            name = e.why == lp::Event::Why::equations ? "refused_equations"
                                                      : "refused_not_pseudo_optimal";
            break;
        case Kind::plan_known:
        case Kind::plan_found: name = "plan"; break;
        case Kind::no_plan: name = "no_plan"; break;
        default: break;
        }
        if (!name) continue;
        o += std::string(first ? "" : ",") + "\n    {\"event\": " + jstr(name) +
             ", \"iteration\": " + std::to_string(e.it);
        if (e.kind == Kind::cycle)
            o += ", \"from\": " + std::to_string(e.from) + ", \"to\": " + std::to_string(e.to);
        o += "}";
        first = false;
    }
    return o + (first ? "]" : "\n  ]");
}

std::string jpair(const double v[2]) { return "[" + jnum(v[0]) + ", " + jnum(v[1]) + "]"; }

// A figure's field, and with fractions its exact sibling "<name>_exact"; sides of intervals
// (lp::OPEN for an open one) and pairs alike.
struct Fields {
    bool exact;
    std::string operator()(const char* name, double v, const std::string& q) const {
        return field(name, jnum(v), q);
    }
    std::string side(const char* name, double v, const std::string& q) const {
        return field(name, jside(v), q);
    }
    std::string pair(const char* name, const double v[2], const std::string q[2]) const {
        std::string o = "\"" + std::string(name) + "\": " + jpair(v);
        if (exact)
            o += ", \"" + std::string(name) + "_exact\": [" + jq(q[0]) + ", " + jq(q[1]) + "]";
        return o;
    }
    std::string field(const char* name, const std::string& v, const std::string& q) const {
        std::string o = "\"" + std::string(name) + "\": " + v;
        if (exact) o += ", \"" + std::string(name) + "_exact\": " + jq(q);
        return o;
    }
};

std::string jlimit(const std::string& s) { return s.empty() ? "null" : jstr(s); }

std::string stated_json(const std::vector<res::Ranged>& list, bool cols, const Fields& f) {
    std::string o = "[";
    for (size_t k = 0; k < list.size(); ++k) {
        const res::Ranged& x = list[k];
        o += std::string(k ? "," : "") + "\n    {\"name\": " + jstr(x.name) +
             ", \"status\": " + jstr(res::status_code(x.status)) + ", " +
             f("activity", x.activity, x.q.activity) + ", " + f("lower", x.lower, x.q.lower) +
             ", " + f("upper", x.upper, x.q.upper);
        if (cols) o += ", " + f("cost", x.cost, x.q.cost);
        o += ", " + f("marginal", x.marginal, x.q.marginal) + ", " +
             f.pair("activity_range", x.activity_range, x.q.activity_range) + ", " +
             f.pair("cost_range", x.cost_range, x.q.cost_range) + ", " +
             f.pair("objective_at", x.objective_at, x.q.objective_at) + ", \"limiting\": [" +
             jlimit(x.limit[0]) + ", " + jlimit(x.limit[1]) + "]}";
    }
    return o + (list.empty() ? "]" : "\n  ]");
}

std::string json(const Report& r, const SolveOptions& opt, const Trace* tr) {
    const lp::Problem& p = r.p;
    std::string o = "{\n";
    o += "  \"schema\": " + std::to_string(JSON_SCHEMA) + ",\n";
    o += "  \"file\": " + jstr(opt.file) + ",\n";
    o += "  \"format\": " + jstr(r.in.format) + ",\n";
    o += "  \"method\": " + jstr(opt.dual ? "dual" : "primal") + ",\n";
    o += "  \"status\": " + jstr(r.v.name) + ",\n";
    o += "  \"verdict\": " + jstr(r.v.words) + ",\n";
    o += "  \"pivots\": " + std::to_string(p.pivots) + ",\n";
    o += "  \"events\": " + events(r.run);
    const res::Result& res = r.result;
    const Fields f{r.exact};
    if (r.v.status == OK) {
        // An array, not an object: names may repeat.
        o += ",\n  " + f("objective", res.criterion, res.criterion_q) + ",\n  \"x\": [";
        for (const res::Value& x : res.x)
            o += std::string(x.column > 1 ? ", " : "") + "{\"name\": " + jstr(x.name) + ", " +
                 f("value", x.value, x.exact) + "}";
        o += "]";
        if (r.ranges) {
            o += ",\n  \"resources\": [";
            for (const res::Resource& k : res.resources)
                o += std::string(k.row > 1 ? "," : "") +
                     "\n    {\"row\": " + std::to_string(k.row) + ", " +
                     f("stock", k.stock, k.q.stock) + ", " + f("used", k.used, k.q.used) + ", " +
                     f("dual", k.dual, k.q.dual) + ", " + f.side("lower", k.lower, k.q.lower) +
                     ", " + f.side("upper", k.upper, k.q.upper) + "}";
            // Of the problem as stated where the program's form is another: a free column's
            // two parts would make every such optimum look dual degenerate.
            const bool stated = !as_stated(r.in);
            o += "\n  ],\n  \"primal_degenerate\": ";
            o += (stated ? r.stated.primal_degenerate : res.primal_degenerate) ? "true" : "false";
            o += ",\n  \"prices\": [";
            for (const res::Price& c : res.prices) {
                const char* kind = c.kind == res::Column::main ? "main" : "slack";
                o += std::string(c.column > 1 ? "," : "") +
                     "\n    {\"column\": " + std::to_string(c.column) +
                     ", \"name\": " + jstr(r.col_name(c.column)) + ", \"kind\": " + jstr(kind) +
                     ", " + f("value", c.value, c.q.value) + ", " + f("cost", c.cost, c.q.cost) +
                     ", " + f("estimate", c.estimate, c.q.estimate) + ", " +
                     f.side("lower", c.lower, c.q.lower) + ", " +
                     f.side("upper", c.upper, c.q.upper) + "}";
            }
            o += "\n  ],\n  \"dual_degenerate\": ";
            o += (stated ? r.stated.dual_degenerate : res.dual_degenerate) ? "true" : "false";
            o += ",\n  \"rows\": " + stated_json(r.stated.rows, false, f);
            o += ",\n  \"columns\": " + stated_json(r.stated.cols, true, f);
        }
    }
    if (tr) o += ",\n  \"trace\": " + tr->json(r.exact);
    return o + "\n}\n";
}

// The point of a traced tableau: exactly from its basis, else (a basis that fixes none) the
// tableau's own values.
gr::Pt step_point(const gr::Geometry& g, const gr::Columns& c, const Step& s) {
    gr::Pt at;
    if (gr::basis_point(g, c, s.basis, at)) return at;
    at = {0, 0};
    for (int i = 1; i <= s.m; ++i) {
        const int j = s.basis[size_t(i)];
        if (j != 1 && j != 2) continue;
        const size_t b = size_t(s.n) + 1;
        (j == 1 ? at.x : at.y) = s.exact() ? s.q[size_t(i)][b] : lp::decimal(s.a[size_t(i)][b]);
    }
    return at;
}

// The geometry, the path of the run's bases (each pivot's tableau, then the last) and the
// picture of them.
void draw(const lp::Problem& p, const Loaded& in, const Trace& tr, const lp::Outcome& run,
          bool fractions, Graph& out) {
    out.geometry = gr::build(p.ent);
    std::vector<gr::Pt> points;
    // A refused method laid no basis of its own to walk from.
    if (run.end != lp::End::refused) {
        const gr::Columns cols = gr::columns(p);
        for (const Step& s : tr.steps()) points.push_back(step_point(out.geometry, cols, s));
        if (tr.last()) points.push_back(step_point(out.geometry, cols, *tr.last()));
    }
    out.path = gr::path(out.geometry, points);
    Picture how;
    how.fractions = fractions;
    if (run.end != lp::End::refused) how.tableaux = tr.headings();
    if (in.names.size() == 2 && !in.names[0].empty() && !in.names[1].empty())
        how.x1 = in.names[0], how.x2 = in.names[1];
    out.svg = svg(out.geometry, out.path, how);
}

} // namespace

int solve(const SolveOptions& opt, std::string& out, std::string& err, Graph* graph, long* pivots) {
    if (opt.format != "text" && opt.format != "json" && opt.format != "latex") {
        err = "unknown format '" + opt.format + "'";
        return USAGE;
    }
    if (opt.format == "latex" && !opt.trace) {
        err = "--format latex is the trace's: give --trace with it";
        return USAGE;
    }
    // For this run only: whoever calls next (a test, the screen) has its own setting. Set
    // before the file is read: what bounds move into the sides is added in decimals.
    struct Restore {
        bool was = lp::fractions;
        ~Restore() { lp::fractions = was; }
    } restore;
    lp::fractions = opt.fractions;
    auto p = std::make_unique<lp::Problem>();
    Loaded in;
    if (!load(opt.file, opt.input_format, *p, in, err, opt.text, !opt.text)) return USAGE;
    if (!opt.criterion.empty()) set_criterion(*p, opt.criterion == "max");
    if (opt.fractions && lp::too_large_for_fractions(p->ent)) {
        err = opt.file + ": " + std::to_string(p->ent.m) + " x " + std::to_string(p->ent.n) +
              " is too large a problem for exact arithmetic (--fractions) to stay quick; "
              "run it without --fractions";
        return USAGE;
    }
    if (!opt.graph.empty()) {
        const std::string why = gr::refusal(p->ent);
        if (!why.empty()) {
            err = opt.file + ": " + why;
            // The file's own variables may be two that its bounds made more columns.
            if (!in.g.cols.empty() && in.g.cols.size() != size_t(p->ent.n))
                err += "; its " + std::to_string(in.g.cols.size()) + " variables take " +
                       std::to_string(p->ent.n) + " columns once its bounds are taken in";
            return USAGE;
        }
    }
    lp::an = lp::Analysis{};
    // The picture walks the bases of the trace, shown or not.
    std::unique_ptr<Trace> tr;
    if (opt.trace || !opt.graph.empty()) tr = std::make_unique<Trace>(in);
    CliHost host(tr.get());
    lp::set_host(&host);
    const lp::Outcome run =
        lp::run(*p, opt.dual ? lp::Method::dual : lp::Method::primal, {opt.max_iterations});
    lp::set_host(nullptr);
    if (tr) tr->finish(*p);
    if (pivots) *pivots = p->pivots;
    const Verdict v = verdict(run);
    if (v.status == OK && opt.ranges) {
        lp::intust(*p);
        lp::intst_c(*p, p->c);
    }
    Report r{*p, in, v, opt.ranges, opt.fractions, result(*p, in, opt.ranges), run, {}};
    if (v.status == OK && opt.ranges) r.stated = res::ranging(*p, in.g, in.map, in.shown);
    if (!opt.graph.empty()) {
        Graph own;
        draw(*p, in, *tr, run, opt.fractions, graph ? *graph : own);
    }
    const Trace* shown = opt.trace ? tr.get() : nullptr;
    if (opt.format == "json")
        out = json(r, opt, shown);
    else if (opt.format == "latex")
        out = handout({*p, in, *tr, v.words, v.status == OK, r.result, as_stated(in), opt.ranges,
                       opt.ranges ? &r.stated : nullptr, opt.exercise, opt.handout_graph});
    else
        out = text(r, shown);
    if (v.status == NOT_APPLY) err = v.words;
    return v.status;
}

} // namespace cli
