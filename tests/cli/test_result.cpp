// The result model is what --solve reports: the figures of its JSON are those of the model
// the screens render, made from the same problem solved by the same methods.
#include "../solver/corpus.h"
#include "cli/cli.h"
#include "json.h"
#include "model/files.h"
#include "result/result.h"
#include "solver/analysis.h"
#include "solver/methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

bool near(double got, double want) {
    return std::fabs(got - want) <= 1e-12 * std::max(1.0, std::fabs(want));
}
// An open side is null in the JSON.
bool same_side(const tjson::Value& got, double want) {
    if (std::fabs(want) >= lp::OPEN) return got.kind == tjson::Value::null;
    return got.kind == tjson::Value::number && near(got.num, want);
}

TEST(Result, TheCommandLineReportsTheModel) {
    for (const char* name : {"format_example.lp", "min_two_ge.lp", "degenerate_vertex.lp"}) {
        SCOPED_TRACE(name);
        const std::string file = corpus::dir() + name;
        cli::SolveOptions o;
        o.file = file, o.ranges = true, o.format = "json";
        std::string out, err;
        ASSERT_EQ(cli::solve(o, out, err), cli::OK) << err;
        tjson::Value v;
        ASSERT_TRUE(tjson::parse(out, v)) << out;

        auto p = std::make_unique<lp::Problem>();
        ASSERT_EQ(lp::load(*p, file), lp::Load::ok);
        lp::an = lp::Analysis{};
        ASSERT_EQ(lp::solve(*p, lp::Method::primal), lp::End::optimal);
        lp::intust(*p);
        lp::intst_c(*p, p->c);
        const res::Result r = res::solution(*p, true);
        EXPECT_EQ(r.state, res::State::optimal);
        EXPECT_TRUE(near(v["objective"].num, r.criterion));
        const auto& rows = v["resources"].arr;
        ASSERT_EQ(rows.size(), r.resources.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            const res::Resource& m = r.resources[k];
            EXPECT_EQ(int(rows[k]["row"].num), m.row);
            EXPECT_TRUE(near(rows[k]["stock"].num, m.stock));
            EXPECT_TRUE(near(rows[k]["used"].num, m.used));
            EXPECT_TRUE(near(rows[k]["dual"].num, m.dual));
            EXPECT_TRUE(same_side(rows[k]["lower"], m.lower));
            EXPECT_TRUE(same_side(rows[k]["upper"], m.upper));
        }
        const auto& prices = v["prices"].arr;
        ASSERT_EQ(prices.size(), r.prices.size());
        for (size_t j = 0; j < prices.size(); ++j) {
            const res::Price& m = r.prices[j];
            EXPECT_EQ(prices[j]["kind"].str, m.kind == res::Column::main ? "main" : "slack");
            EXPECT_TRUE(near(prices[j]["value"].num, m.value));
            EXPECT_TRUE(near(prices[j]["cost"].num, m.cost));
            EXPECT_TRUE(near(prices[j]["estimate"].num, m.estimate));
            EXPECT_TRUE(same_side(prices[j]["lower"], m.lower));
            EXPECT_TRUE(same_side(prices[j]["upper"], m.upper));
        }
        EXPECT_EQ(v["primal_degenerate"].b, r.primal_degenerate);
        EXPECT_EQ(v["dual_degenerate"].b, r.dual_degenerate);
        // The screen's values are the tableau's columns; the command line's the input's own
        // variables, which here are the first columns.
        const auto& x = v["x"];
        ASSERT_EQ(x.arr.size(), size_t(p->ent.n));
        for (size_t j = 0; j < x.arr.size(); ++j) {
            EXPECT_EQ(r.x[j].kind, res::Column::main);
            EXPECT_TRUE(near(x.arr[j]["value"].num, r.x[j].value));
        }
    }
}

// The columns' kinds as the solution screen marks them: the problem's own, the slacks of its
// inequalities and the artificial columns of its plan search.
TEST(Result, TheColumnsAreOfTheirKinds) {
    auto p = std::make_unique<lp::Problem>();
    ASSERT_EQ(lp::load(*p, corpus::dir() + "min_two_ge.lp"), lp::Load::ok);
    EXPECT_EQ(res::solution(*p, false).state, res::State::none);
    ASSERT_EQ(lp::solve(*p, lp::Method::primal), lp::End::optimal);
    const res::Result r = res::solution(*p, false);
    ASSERT_EQ(r.x.size(), 7u);
    const res::Column want[] = {res::Column::main,      res::Column::main,  res::Column::slack,
                                res::Column::slack,     res::Column::slack, res::Column::artificial,
                                res::Column::artificial};
    for (size_t j = 0; j < r.x.size(); ++j) {
        EXPECT_EQ(r.x[j].kind, want[j]) << j + 1;
        EXPECT_EQ(r.x[j].column, int(j) + 1);
    }
    EXPECT_TRUE(res::has_result(r.state));
    EXPECT_TRUE(near(r.criterion, 8));
}

} // namespace

namespace {

// --solve prints what the run told: the cycle with the iterations it joined and the end, or
// the iteration limit that stopped it.
TEST(Result, TheJsonListsTheRunsEvents) {
    const struct {
        const char* file;
        long limit;
        const char* last;
        bool cycle;
    } cases[] = {
        {"beale_cycling.lp", 0, "optimal", true},
        {"unbounded_max.lp", 0, "unbounded", false},
        {"klee_minty_8.lp", 3, "iteration_limit", false},
        {"infeasible_bounds.lp", 0, "no_plan", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cli::SolveOptions o;
        o.file = corpus::dir() + c.file, o.format = "json", o.max_iterations = c.limit;
        std::string out, err;
        cli::solve(o, out, err);
        tjson::Value v;
        ASSERT_TRUE(tjson::parse(out, v)) << out;
        const auto& events = v["events"].arr;
        ASSERT_FALSE(events.empty()) << out;
        EXPECT_EQ(events.back()["event"].str, c.last);
        int cycles = 0;
        for (const auto& e : events) {
            if (e["event"].str != "cycle") continue;
            ++cycles;
            EXPECT_EQ(e["from"].num, 1);
            EXPECT_EQ(e["to"].num, 7);
        }
        EXPECT_EQ(cycles, c.cycle ? 1 : 0);
    }
}

} // namespace
