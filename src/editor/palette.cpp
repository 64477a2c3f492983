// The colour palette dialog.
#include "editor/palette.h"

#include "editor/editor.h"
#include "model/problem.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <cstring>
#include <memory>

namespace ed {

using ui::cfg;

namespace {

// The user's problem, put back however the dialog is left. The sample
// would otherwise replace unsaved work for good.
class Aside {
  public:
    Aside() : p_(std::make_unique<lp::Problem>(lp::pb)) {}
    ~Aside() {
        lp::pb = *p_;
        newcol = 0;
    }
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

  private:
    std::unique_ptr<lp::Problem> p_; // far too large for the stack
};

// Three constraints over five variables, numbers between -100 and 100.
void sample() {
    lp::pb = lp::Problem{};
    lp::Entered& p = lp::pb.ent;
    p.m = 3, p.n = 5;
    pc::rnd_seed(unsigned(ui::time()));
    auto r = [] { return double(float(pc::rnd() * 200.0 / pc::RND_MAX - 100)); };
    // Row 4 and column 6 take numbers too, so that the sample is the one it always was.
    for (int k = 1; k <= 4; ++k) {
        p.b[k] = r();
        for (int j = 1; j <= 6; ++j) p.a[k][j] = r();
    }
    for (int j = 1; j <= 5; ++j) p.c[j] = r();
    for (int k = 1; k <= 3; ++k) std::strcpy(p.s[k], "<=");
}

int16_t* const colours[5] = {&cfg.color, &cfg.fon, &cfg.fon_tabl, &cfg.fon_mark, &cfg.fon_help};

// The whole screen in the colours as they are now, so that a change shows everywhere at once:
// the work frame, the message line and the status line as well as the sample.
void screen() {
    ui::work_frame("Настройка палитры"_cp);
    pc::region(16, 18, 66, 20);
    for (int k = 1; k <= 5; ++k) pc::outf(" F%d-цвет  "_cp, k);
    pc::outs("\n\r  текста      фона    таблиц   маркера    помощи"_cp);
    for (int k = 0; k < 5; ++k) ui::paint(17 + 10 * k, 20, 23 + 10 * k, 20, *colours[k], cfg.color);
    ui::mline();
    pc::outs(" Меняйте цвета нажатием клавиш F1 - F5,   ESC-выход"_cp);
    ui::ramka(10, 3, 71, 17, "Типичный пример экрана"_cp, 1);
    pc::goxy(12, 4);
    pc::outs("Тип критерия   max"_cp);
    pc::tcolor(cfg.color);
    tabl(17, 5, 5, 3);
    vvod(5, 3, 5, 23, 10, 52, 12);
}

} // namespace

void palitra() {
    Aside keep;
    sample();
    newcol = 1;
    for (;;) {
        screen();
        int key = ui::getkey();
        if (key == ui::K_ESC) break;
        if (key >= ui::K_F1 && key < ui::K_F1 + 5) {
            int16_t& c = *colours[key - ui::K_F1];
            c = int16_t((c + 1) % 16);
        }
    }
    pc::bcolor(cfg.fon);
    pc::region(pc::WHOLE);
}

} // namespace ed
