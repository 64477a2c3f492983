// What a solved problem's reports say, whoever renders them (the screens, the print file, the
// command line): the state of the last calculation, the criterion, the value of every column
// with its name, and the analysis tables of the resources and the prices. Each renderer
// writes the figures in its own form; none works them out on its own.
#pragma once
#include "model/problem.h"

#include <string>
#include <vector>

namespace res {

// What the tableau holds: nothing solved, a calculation that failed, the optimum of the last
// method, or the basic solution of a basis the user named.
enum class State { none, failed, optimal, basic };
State state(const lp::Problem& p);
// Only the optimum or a named basis's solution is a result; anything else in the tableau
// (another problem's, a failed run's artificial values) is not.
inline bool has_result(State s) { return s == State::optimal || s == State::basic; }

// A column of the tableau: one of the problem's own, or a slack or an artificial one the
// method brought in.
enum class Column { main, slack, artificial };
Column kind(const lp::Problem& p, int j);
// The criterion's value, the objective's constant included; exactly as Value::exact.
inline double criterion(const lp::Problem& p) { return p.a[p.m + 1][p.n + 1]; }
std::string criterion_q(const lp::Problem& p);

// Every figure beside its double has its exact value "p/q" while the tableau is exact (the
// methods ran in fractions), and "" otherwise; an open side of an interval has none.
struct Value {
    int column;
    Column kind;
    std::string name; // the names file's name of one of the problem's own; "" for the others
    double value;
    std::string exact;
};
Value value(const lp::Problem& p, int j);

// Resource (row) k: its stock, what the plan uses of it, its dual estimate and the stability
// interval of its stock (an open side is -+lp::OPEN).
struct Resource {
    int row;
    double stock, used, dual, lower, upper;
    struct {
        std::string stock, used, dual, lower, upper;
    } q;
};
Resource resource(const lp::Problem& p, int k);

// Column j in the price analysis: its value, price and estimate, and its price interval.
struct Price {
    int column;
    Column kind;
    double value, cost, estimate, lower, upper;
    struct {
        std::string value, cost, estimate, lower, upper;
    } q;
};
Price price(const lp::Problem& p, int j);

struct Result {
    State state = State::none;
    double criterion = 0;
    std::string criterion_q; // exactly, as Value::exact
    std::vector<Value> x;    // columns 1..n
    // With the analysis: every resource, the priced columns, and whether the optimum is
    // degenerate (its intervals then hold for its basis only).
    std::vector<Resource> resources;
    std::vector<Price> prices;
    bool primal_degenerate = false, dual_degenerate = false;
};
// The result as the tableau holds it; with ranges, the analysis tables as last computed.
Result solution(const lp::Problem& p, bool ranges);

} // namespace res
