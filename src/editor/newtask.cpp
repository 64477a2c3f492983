// The criterion-type question.
#include "editor/newtask.h"

#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "ui/dialog.h"
#include "ui/settings.h"

#include <cstring>

namespace ed {

using ui::cfg;

void typefun() {
    lp::Problem& p = lp::pb;
    pc::region(pc::WHOLE);
    pc::goxy(25, 7);
    pc::outs("Выберите тип критерия             :"_cp);
    // The choice is drawn in the menu colours.
    const auto saved = cfg;
    cfg.fon_mark = cfg.fon_menu_i, cfg.fon = cfg.fon_menu;
    cfg.color_mark = cfg.color_menu_i, cfg.color = cfg.color_menu;
    const int now = p.pr == 1 ? 1 : 0;
    // Esc keeps the criterion as it is.
    int choice = ui::bichoice(61, 67, 7, ui::extr, now, now);
    cfg.fon_mark = saved.fon_mark, cfg.fon = saved.fon;
    cfg.color_mark = saved.color_mark, cfg.color = saved.color;
    if (choice == now && p.tip[0] != 0) return; // nothing changed: the solution still holds
    std::strcpy(p.tip, choice == 1 ? "min" : "max");
    p.pr = choice == 1 ? 1 : -1;
    // The criterion is part of the problem as entered, and the solution was for the other.
    std::strcpy(p.ent.tip, p.tip);
    p.ent.pr = p.pr;
    lp::forget(p);
}

} // namespace ed
