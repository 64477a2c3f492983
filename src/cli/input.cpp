// Reading a command's problem.
#include "cli/input.h"

#include "model/files.h"
#include "model/formats.h"
#include "platform/cp866.h"

#include <cstdio>
#include <optional>

namespace cli {

namespace {

bool slurp(const std::string& path, std::string& text, std::string& why) {
    std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) {
        why = path + ": cannot be read";
        return false;
    }
    char buf[65536];
    for (size_t k; (k = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, k);
    const bool ok = !std::ferror(f);
    if (f != stdin) std::fclose(f);
    if (!ok) why = path + ": cannot be read";
    return ok;
}

} // namespace

std::vector<double> Loaded::x(const lp::Problem& p) const {
    std::vector<double> out;
    for (const Var& v : vars) {
        double s = v.offset;
        for (const Term& t : v.terms) s += t.factor * p.xopt[t.column];
        out.push_back(s == 0 ? 0.0 : s);
    }
    return out;
}

double Loaded::objective(const lp::Problem& p) const {
    return p.a[p.m + 1][p.n + 1] + objective_offset;
}

std::string Loaded::column_name(int j) const {
    for (size_t k = 0; k < vars.size(); ++k)
        if (vars[k].offset == 0 && vars[k].terms.size() == 1 && vars[k].terms[0].column == j &&
            vars[k].terms[0].factor == 1)
            return names[k];
    return "x" + std::to_string(j);
}

std::optional<lp::Format> format_named(const std::string& name) {
    if (name == "own") return lp::Format::own;
    if (name == "mps") return lp::Format::mps;
    if (name == "freemps") return lp::Format::freemps;
    if (name == "cplex") return lp::Format::cplex;
    return std::nullopt;
}

const char* format_name(lp::Format f) {
    switch (f) {
    case lp::Format::own: return "own";
    case lp::Format::mps: return "mps";
    case lp::Format::freemps: return "freemps";
    case lp::Format::cplex: return "cplex";
    }
    return "";
}

bool read_general(const std::string& path, const std::string& format, lp::General& g, lp::Format& f,
                  std::string& why) {
    std::string text;
    if (!slurp(path, text, why)) return false;
    std::optional<lp::Format> want = format.empty() ? lp::sniff(text) : format_named(format);
    if (!want) {
        why = format.empty() ? path + ": not a problem file of a known format"
                             : "format '" + format + "' is not known (own, mps, freemps, cplex)";
        return false;
    }
    f = *want;
    if (f == lp::Format::own) {
        // With the names of its names file, as the program would show them.
        static lp::Problem p; // large: not on the stack
        p = lp::Problem{};
        Loaded in;
        if (!load(path, "own", p, in, why, &text)) return false;
        g = lp::from_problem(p);
        for (size_t k = 0; k < g.cols.size() && k < in.names.size(); ++k) g.cols[k] = in.names[k];
        return true;
    }
    if (!lp::read_as(text, f, g, why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

bool load(const std::string& path, const std::string& format, lp::Problem& p, Loaded& in,
          std::string& why, const std::string* given) {
    std::string text;
    if (given)
        text = *given;
    else if (!slurp(path, text, why))
        return false;
    std::optional<lp::Format> f = format.empty() ? lp::sniff(text) : format_named(format);
    if (!f) {
        why = format.empty() ? path + ": not a problem file of a known format"
                             : "format '" + format + "' is not known (own, mps, freemps, cplex)";
        return false;
    }
    in.format = format_name(*f);
    if (*f == lp::Format::own) {
        std::string reason;
        if (!lp::read_problem(p, text, &reason)) {
            why = path + ": " + cp::to_utf8(reason);
            return false;
        }
        // The names file of the base name up to its first '.', as the Data menu reads it.
        if (path != "-") {
            const size_t slash = path.rfind('/');
            const size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
            if (!lp::rnamex(p, path.substr(0, dot) + ".nam")) {
                for (auto& nm : p.namex) nm.clear();
                p.lenx = 0;
            }
        }
        for (int j = 1; j <= p.ent.n; ++j) {
            in.names.push_back(p.namex[j].empty() ? "x" + std::to_string(j)
                                                  : cp::to_utf8(p.namex[j]));
            in.vars.push_back({0, {{j, 1}}});
        }
        return true;
    }
    lp::General g;
    if (!lp::read_as(text, *f, g, why)) {
        why = path + ": " + why;
        return false;
    }
    lp::Mapping map;
    if (!lp::to_problem(g, p, map, why)) {
        why = path + ": " + why;
        return false;
    }
    // The report speaks of the input's own variables, whatever bounds made of them, but for
    // the column "const" fixed at 1 in no row: that is how the other formats carry the
    // objective's constant (see write_mps), not a variable of the problem.
    std::vector<bool> in_rows(g.cols.size(), false);
    for (const auto& row : g.a)
        for (const auto& e : row) in_rows[size_t(e.first)] = true;
    for (size_t k = 0; k < g.cols.size(); ++k) {
        if (g.cols[k] == "const" && g.col_lo[k] == 1 && g.col_hi[k] == 1 && !in_rows[k]) continue;
        in.names.push_back(g.cols[k]);
        const lp::Mapping::Col& c = map.cols[k];
        Loaded::Var v;
        switch (c.kind) {
        case lp::Mapping::Kind::shift: v = {c.v, {{c.j, 1}}}; break;
        case lp::Mapping::Kind::mirror: v = {c.v, {{c.j, -1}}}; break;
        case lp::Mapping::Kind::split: v = {0, {{c.j, 1}, {c.j + 1, -1}}}; break;
        case lp::Mapping::Kind::fixed: v = {c.v, {}}; break;
        }
        in.vars.push_back(v);
    }
    return true;
}

} // namespace cli
