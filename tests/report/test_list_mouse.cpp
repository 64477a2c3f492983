// The wheel and clicks in the lists and analysis tables: each mouse script against the keys
// it stands for, on every such screen; the screen and the highlighted entry must come out
// alike.
#include "../common/fixture.h"
#include "model/files.h"
#include "report/basis.h"
#include "report/prices.h"
#include "report/resources.h"
#include "report/solution.h"
#include "solver/analysis.h"
#include "solver/methods.h"
#include "ui/help.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace ui;

namespace {

// max the sum of x1..x16 with x_k <= k: 16 rows, 16 variables, every list over a page.
std::string tall() {
    std::string t = "max 16 16 ";
    for (int j = 1; j <= 16; ++j) t += " 1";
    t += " 0";
    for (int i = 1; i <= 16; ++i) {
        t += " ";
        for (int j = 1; j <= 16; ++j) t += j == i ? " 1" : " 0";
        t += " <= " + std::to_string(i);
    }
    return t;
}

struct Screen {
    const char* name;
    std::function<void()> show;
};
const Screen screens[] = {
    {"Intervals", [] { rep::a_tabl_c(); }},
    {"PriceChange", [] { rep::vvod_c(6); }},
    {"Solution", [] { rep::solution(); }},
    {"BasicSolution",
     [] {
         int cur = 1;
         lp::inbasis(lp::pb, cur);
     }},
    {"Purchases",
     [] {
         const int mt = std::min<int>(lp::pb.m, 10);
         rep::a_tabl(mt);
         rep::vvod_a(3, lp::pb.m, mt, 8, 52, 10, 77, mt + 9, 1);
     }},
};

// A key, the wheel (1 down, -1 up), or a click dy rows below the highlighted entry.
struct Ev {
    enum { key, wheel, click } kind;
    int v;
};
Ev K(int k) { return {Ev::key, k}; }
Ev W(int dir) { return {Ev::wheel, dir}; }
Ev C(int dy) { return {Ev::click, dy}; }
struct ListMove {
    const char* name;
    std::vector<Ev> mouse;
    std::vector<int> keys;
};
std::vector<Ev> rep_ev(Ev e, int n) { return std::vector<Ev>(size_t(n), e); }
std::vector<int> rep_key(int k, int n) { return std::vector<int>(size_t(n), k); }
template <class T> std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const ListMove moves[] = {
    {"WheelDownScrolls", rep_ev(W(1), 20), rep_key(K_DOWN, 20)},
    {"WheelUpScrolls", std::vector<Ev>{K(K_END)} + rep_ev(W(-1), 17),
     std::vector<int>{K_END} + rep_key(K_UP, 17)},
    // Above the entries, on the table's head, a click selects nothing, nor acts as a key.
    {"ClickOnAnEntryThenAboveThem", {C(3), C(-6)}, {K_DOWN, K_DOWN, K_DOWN}},
    {"ClickOnAnEntryAfterAScroll", rep_ev(W(1), 20) + std::vector<Ev>{C(-2)},
     rep_key(K_DOWN, 20) + std::vector<int>{K_UP, K_UP}},
};

struct ListMouse : UiTest, ::testing::WithParamInterface<std::tuple<Screen, ListMove>> {
    // The screen's first cell in the highlight's colours.
    static pc::Pos cursor() {
        for (int y = 3; y <= 21; ++y)
            for (int x = 2; x <= 79; ++x)
                if (attr(x, y) == (cfg.fon_mark << 4 | cfg.color_mark)) return {x, y};
        return {};
    }
    // The screen on the solved problem with the events played into it, each click at the
    // next of at, dy rows off.
    void open(const std::vector<Ev>& evs, const std::vector<pc::Pos>& at = {}) {
        UiTest::SetUp();
        lp::an = lp::Analysis{};
        ASSERT_TRUE(lp::read_problem(lp::pb, tall()));
        ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
        lp::intust(lp::pb);
        size_t k = 0;
        for (const Ev& e : evs) {
            if (e.kind == Ev::key) s.key(e.v);
            if (e.kind == Ev::wheel) s.wheel(40, 12, e.v);
            if (e.kind == Ev::click) s.click(at[k].x, at[k].y + e.v), ++k;
        }
        const auto show = std::get<0>(GetParam()).show;
        play([&] {
            work_frame("Анализ"_cp);
            show();
        });
    }
    // Each click where the highlight stood after what came before it.
    void run(const std::vector<Ev>& evs) {
        std::vector<Ev> done;
        std::vector<pc::Pos> at;
        for (const Ev& e : evs) {
            if (e.kind == Ev::click) {
                open(done, at);
                at.push_back(cursor());
            }
            done.push_back(e);
        }
        open(evs, at);
    }
};

TEST_P(ListMouse, DoesWhatTheKeysDo) {
    const ListMove& m = std::get<1>(GetParam());
    std::vector<Ev> keys;
    for (int k : m.keys) keys.push_back(K(k));
    run(keys);
    std::vector<std::string> by_keys;
    for (int y = 1; y <= 25; ++y) by_keys.push_back(pc::row(y));
    const pc::Pos at_keys = cursor();
    run(m.mouse);
    std::vector<std::string> by_mouse;
    for (int y = 1; y <= 25; ++y) by_mouse.push_back(pc::row(y));
    EXPECT_EQ(cursor(), at_keys);
    EXPECT_EQ(by_mouse, by_keys);
    EXPECT_NE(at_keys, pc::Pos{});
}
INSTANTIATE_TEST_SUITE_P(
    Lists, ListMouse, ::testing::Combine(::testing::ValuesIn(screens), ::testing::ValuesIn(moves)),
    [](const auto& i) {
        return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
    });

} // namespace
