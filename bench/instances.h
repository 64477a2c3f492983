// The benchmark's problems: dense random problems of the editor's sizes, several seeded
// instances of each, laid into the model as a read problem would be. Shared by the solver
// benchmark and the tableau digest, so the digest checks the very problems that are timed.
#pragma once
#include "model/problem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace bench {

struct Case {
    const char* label;
    int m, n;
    uint32_t seed; // the first instance's; the others follow at SEED_STEP apart
    int ge_every;  // every ge_every-th row is ">=" (0: none), so the first phase runs
};

inline constexpr Case CASES[] = {
    {"20x30", 20, 30, 2030, 0},   {"40x60", 40, 60, 4060, 0},   {"60x129", 60, 129, 60129, 0},
    {"20x30ge", 20, 30, 2031, 4}, {"40x60ge", 40, 60, 4061, 4}, {"60x129ge", 60, 129, 60130, 4},
};

// One instance's timing says little about a size: the pivot count alone varies between seeds
// by a factor of two and more.
inline constexpr int INSTANCES = 5;
inline constexpr uint32_t SEED_STEP = 1000;

inline uint32_t seed_of(const Case& k, int instance) {
    return k.seed + SEED_STEP * uint32_t(instance);
}

// What a problem file written with %7g gives back when read.
inline float as_filed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7g", v);
    return float(std::strtod(buf, nullptr));
}

struct Data {
    int m = 0, n = 0;
    std::vector<float> a; // row-major, m x n
    std::vector<float> b, c;
    std::vector<bool> ge;
    float at(int i, int j) const { return a[size_t(i) * size_t(n) + size_t(j)]; }
    float& at(int i, int j) { return a[size_t(i) * size_t(n) + size_t(j)]; }
};

// Positive coefficients and costs make every "<=" row bound the maximum. The right-hand sides
// are set around a random point x0 that every row then admits with a margin, so the problem
// is feasible also with ">=" rows; with "<=" rows alone x = 0 is the slack basis.
inline Data make(const Case& k, uint32_t seed) {
    std::mt19937 rng(seed);
    // mt19937's output is fixed by the standard, the library's distributions are not.
    auto u = [&] { return (double(rng()) + 0.5) / 4294967296.0; };
    Data d;
    d.m = k.m, d.n = k.n;
    d.a.resize(size_t(k.m) * size_t(k.n));
    d.b.resize(size_t(k.m));
    d.c.resize(size_t(k.n));
    d.ge.resize(size_t(k.m));
    for (int j = 0; j < k.n; ++j) d.c[size_t(j)] = as_filed(1 + 99 * u());
    std::vector<double> x0(size_t(k.n));
    for (double& x : x0) x = u();
    for (int i = 0; i < k.m; ++i) {
        double act = 0;
        for (int j = 0; j < k.n; ++j) {
            d.at(i, j) = as_filed(1 + 99 * u());
            act += double(d.at(i, j)) * x0[size_t(j)];
        }
        const bool ge = k.ge_every > 0 && i % k.ge_every == k.ge_every - 1;
        d.ge[size_t(i)] = ge;
        d.b[size_t(i)] = as_filed(act * (ge ? 0.5 + 0.4 * u() : 1.1 + 0.4 * u()));
    }
    return d;
}

// The problem as lp::load leaves it after reading the same numbers from a file.
inline std::unique_ptr<lp::Problem> to_problem(const Data& d) {
    auto p = std::make_unique<lp::Problem>();
    std::strcpy(p->tip, "max");
    p->pr = -1;
    p->m = int16_t(d.m), p->n = int16_t(d.n);
    for (int j = 1; j <= d.n; ++j) p->c[j] = d.c[size_t(j - 1)];
    p->c[d.n + 1] = 0;
    for (int i = 1; i <= d.m; ++i) {
        for (int j = 1; j <= d.n; ++j) p->a[i][j] = d.at(i - 1, j - 1);
        std::strcpy(p->s[i], d.ge[size_t(i - 1)] ? ">=" : "<=");
        p->b[i] = d.b[size_t(i - 1)];
        p->a[i][d.n + 1] = p->b[i];
    }
    lp::enter(*p);
    return p;
}

} // namespace bench
