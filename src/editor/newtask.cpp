// The new-problem dialog and the criterion-type question.
#include "editor/newtask.h"

#include "model/files.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ed {

using ui::cfg;

namespace {

// One count asked on screen row y until a value in 1..limit is typed (limit checks by
// border, which says so above the limit); 0 when the user leaves with Esc.
int ask_count(int y, int (*border)(int, int), int limit) {
    int16_t v = 0;
    while (v == 0) {
        pc::region(61, y, 64, y);
        pc::bcolor(cfg.fon_menu_i);
        pc::tcolor(cfg.color_menu_i);
        pc::clr();
        if (ui::input_i(v, 3) == ui::K_ESC) {
            pc::region(pc::WHOLE);
            return 0;
        }
        v = int16_t(std::max(0, border(v, limit)));
        if (v == 0) continue;
        pc::region(61, y, 64, y);
        pc::bcolor(cfg.fon_menu);
        pc::tcolor(cfg.color_menu);
        pc::clr();
        pc::outf("%-3d", v);
    }
    pc::region(pc::WHOLE);
    return v;
}

void prompt(int y, const char* text) {
    pc::region(pc::WHOLE);
    pc::bcolor(cfg.fon_menu);
    pc::tcolor(cfg.color_menu);
    pc::goxy(25, y);
    pc::outs(text);
}

// The criterion question on row 7 of the input box, drawn in the menu colours, the current
// criterion first: 0 for "max", 1 for "min", -1 when it is left with Esc.
int ask_criterion() {
    const lp::Problem& p = lp::pb;
    pc::region(pc::WHOLE);
    pc::goxy(25, 7);
    pc::outs("Выберите тип критерия             :"_cp);
    const auto saved = cfg;
    cfg.fon_mark = cfg.fon_menu_i, cfg.fon = cfg.fon_menu;
    cfg.color_mark = cfg.color_menu_i, cfg.color = cfg.color_menu;
    const int choice = ui::bichoice(61, 67, 7, ui::extr, p.pr == 1 ? 1 : 0, ui::ESC_CANCELS);
    cfg.fon_mark = saved.fon_mark, cfg.fon = saved.fon;
    cfg.color_mark = saved.color_mark, cfg.color = saved.color;
    return choice;
}

} // namespace

void load_names(const std::string& fs_base) {
    lp::Problem& p = lp::pb;
    int bad = 0;
    if (lp::rnamex(p, fs_base + ".nam", &bad)) return;
    for (auto& nm : p.namex) nm.clear();
    p.lenx = 0;
    char l2[64];
    std::snprintf(l2, sizeof l2, "   имя x%d длиннее %d знаков"_cp, bad, 60);
    ui::lock("  Имена переменных не прочитаны:"_cp, l2);
}

int vvod_const() {
    lp::Problem& p = lp::pb;
    ui::work_frame("Блок ввода"_cp);
    ui::Hints hints(ui::STATUS_INPUT);
    ui::draw_border(23, 4, 72, 8);
    prompt(5, "Введите число ограничений         : "_cp);
    // The counts are kept aside until both are had: leaving with Esc must not cost the
    // problem the user has.
    const int m = ask_count(5, ui::borderm, lp::MAXM);
    if (m == 0) return 0;
    prompt(6, "Введите число основных переменных : "_cp);
    const int n = ask_count(6, ui::bordern, lp::MAXN);
    if (n == 0) return 0;
    // Esc here too abandons the dialog: the problem stays as it was, criterion included.
    const int crit = ask_criterion();
    if (crit < 0) return 0;
    lp::Entered& e = p.ent;
    std::strcpy(e.tip, crit == 1 ? "min" : "max");
    e.pr = crit == 1 ? 1 : -1;
    p.m = int16_t(m), p.n = int16_t(n); // the names are read for the new size
    load_names(pc::fs_name(p.name_task));
    for (auto& row : e.a) std::fill(std::begin(row), std::end(row), 0.0);
    std::fill(std::begin(e.b), std::end(e.b), 0.0);
    std::fill(std::begin(e.c), std::end(e.c), 0.0);
    std::fill(std::begin(p.numbas), std::end(p.numbas), int16_t(0));
    for (auto& row : p.d) std::fill(std::begin(row), std::end(row), 0.0);
    e.m = int16_t(m), e.n = int16_t(n);
    for (int k = 1; k <= m; ++k) std::strcpy(e.s[k], e.pr == 1 ? ">=" : "<=");
    lp::take_entered(p);
    return 1;
}

void typefun() {
    lp::Problem& p = lp::pb;
    const int now = p.pr == 1 ? 1 : 0;
    const int choice = ask_criterion();
    if (choice < 0) return;                     // Esc keeps the criterion as it is
    if (choice == now && p.tip[0] != 0) return; // nothing changed: the solution still holds
    std::strcpy(p.tip, choice == 1 ? "min" : "max");
    p.pr = choice == 1 ? 1 : -1;
    // The criterion is part of the problem as entered, and the solution was for the other.
    std::strcpy(p.ent.tip, p.tip);
    p.ent.pr = p.pr;
    lp::forget(p);
}

} // namespace ed
