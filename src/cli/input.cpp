// Reading a command's problem.
#include "cli/input.h"

#include "model/files.h"
#include "platform/cp866.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace cli {

namespace {

bool slurp(const std::string& path, std::string& text, std::string& why) {
    if (path == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
        return true;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        why = path + ": cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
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

bool load(const std::string& path, const std::string& format, lp::Problem& p, Loaded& in,
          std::string& why) {
    std::string text;
    if (!slurp(path, text, why)) return false;
    if (!format.empty() && format != "own") {
        why = "format '" + format + "' is not known";
        return false;
    }
    std::string reason;
    if (!lp::read_problem(p, text, &reason)) {
        why = path + ": " + cp::to_utf8(reason);
        return false;
    }
    in.format = "own";
    // The names file of the base name up to its first '.', as the Data menu reads it.
    if (path != "-") {
        const size_t slash = path.rfind('/');
        const size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
        int bad = 0;
        if (!lp::rnamex(p, path.substr(0, dot) + ".nam", &bad)) {
            for (auto& nm : p.namex) nm.clear();
            p.lenx = 0;
        }
    }
    for (int j = 1; j <= p.ent.n; ++j) {
        in.names.push_back(p.namex[j].empty() ? "x" + std::to_string(j) : cp::to_utf8(p.namex[j]));
        in.vars.push_back({0, {{j, 1}}});
    }
    return true;
}

} // namespace cli
