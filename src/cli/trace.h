// What a command-line run shows instead of the screen: the message line kept as text, a host
// for the methods, and the record of every pivot for --trace.
#pragma once
#include "cli/input.h"
#include "model/problem.h"
#include "solver/host.h"

#include <string>
#include <vector>

namespace cli {

// The methods' message line, kept in CP866 as they write it.
class MessageLine {
  public:
    void say(int col, const char* text);
    void clear_from(int col);
    // Its verdict, UTF-8: the status area from column 20, else the whole line.
    std::string verdict() const;

  private:
    std::string line_ = std::string(78, ' ');
};

// One tableau of the run and the pivot made on it.
struct Step {
    bool plan;     // in the search for the first plan, else in the method
    int iteration; // within its phase
    lp::Pivot::Rule rule;
    int col, row, m, n;
    std::vector<int> basis;             // 1..m
    std::vector<std::vector<double>> a; // rows 1..m+1, columns 1..n+1
    std::vector<double> cost;           // 1..n
};

class Trace {
  public:
    explicit Trace(const Loaded&) {}
    void pivot(const lp::Problem& p, const lp::Pivot& pv);
    void finish(const lp::Problem& p); // the tableau the run ended on
    std::string text() const;
    std::string json() const;
    std::string latex(const std::string& verdict, double objective) const;

  private:
    static Step snap(const lp::Problem& p, const double* cost);
    std::vector<Step> steps_;
    Step last_{};
    bool ended_ = false;
    int plan_its_ = 0, method_its_ = 0;
};

class CliHost : public lp::Host {
  public:
    CliHost(MessageLine& line, Trace* trace, long limit)
        : line_(line), trace_(trace), limit_(limit) {}
    void say(int col, const char* text) override { line_.say(col, text); }
    void clear_line() override { line_.clear_from(1); }
    void clear_from(int col) override { line_.clear_from(col); }
    void bright(int col, const char* text) override {
        line_.clear_from(col);
        line_.say(col, text);
    }
    int key() override { return 13; }
    int browse(const lp::Problem&, const double*, int) override { return 13; }
    bool esc() override;
    void pivot(const lp::Problem& p, const lp::Pivot& pv) override;
    bool limited() const { return limited_; }

  private:
    MessageLine& line_;
    Trace* trace_;
    long limit_, pivots_ = 0;
    bool limited_ = false;
};

} // namespace cli
