// The problem a command reads: from a file or standard input, in the program's own format
// (and, where recognised, other tools' formats), with its variables' names.
#pragma once
#include "model/formats.h"
#include "model/problem.h"

#include <optional>

#include <string>
#include <vector>

namespace cli {

struct Loaded {
    std::string format;             // the format it was read in
    std::vector<std::string> names; // the input's variables reported, UTF-8, in their order
    lp::Mapping map;                // how the program's columns give back the input's ones
    std::vector<int> shown;         // the columns of map the names stand for
    lp::General g;                  // the problem as the input states it

    std::vector<double> x(const lp::Problem& p) const;
    // The same exactly ("p/q"), empty without an exact tableau.
    std::vector<std::string> x_exact(const lp::Problem& p) const;
    double objective(const lp::Problem& p) const { return p.a[p.m + 1][p.n + 1]; }
    std::string column_name(int j) const; // the name of tableau column j in reports
};

// The names file the program reads beside a problem file: the base name up to its first '.'.
std::string names_file(const std::string& path);

// Reads path ("-": standard input) as format ("" to recognise it); false with the reason.
// given: the text already read from path; names: whether the names file beside it is read.
bool load(const std::string& path, const std::string& format, lp::Problem& p, Loaded& in,
          std::string& why, const std::string* given = nullptr, bool names = true);
// The same as other tools' general problem, for converting it; f the format it was in.
bool read_general(const std::string& path, const std::string& format, lp::General& g, lp::Format& f,
                  std::string& why);
std::optional<lp::Format> format_named(const std::string& name);
// How an RHS on the MPS objective row is read: minus the constant (the default) or plus it.
enum class ObjRhs { minus, plus };
extern ObjRhs obj_rhs;

} // namespace cli
