// The colour palette dialog: its sample screen, the five colours stepped with F1-F5 and shown
// at once, and the user's problem, which it leaves as it found it.
#include "editor/palette.h"
#include "editor_fixture.h"
#include "platform/clock.h"

#include <array>
#include <cstring>
#include <memory>

using namespace ui;

namespace {

struct PaletteTest : EditorTest {
    // Opens the dialog and plays the keys; it is left waiting unless they leave it.
    bool palette(std::initializer_list<int> keys) {
        for (int k : keys) s.key(k);
        return play(ed::palitra);
    }
    static int bg(int x, int y) { return attr(x, y) >> 4 | (attr(x, y) & 0x80 ? 8 : 0); }
    static int fg(int x, int y) { return attr(x, y) & 15; }
    // Backgrounds of the five swatches, in the order of F1-F5.
    static std::vector<int> swatches() {
        std::vector<int> v;
        for (int k = 0; k < 5; ++k) v.push_back(bg(17 + 10 * k, 20));
        return v;
    }
    static std::vector<int> colours() {
        return {cfg.color, cfg.fon, cfg.fon_tabl, cfg.fon_mark, cfg.fon_help};
    }
};

// The screen without the sample's numbers.
const char* const frame_rows = R"(
╔══════════════════════════════ Настройка палитры ═════════════════════════════╗
║        ╔═══════════════════ Типичный пример экрана ═════════════════╗        ║
║        ║ Тип критерия   max                                         ║        ║
║        ║      ┌────┬──────────────────────────────┬───┬──────┐      ║        ║
)";
const char* const lower_rows = R"(
║        ║      └────┴──────────────────────────────┴───┴──────┘      ║        ║
║        ║──────────────────────── Сообщения ─────────────────────────║        ║
║        ║                                                            ║        ║
║        ╚════════════════════════════════════════════════════════════╝        ║
║                                                                              ║
║               F1-цвет   F2-цвет   F3-цвет   F4-цвет   F5-цвет                ║
║                текста      фона    таблиц   маркера    помощи                ║
║                                                                              ║
║                                                                              ║
║───────────────────────────────── Сообщения ──────────────────────────────────║
║ Меняйте цвета нажатием клавиш F1 - F5,   ESC-выход                           ║
╚══════════════════════════════════════════════════════════════════════════════╝

)";

} // namespace

TEST_F(PaletteTest, SampleScreen) {
    EXPECT_FALSE(palette({}));
    expect_rows(2, frame_rows);
    expect_rows(7, R"(
║        ║      ├────┼──────────────────────────────┤   ├──────┤      ║        ║
║        ║      │    │  x1    x2    x3    x4    x5  │огр│ B    │      ║        ║
║        ║      ├────┼──────────────────────────────┼───┼──────┤      ║        ║
)");
    expect_rows(13, lower_rows);
    // The sample's numbers, drawn from the clock step in their order: row by row the
    // right-hand side, then six coefficients (the sixth and the fourth row unseen), then the
    // objective.
    pc::rnd_seed(unsigned(ui::time()));
    auto next = [] { return double(float(pc::rnd() * 200.0 / 32767 - 100)); };
    double b[5], a[5][7], c[6];
    for (int k = 1; k <= 4; ++k) {
        b[k] = next();
        for (int j = 1; j <= 6; ++j) a[k][j] = next();
    }
    for (int j = 1; j <= 5; ++j) c[j] = next();
    std::string f = "║        ║      │ F  │";
    for (int j = 1; j <= 5; ++j) f += shown(c[j]) + " ";
    expect_rows(6, f + "│тип│      │      ║        ║");
    for (int k = 1; k <= 3; ++k) {
        std::string row = "║        ║      │ y" + std::to_string(k) + " │";
        for (int j = 1; j <= 5; ++j) row += shown(a[k][j]) + " ";
        expect_rows(9 + k, row + "│<= │" + shown(b[k]) + " │      ║        ║");
    }
    EXPECT_EQ(marked(), (pc::Pos{23, 10})); // the editor's first cell, as it stands
    EXPECT_EQ(swatches(), colours());
    EXPECT_EQ(bg(40, 25), cfg.fon_help);
}

namespace {

struct Step {
    const char* name;
    int key;
    int16_t Settings::*colour;
    int x, y;     // a cell that shows that colour
    bool is_text; // as its text colour, else as its background
};
struct Steps : PaletteTest, ::testing::WithParamInterface<Step> {};

} // namespace

TEST_P(Steps, EachKeyStepsItsColourAndTheScreenShowsIt) {
    const Step& st = GetParam();
    const int k = st.key - K_F1;
    std::vector<int> want = colours();
    want[size_t(k)] = (want[size_t(k)] + 1) % 16; // the initial 15 of the text goes to 0
    EXPECT_FALSE(palette({st.key}));
    EXPECT_EQ(colours(), want);
    EXPECT_EQ(swatches(), want); // its swatch repainted, the others as they were
    EXPECT_EQ(st.is_text ? fg(st.x, st.y) : bg(st.x, st.y), cfg.*st.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Steps,
    ::testing::Values(Step{"Text", K_F1, &Settings::color, 18, 19, true},
                      Step{"Background", K_F1 + 1, &Settings::fon, 5, 10, false},
                      Step{"MessageLine", K_F1 + 1, &Settings::fon, 60, 23, false},
                      Step{"Tables", K_F1 + 2, &Settings::fon_tabl, 30, 11, false},
                      Step{"Marker", K_F1 + 3, &Settings::fon_mark, 23, 10, false},
                      Step{"StatusLine", K_F1 + 4, &Settings::fon_help, 40, 25, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(PaletteTest, SixteenStepsBringAColourBack) {
    cfg.color = 9;
    std::initializer_list<int> keys = {K_F1, K_F1, K_F1, K_F1, K_F1, K_F1, K_F1, K_F1,
                                       K_F1, K_F1, K_F1, K_F1, K_F1, K_F1, K_F1, K_F1};
    EXPECT_FALSE(palette(keys));
    EXPECT_EQ(cfg.color, 9);
    EXPECT_EQ(colours(), (std::vector<int>{9, 0, 1, 5, 7}));
    EXPECT_TRUE(palette({'x', K_ENTER, K_ESC})); // other keys only draw again
    EXPECT_EQ(colours(), (std::vector<int>{9, 0, 1, 5, 7}));
    EXPECT_EQ(pc::scr.x2, 80); // the region is the whole screen again
}

TEST_F(PaletteTest, TheUsersProblemComesBack) {
    problem(4, 7, "min");
    lp::Problem& p = lp::pb;
    p.name_task = "mine";
    p.namex[2] = "beta";
    p.xopt[1] = 2.5;
    p.sol = lp::Sol::optimal;
    p.w_oppl = 1;
    geo.nt = 7, geo.mt = 4, geo.first_col = 3;
    const auto before = std::make_unique<lp::Problem>(p);
    const Geom g = geo;
    auto same = [&] {
        const lp::Problem& q = lp::pb;
        EXPECT_EQ(q.m, before->m);
        EXPECT_EQ(q.n, before->n);
        EXPECT_STREQ(q.tip, before->tip);
        EXPECT_EQ(q.name_task, before->name_task);
        EXPECT_EQ(q.namex[2], "beta");
        EXPECT_EQ(std::memcmp(q.a, before->a, sizeof q.a), 0);
        EXPECT_EQ(std::memcmp(q.b, before->b, sizeof q.b), 0);
        EXPECT_EQ(std::memcmp(q.c, before->c, sizeof q.c), 0);
        EXPECT_EQ(std::memcmp(q.s, before->s, sizeof q.s), 0);
        EXPECT_EQ(q.xopt[1], 2.5);
        EXPECT_EQ(q.sol, lp::Sol::optimal);
        EXPECT_EQ(q.w_oppl, 1);
        EXPECT_EQ(q.ent.m, 4);
        EXPECT_EQ(q.ent.n, 7);
        EXPECT_EQ(std::memcmp(q.ent.a, before->ent.a, sizeof q.ent.a), 0);
        EXPECT_EQ(std::memcmp(q.ent.s, before->ent.s, sizeof q.ent.s), 0);
        EXPECT_EQ((std::array{geo.nt, geo.mt, geo.first_col}),
                  (std::array{g.nt, g.mt, g.first_col}));
        EXPECT_EQ(ed::newcol, 0);
    };
    EXPECT_TRUE(palette({K_F1 + 2, K_ESC}));
    same();
    EXPECT_EQ(cfg.fon_tabl, 2);
    // However the dialog is left: here the script ends inside it.
    EXPECT_FALSE(palette({K_F1}));
    same();
}
