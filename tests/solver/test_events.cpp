// A run told as data: its outcome and its events, from which the message line is written and
// the verdict read, and the iteration limit as the run's own argument.
#include "model/files.h"
#include "platform/cp866.h"
#include "result/message_line.h"
#include "solver/basis.h"
#include "solver/events.h"
#include "solver/host.h"
#include "solver/methods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace lp;

namespace {

std::string corpus(const char* name) { return std::string(LPD_TEST_DATA) + "/corpus/" + name; }

// A message line of 78 columns written from the events, and the pivots its host was told.
struct Line : res::LineHost {
    std::string line = std::string(78, ' ');
    int pivots = 0;
    void say(int col, const char* text) override {
        for (size_t k = 0; text[k] && size_t(col) - 1 + k < line.size(); ++k)
            line[size_t(col) - 1 + k] = text[k];
    }
    void clear_line() override { clear_from(1); }
    void clear_from(int col) override {
        for (size_t k = size_t(col) - 1; k < line.size(); ++k) line[k] = ' ';
    }
    void pivot(const Problem&, const Pivot&) override { ++pivots; }
    std::string utf8() const { return cp::to_utf8(line); }
};

int count(const Outcome& o, Event::Kind kind) {
    return int(std::count_if(o.events.begin(), o.events.end(),
                             [&](const Event& e) { return e.kind == kind; }));
}

struct Case {
    const char* file;
    Method how;
    End end;
    const char* words; // the verdict, as the message line shows it
    bool ran;          // the method started from a plan
};

// Each way a run ends: its verdict from the events is what the message line shows, every
// pivot the host saw is in the list, and a cycle is there with the iterations it joined.
TEST(Events, TheVerdictIsTheOneTheMessageLineShows) {
    const Case cases[] = {
        {"format_example.lp", Method::primal, End::optimal, "Решение оптимальное", true},
        {"unbounded_max.lp", Method::primal, End::unbounded, "Критерий не ограничен", true},
        {"infeasible_bounds.lp", Method::primal, End::infeasible,
         "Опорный план построить невозможно", false},
        {"beale_cycling.lp", Method::primal, End::optimal,
         "Решение оптимальное (цикл 1-7, правило наименьшего номера)", true},
        {"format_example.lp", Method::dual, End::refused,
         "Не выполняется условие псевдооптимальности", true},
        {"equations_square.lp", Method::dual, End::refused,
         "Двойственный метод неприменим: в задаче есть уравнения", false},
        {"dual_min_ge.lp", Method::dual, End::optimal, "Решение оптимальное", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.how == Method::dual ? " dual" : " primal"));
        auto p = std::make_unique<Problem>();
        ASSERT_EQ(load(*p, corpus(c.file)), Load::ok);
        Line h;
        set_host(&h);
        const Outcome o = run(*p, c.how);
        set_host(nullptr);
        EXPECT_EQ(o.end, c.end);
        EXPECT_EQ(o.method_ran, c.ran);
        EXPECT_FALSE(o.limited());
        const std::string words = cp::to_utf8(res::verdict(o));
        EXPECT_EQ(words, c.words);
        EXPECT_NE(h.utf8().find(words), std::string::npos) << h.utf8();
        EXPECT_EQ(count(o, Event::Kind::pivot), h.pivots);
        const bool beale = std::string(c.file) == "beale_cycling.lp";
        EXPECT_EQ(count(o, Event::Kind::cycle), beale ? 1 : 0);
        for (const Event& e : o.events) {
            if (e.kind == Event::Kind::cycle) {
                EXPECT_EQ(std::make_pair(e.from, e.to), std::make_pair(1, 7));
            }
        }
    }
}

// The limit is the run's: with no screen and no Esc to fake, the run stops after that many
// pivots, says nothing of a stop by the user, and a run without a limit goes to the end.
TEST(Events, TheIterationLimitIsTheRunsArgument) {
    for (const Method how : {Method::primal, Method::dual})
        for (long limit : {1L, 0L}) {
            SCOPED_TRACE(std::to_string(limit) + (how == Method::dual ? " dual" : " primal"));
            auto p = std::make_unique<Problem>();
            ASSERT_EQ(load(*p, corpus(how == Method::dual ? "dual_min_ge.lp" : "klee_minty_8.lp")),
                      Load::ok);
            set_host(nullptr);
            const Outcome o = run(*p, how, {limit});
            if (limit == 0) {
                EXPECT_EQ(o.end, End::optimal);
                EXPECT_FALSE(o.limited());
                EXPECT_GT(count(o, Event::Kind::pivot), 1);
                continue;
            }
            EXPECT_EQ(o.end, End::stopped);
            EXPECT_TRUE(o.limited());
            EXPECT_EQ(count(o, Event::Kind::pivot), limit);
            EXPECT_EQ(count(o, Event::Kind::stopped), 0);
            EXPECT_EQ(res::verdict(o), "");
        }
}

} // namespace

// The basic solutions end as the methods do: the basis named solved, or its columns found
// dependent; the tableau is then no plan of the methods'.
TEST(Events, TheBasicSolutionEndsWithItsOutcome) {
    for (const bool dependent : {false, true}) {
        SCOPED_TRACE(dependent ? "dependent" : "independent");
        auto p = std::make_unique<Problem>();
        ASSERT_EQ(load(*p, corpus("format_example.lp")), Load::ok);
        ASSERT_EQ(solve(*p, Method::primal), End::optimal);
        ASSERT_EQ(p->w_oppl, 1);
        for (int k = 1; k <= p->m; ++k) p->numbas[k] = int16_t(dependent ? 1 : k);
        set_host(nullptr);
        const Outcome o = basic_solution(*p);
        EXPECT_EQ(o.end, dependent ? End::refused : End::basic);
        ASSERT_EQ(o.events.size(), 1u);
        EXPECT_EQ(o.events[0].kind, dependent ? Event::Kind::singular : Event::Kind::basis_solved);
        EXPECT_EQ(p->sol, dependent ? Sol::failed : Sol::basic);
        EXPECT_EQ(p->w_oppl, 0);
    }
}

// A limit reached in the search for the first plan ends the run there: no pivot beyond it,
// and the run is the limit's, not a plan found or missed.
TEST(Events, TheIterationLimitHoldsInThePlanSearch) {
    auto p = std::make_unique<Problem>();
    ASSERT_EQ(load(*p, corpus("format_example.lp")), Load::ok); // a ">=" row: a first phase
    set_host(nullptr);
    const Outcome o = run(*p, Method::primal, {1});
    EXPECT_TRUE(o.limited());
    EXPECT_FALSE(o.method_ran);
    EXPECT_EQ(count(o, Event::Kind::pivot), 1);
    EXPECT_EQ(count(o, Event::Kind::no_plan), 0);
}
