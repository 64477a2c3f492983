// The problem editor on the scripted backend: a problem whose every value says where it
// stands, the editor opened on it, and a check that the table on the screen shows the
// problem as it is now, whatever scrolling, insertion or deletion brought it there.
#pragma once
#include "../common/files.h"
#include "../common/fixture.h"
#include "editor/editor.h"
#include "model/problem.h"
#include "ui/console.h"
#include "ui/geom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

struct EditorTest : UiTest {
    testfs::WorkDir work;

    // Coefficient a[i][j] = 1000 i + j (zero where i + j is a multiple of 7, to see blanks),
    // b[i] = i + 0.5, c[j] = j + 0.25, the constant 7; relations cycle "<=", "==", ">=".
    static void problem(int m, int n, const char* tip = "max") {
        lp::Problem& p = lp::pb;
        p.m = int16_t(m), p.n = int16_t(n);
        std::strcpy(p.tip, tip);
        p.pr = std::strcmp(tip, "min") == 0 ? 1 : -1;
        for (int i = 1; i <= m; ++i) {
            for (int j = 1; j <= n; ++j) p.a[i][j] = (i + j) % 7 == 0 ? 0 : 1000.0 * i + j;
            p.b[i] = i + 0.5;
            std::strcpy(p.s[i], i % 3 == 1 ? "<=" : i % 3 == 2 ? "==" : ">=");
        }
        for (int j = 1; j <= n; ++j) p.c[j] = j + 0.25;
        p.c[n + 1] = 7;
        lp::enter(p);
    }
    // Opens the editor on the current problem and plays the keys; the editor is left waiting
    // for the next one unless the keys leave it.
    bool edit(std::initializer_list<int> keys) {
        for (int k : keys) s.key(k);
        return play([] {
            ui::work_frame("Блок ввода"_cp);
            ed::edit_problem();
        });
    }

    // The number as its field shows it: blank for zero.
    static std::string shown(double v) {
        if (v == 0) return "     ";
        return ui::ftoscr(v, 5);
    }
    static std::string fmt(const char* f, int v) {
        char b[16];
        std::snprintf(b, sizeof b, f, v);
        return b;
    }
    static int cells(const std::string& utf8) {
        int n = 0;
        for (unsigned char ch : utf8) n += (ch & 0xC0) != 0x80;
        return n;
    }
    // The screen cell that carries the cursor's highlight first, or {0, 0}.
    static pc::Pos marked() {
        const int at = (ui::cfg.fon_mark << 4) | ui::cfg.color_mark;
        for (int y = 1; y <= 25; ++y)
            for (int x = 1; x <= 80; ++x)
                if (attr(x, y) == at) return {x, y};
        return {0, 0};
    }
    // First row and column the page shows, read from its labels.
    static int first_row() { return std::atoi(txt(geom().x1 - 3, 11, 2).c_str()); }
    static int first_col() { return std::atoi(txt(geom().x1 + 3, 9, 3).c_str()); }

    struct Geometry {
        int nt, mt, left, x1, y1, x2, y2;
    };
    static Geometry geom() {
        const lp::Entered& p = lp::pb.ent;
        Geometry g;
        g.nt = std::min<int>(p.n, 10), g.mt = std::min<int>(p.m, 10);
        g.left = 32 - 3 * g.nt, g.x1 = g.left + 6, g.y1 = 11;
        g.x2 = g.x1 + 6 * g.nt - 1, g.y2 = g.y1 + g.mt - 1;
        return g;
    }

    // The table shows the problem as it stands: frame, labels, every value of the page its
    // labels name, and nothing of it left beside or below.
    static testing::AssertionResult shows_problem() {
        const lp::Entered& p = lp::pb.ent;
        const Geometry g = geom();
        const int fr = first_row(), fc = first_col();
        auto fail = [&](const std::string& what, int x, int y, const std::string& want) {
            return testing::AssertionFailure()
                   << what << " at (" << x << ", " << y << "): want '" << want << "', screen '"
                   << txt(x, y, cells(want)) << "'";
        };
        if (fr < 1 || fr > p.m - g.mt + 1 || fc < 1 || fc > p.n - g.nt + 1)
            return testing::AssertionFailure()
                   << "page " << fr << ", " << fc << " of " << p.m << " x " << p.n;
        auto expect = [&](int x, int y, const std::string& want) {
            return txt(x, y, cells(want)) == want;
        };
#define LPD_EXPECT(what, x, y, want)                                                               \
    do {                                                                                           \
        const std::string w_ = (want);                                                             \
        if (!expect(x, y, w_)) return fail(what, x, y, w_);                                        \
    } while (0)
        const int W = 6 * g.nt + 18, right = g.left + W - 1;
        for (int y : {6, 8, 10, g.y2 + 1}) {
            LPD_EXPECT("left frame", g.left, y, y == 6 ? "┌" : y == g.y2 + 1 ? "└" : "├");
            LPD_EXPECT("right frame", right, y, y == 6 ? "┐" : y == g.y2 + 1 ? "┘" : "┤");
        }
        LPD_EXPECT("objective label", g.left + 2, 7, "F");
        LPD_EXPECT("constant", g.x2 + 6, 7, shown(p.c[p.n + 1]));
        for (int q = 0; q < g.nt; ++q) {
            const int x = g.x1 + 6 * q, col = fc + q;
            LPD_EXPECT("objective", x, 7, shown(p.c[col]) + " ");
            LPD_EXPECT("header", x + 2, 9, fmt("x%-3d", col));
        }
        for (int r = 0; r < g.mt; ++r) {
            const int y = g.y1 + r, row = fr + r;
            LPD_EXPECT("row label", g.x1 - 4, y, fmt("y%-2d", row));
            const std::string rel = p.s[row];
            LPD_EXPECT("relation", g.x2 + 1, y,
                       "│" + std::string(2 - std::min<size_t>(2, rel.size()), ' ') + rel + " │");
            LPD_EXPECT("right-hand side", g.x2 + 6, y, shown(p.b[row]) + " │");
            for (int q = 0; q < g.nt; ++q)
                LPD_EXPECT("cell", g.x1 + 6 * q, y, shown(p.a[row][fc + q]) + " ");
        }
        for (int y = 6; y <= 21; ++y) {
            if (g.left > 2)
                LPD_EXPECT("left of the table", 2, y, std::string(size_t(g.left - 2), ' '));
            if (right < 79)
                LPD_EXPECT("right of the table", right + 1, y,
                           std::string(size_t(79 - right), ' '));
            if (y > g.y2 + 1) LPD_EXPECT("below the table", 2, y, std::string(78, ' '));
        }
        LPD_EXPECT("message separator", 2, 22, "─────────────────────────────────");
#undef LPD_EXPECT
        return testing::AssertionSuccess();
    }
};
