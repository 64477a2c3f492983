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
    std::vector<std::string> names; // the input's variables, UTF-8, in their order
    // How the program's columns give back the input's variables: x = offset + sum of
    // factor * xopt[column] over its terms.
    struct Term {
        int column;
        double factor;
    };
    struct Var {
        double offset = 0;
        std::vector<Term> terms;
    };
    std::vector<Var> vars;
    double objective_offset = 0; // what the objective of the input adds to the program's

    std::vector<double> x(const lp::Problem& p) const;
    double objective(const lp::Problem& p) const;
    std::string column_name(int j) const; // the name of tableau column j in reports
};

// Reads path ("-": standard input) as format ("" to recognise it); false with the reason.
// given: the text already read from path.
bool load(const std::string& path, const std::string& format, lp::Problem& p, Loaded& in,
          std::string& why, const std::string* given = nullptr);
// The same as other tools' general problem, for converting it; f the format it was in.
bool read_general(const std::string& path, const std::string& format, lp::General& g, lp::Format& f,
                  std::string& why);
std::optional<lp::Format> format_named(const std::string& name);

} // namespace cli
