// What a command-line run shows instead of the screen: a host for the methods, and the record
// of every pivot for --trace.
#pragma once
#include "cli/input.h"
#include "model/problem.h"
#include "solver/exact.h"
#include "solver/host.h"

#include <string>
#include <vector>

namespace cli {

// One tableau of the run and the pivot made on it.
struct Step {
    bool plan;     // in the search for the first plan, else in the method
    int iteration; // within its phase
    lp::Pivot::Rule rule;
    int col, row, m, n;
    std::vector<int> basis;             // 1..m
    std::vector<std::vector<double>> a; // rows 1..m+1, columns 1..n+1
    std::vector<double> cost;           // 1..n
    // The same exactly, where the tableau was (the methods ran in fractions); else empty.
    std::vector<std::vector<lp::Q>> q;
    std::vector<lp::Q> qcost;
    bool exact() const { return !q.empty(); }
};

// Why the step's pivot is the one made, in words: a line for the entering column and one for
// the leaving row (their order the rule's). With tex, fractions are LaTeX's mathematics.
std::vector<std::string> reasons(const Step& s, bool tex);

// A figure in LaTeX's mathematics: the shortest decimal that reads back as the same double,
// its exponent as a power of ten.
std::string tex_decimal(double v);
// A fraction in LaTeX's mathematics: \frac{p}{q}, its sign before it; an integer as it is.
std::string tex_frac(const lp::Q& v);

class Trace {
  public:
    explicit Trace(const Loaded&) {}
    void pivot(const lp::Problem& p, const lp::Pivot& pv);
    void finish(const lp::Problem& p); // the tableau the run ended on
    std::string text() const;
    // With exact, each tableau's rows have their exact values beside them ("rows_exact").
    std::string json(bool exact = false) const;
    // The tableaux the pivots were made on, and the last one (null before finish).
    const std::vector<Step>& steps() const { return steps_; }
    const Step* last() const { return ended_ ? &last_ : nullptr; }
    // Each tableau's heading in the trace, those of steps() and then the last's, UTF-8.
    std::vector<std::string> headings() const;

  private:
    static Step snap(const lp::Problem& p, const double* cost);
    std::vector<Step> steps_;
    Step last_{};
    bool ended_ = false;
    int plan_its_ = 0, method_its_ = 0;
};

// The methods' host on the command line: no screen, every key Enter, every pivot traced.
class CliHost : public lp::Host {
  public:
    explicit CliHost(Trace* trace) : trace_(trace) {}
    int key() override { return 13; }
    int browse(const lp::Problem&, const double*, int) override { return 13; }
    void pivot(const lp::Problem& p, const lp::Pivot& pv) override {
        if (trace_) trace_->pivot(p, pv);
    }

  private:
    Trace* trace_;
};

} // namespace cli
