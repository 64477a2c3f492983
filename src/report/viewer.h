// The simplex tableau in its one fixed layout, and browsing it with a highlighted cell.
#pragma once
#include "model/problem.h"
#include "ui/help.h"

namespace rep {

void outsmpl(const lp::Problem& p, const double* cost, int nt, int mt, int w);
// Browsing the tableau drawn by outsmpl on the page of ui::geo, F1 showing the help of the
// topic and the status line the hints of status: the key that ended browsing, Enter or Esc.
// The position is kept in ui::geo. The wheel moves the cursor as the arrows do (rows; with
// Shift columns), a click puts it on the cell clicked; with pick, where the student chooses,
// a click also ends browsing as Enter there would.
int viewsmpl(const lp::Problem& p, const double* cost, const char* topic,
             int status = ui::STATUS_TABLEAU, bool pick = false);
void s_horiz_line(int w, int nt, uint8_t c0, uint8_t j1, uint8_t j2, uint8_t j3, uint8_t c1,
                  bool blank);
void s_vert_line(int col, int h, bool shrt);

} // namespace rep
