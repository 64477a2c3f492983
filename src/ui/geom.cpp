// The shared page geometry.
#include "ui/geom.h"

namespace ui {

Geom geo;

void tableau_geom(int n, int m) {
    geo.lw = 6;
    geo.nn = int16_t((69 - 2 * geo.lw) / geo.lw);
    geo.nt = int16_t(n < geo.nn ? n : geo.nn);
    geo.mt = int16_t(m < 10 ? m : 10);
    geo.xh = int16_t(43 - (geo.lw * geo.nt) / 2);
    geo.yh = 9;
}

} // namespace ui
