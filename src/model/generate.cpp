// Random data generation.
#include "model/generate.h"

#include "model/files.h"

#include <cmath>

namespace lp {

namespace {

// A value between the bounds of row k, in the single precision the data are shown in. The
// step is kept in double: bounds near the float range would make a float step infinite.
// Bounds a save can write may still round, in float, to a number it cannot: such a value is
// taken a step towards 0.
double draw(const Bounds& bounds, int k, double step, Rand& r, bool saved) {
    float v = float(bounds[k][0] + r() * step);
    while (!storable(v)) v = std::nextafter(v, 0.0f);
    // The decimal a save writes of it, not the float's binary digits beyond it: 37.1234, not
    // 37.1234016418457.
    if (saved) return saved_value(double(v));
    return double(v);
}

} // namespace

void random_data(Entered& e, const Bounds& bounds, Rand& r, bool saved) {
    double step[3];
    for (int k = 0; k < 3; ++k) step[k] = (bounds[k][1] - bounds[k][0]) / 32767;
    // Row m + 1 and column n + 1 take numbers too, so that a size gives the data it always
    // gave; they are no part of the problem and are dropped.
    for (int i = 1; i <= e.m + 1; ++i) {
        const double bi = draw(bounds, 1, step[1], r, saved);
        if (i <= e.m) e.b[i] = bi;
        for (int j = 1; j <= e.n + 1; ++j) {
            const double aij = draw(bounds, 0, step[0], r, saved);
            if (i <= e.m && j <= e.n) e.a[i][j] = aij;
        }
    }
    for (int j = 1; j <= e.n; ++j) e.c[j] = draw(bounds, 2, step[2], r, saved);
}

} // namespace lp
