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
#include <cmath>
#include <cstring>

namespace ed {

using ui::cfg;

double bougen[3][2] = {{0, 100}, {0, 100}, {0, 100}};

namespace {

// A value between the bounds of row k, in the single precision the data are shown in. The
// step is kept in double: bounds near the float range would make a float step infinite.
// Bounds a save can write may still round, in float, to a number it cannot: such a value is
// taken a step towards 0.
double draw(int k, double step, Rand& r) {
    float v = float(bougen[k][0] + r() * step);
    while (!lp::storable(v)) v = std::nextafter(v, 0.0f);
    // In fractions a value is the decimal a save writes of it, not the float's binary digits
    // beyond it: 37.1234, not 37.1234016418457.
    if (lp::fractions) return lp::saved_value(double(v));
    return double(v);
}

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
    // Into the problem as entered, whatever a method left in the tableau.
    lp::Entered& e = p.ent;
    double step[3];
    for (int k = 0; k < 3; ++k) step[k] = (bougen[k][1] - bougen[k][0]) / 32767;
    ui::wait("     Генерация входных данных"_cp, 1);
    Rand r{static_cast<unsigned long>(ui::time())};
    // Row m + 1 and column n + 1 take numbers too, so that a size gives the data it always
    // gave; they are no part of the problem and are dropped.
    for (int i = 1; i <= e.m + 1; ++i) {
        const double bi = draw(1, step[1], r);
        if (i <= e.m) e.b[i] = bi;
        for (int j = 1; j <= e.n + 1; ++j) {
            const double aij = draw(0, step[0], r);
            if (i <= e.m && j <= e.n) e.a[i][j] = aij;
        }
    }
    for (int j = 1; j <= e.n; ++j) e.c[j] = draw(2, step[2], r);
    commit_entered();
    write_work();
    return true;
}

} // namespace ed
