// Reading a command's problem.
#include "cli/input.h"

#include "model/files.h"
#include "model/formats.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "result/ranging.h"

#include <cstdio>
#include <optional>

namespace cli {

namespace {

bool slurp(const std::string& path, std::string& text, std::string& why) {
    pc::Read r = path == "-" ? pc::read_stream(stdin, text, pc::PROBLEM_CAP)
                             : pc::read_regular(path, text, pc::PROBLEM_CAP);
    const std::string what = path == "-" ? "standard input" : path;
    // A compressed file is read as what it holds, under the same cap.
    if (r == pc::Read::ok && pc::is_gzip(text) &&
        (r = pc::gunzip(text, pc::PROBLEM_CAP)) == pc::Read::failed) {
        why = what + ": a damaged or cut-off gzip file";
        return false;
    }
    switch (r) {
    case pc::Read::ok: return true;
    case pc::Read::missing: why = what + ": cannot be opened"; break;
    case pc::Read::not_file:
        why = what + ": not a regular file (a directory, a device or a pipe)";
        break;
    case pc::Read::too_large:
        why = what + ": larger than 16 MiB, more than any problem of at most 60 x 129 takes";
        break;
    case pc::Read::failed: why = what + ": cannot be read"; break;
    }
    return false;
}

// The format named, or recognised by content when none is; MPS recognised is Format::mps
// with sniffed set, its kind told as it is read (read_other).
bool pick(const std::string& path, const std::string& text, const std::string& format,
          lp::Format& f, bool& sniffed, std::string& why) {
    sniffed = format.empty();
    const std::optional<lp::Format> want = sniffed ? lp::sniff_start(text) : format_named(format);
    if (!want) {
        why = format.empty() ? path + ": not a problem file of a known format"
                             : "format '" + format + "' is not known (own, mps, freemps, cplex)";
        return false;
    }
    f = *want;
    return true;
}

// A format other than the program's own; f becomes the kind of MPS that was recognised.
bool read_other(const std::string& text, lp::Format& f, bool sniffed, lp::General& g,
                std::string& why) {
    if (sniffed && f == lp::Format::mps) {
        bool free = false;
        const bool ok = lp::read_mps_sniffed(text, free, g, why);
        if (free) f = lp::Format::freemps;
        if (!ok) return false;
    } else if (!lp::read_as(text, f, g, why)) {
        return false;
    }
    // Readers disagree on an RHS on the MPS objective row: say which way it was taken.
    if (g.obj_rhs) {
        if (obj_rhs == ObjRhs::plus) g.c0 = g.c0 == 0 ? 0.0 : -g.c0;
        const std::string v = obj_rhs == ObjRhs::plus ? "plus" : "minus";
        std::fprintf(stderr,
                     "lpdialog: warning: the RHS of the objective row is read as %s the "
                     "objective's constant (%s; --obj-rhs %s for the other way)\n",
                     v.c_str(),
                     obj_rhs == ObjRhs::plus ? "as GLPK and lp_solve read it"
                                             : "as CPLEX and CLP read it; GLPK and lp_solve "
                                               "take plus",
                     obj_rhs == ObjRhs::plus ? "minus" : "plus");
    }
    return true;
}

} // namespace

ObjRhs obj_rhs = ObjRhs::minus;

std::vector<double> Loaded::x(const lp::Problem& p) const {
    const std::vector<double> all = lp::original_x(map, p.xopt);
    std::vector<double> out;
    for (int k : shown) out.push_back(all[size_t(k)] == 0 ? 0.0 : all[size_t(k)]);
    return out;
}

std::vector<std::string> Loaded::x_exact(const lp::Problem& p) const {
    const std::vector<lp::Q> all = res::original_x_q(map, p);
    std::vector<std::string> out;
    if (all.empty()) return out;
    for (int k : shown) out.push_back(lp::text(all[size_t(k)]));
    return out;
}

std::string Loaded::column_name(int j) const {
    for (size_t k = 0; k < shown.size(); ++k) {
        const lp::Mapping::Col& c = map.cols[size_t(shown[k])];
        if (c.kind == lp::Mapping::Kind::shift && c.v == 0 && c.j == j) return names[k];
    }
    return "x" + std::to_string(j);
}

std::string names_file(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
    return path.substr(0, dot) + ".nam";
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
    bool sniffed = false;
    if (!pick(path, text, format, f, sniffed, why)) return false;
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
    if (!read_other(text, f, sniffed, g, why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

bool load(const std::string& path, const std::string& format, lp::Problem& p, Loaded& in,
          std::string& why, const std::string* given, bool names) {
    std::string text;
    if (given)
        text = *given;
    else if (!slurp(path, text, why))
        return false;
    lp::Format f;
    bool sniffed = false;
    if (!pick(path, text, format, f, sniffed, why)) return false;
    in.format = format_name(f);
    if (f == lp::Format::own) {
        std::string reason;
        if (!lp::read_problem(p, text, &reason)) {
            why = path + ": " + cp::to_utf8(reason);
            return false;
        }
        // The names file of the base name up to its first '.', as the Data menu reads it.
        if (path != "-" && names) {
            if (!lp::rnamex(p, names_file(path))) {
                for (auto& nm : p.namex) nm.clear();
                p.lenx = 0;
            }
        }
        for (int j = 1; j <= p.ent.n; ++j) {
            in.names.push_back(p.namex[j].empty() ? "x" + std::to_string(j)
                                                  : cp::to_utf8(p.namex[j]));
            in.map.cols.push_back({lp::Mapping::Kind::shift, j, 0});
            in.shown.push_back(j - 1);
        }
        in.g = lp::from_problem(p);
        in.g.cols = in.names;
        in.map.rows.assign(1, {});
        for (int i = 0; i < p.ent.m; ++i) in.map.rows.push_back({false, i});
        in.map.m = p.ent.m, in.map.n = p.ent.n;
        return true;
    }
    lp::General g;
    const bool read = read_other(text, f, sniffed, g, why);
    in.format = format_name(f);
    if (!read) {
        why = path + ": " + why;
        return false;
    }
    if (!lp::to_problem(g, p, in.map, why)) {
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
        in.shown.push_back(int(k));
    }
    in.g = std::move(g);
    return true;
}

} // namespace cli
