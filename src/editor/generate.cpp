// Random data generation.
#include "editor/generate.h"

#include "editor/editor.h"
#include "model/files.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "solver/exact.h"
#include "ui/console.h"
#include "ui/grid.h"
#include "ui/settings.h"

#include <algorithm>
#include <cstring>

namespace ed {

using ui::cfg;

lp::Bounds bougen = {{lp::START_LOW, lp::START_HIGH},
                     {lp::START_LOW, lp::START_HIGH},
                     {lp::START_LOW, lp::START_HIGH}};

namespace {

// Every bound below the methods' infinity, or the bounds as they were and false.
bool bounds_fit(const double (&before)[3][2]) {
    for (auto& row : bougen)
        for (double b : row)
            if (!lp::storable(b)) {
                std::copy(&before[0][0], &before[0][0] + 6, &bougen[0][0]);
                ui::lock("   Граница вне диапазона"_cp, "   (по модулю меньше 1e30)"_cp);
                return false;
            }
    return true;
}

void bounds_table() {
    ui::work_frame("Генерация данных"_cp);
    const int x = 15, y = 8;
    ui::outtabl(x, y, {1, 32, 42, 52}, {1, 3, 7});
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
    const struct {
        int col, row;
        const char* text;
    } texts[] = {
        {6, 2, "Генерируемые элементы"_cp},
        {35, 2, "Нижняя"_cp},
        {44, 2, "Верхняя"_cp},
        {3, 4, "Коэффициенты матрицы условий"_cp},
        {3, 5, "Свободные члены ограничений"_cp},
        {3, 6, "Коэффициенты целевой функции"_cp},
    };
    for (const auto& t : texts) {
        pc::goxy(x + t.col - 1, y + t.row - 1);
        pc::outs(t.text);
    }
    // After the grid, which clears the work area it stands in.
    pc::bcolor(cfg.fon);
    pc::goxy(20, 7);
    pc::outs("Границы изменения генерируемых параметров"_cp);
}

} // namespace

bool generate() {
    lp::Problem& p = lp::pb;
    bounds_table();
    // Esc leaves the problem, its solution and the bounds as they were: generating over a
    // problem is never the way out of the table.
    double before[3][2];
    std::memcpy(before, bougen, sizeof before);
    if (ui::intablf(bougen, 0, 0, 2, 1, 47, 11, 9) != ui::K_F2) {
        std::memcpy(bougen, before, sizeof before);
        return false;
    }
    if (!bounds_fit(before)) return false;
    ui::wait("     Генерация входных данных"_cp, 1);
    lp::Rand r{static_cast<unsigned long>(ui::time())};
    // Into the problem as entered, whatever a method left in the tableau.
    lp::random_data(p.ent, bougen, r, lp::fractions);
    commit_entered();
    write_work();
    return true;
}

} // namespace ed
