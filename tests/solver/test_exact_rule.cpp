// The size rule of the exact methods: the problems a class or a reference file brings are
// always solved in fractions; a problem whose solve in fractions takes seconds is refused.
#include "corpus.h"
#include "model/files.h"
#include "model/problem.h"
#include "solver/exact.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

using namespace lp;

namespace {

// A dense problem of m x n whose coefficients, right-hand sides and costs are all v().
template <class Value> std::unique_ptr<Entered> dense(int m, int n, Value v) {
    auto e = std::make_unique<Entered>();
    e->m = int16_t(m), e->n = int16_t(n);
    std::strcpy(e->tip, "max");
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) e->a[i][j] = v();
        e->b[i] = v();
        std::strcpy(e->s[i], i % 4 == 0 ? ">=" : "<=");
    }
    for (int j = 1; j <= n; ++j) e->c[j] = v();
    return e;
}

double six_digits(std::mt19937& rng) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", 1 + 99 * (double(rng()) / 4294967296.0));
    return std::strtod(buf, nullptr);
}

TEST(ExactRule, ClassroomSizesAreNeverRefused) {
    // The longest values a double has: 17 significant digits, and integers of 309.
    const double longest[] = {0.12345678901234567, -98765.432109876543, 1e308,
                              -1.7976931348623157e308};
    for (int m = 1; m <= 10; ++m)
        for (int n = 1; n <= 10; ++n) {
            int k = 0;
            auto e = dense(m, n, [&] { return longest[k++ % 4]; });
            EXPECT_FALSE(too_large_for_fractions(*e)) << m << " x " << n;
        }
}

TEST(ExactRule, DenseLargestOfSixDigitsIsRefused) {
    std::mt19937 rng(60129);
    auto e = dense(MAXM, MAXN, [&] { return six_digits(rng); });
    EXPECT_TRUE(too_large_for_fractions(*e));
}

TEST(ExactRule, LargestOfSmallIntegersIsSolved) {
    // Its numbers stay short: the solve in fractions takes about a second.
    std::mt19937 rng(60129);
    auto e = dense(MAXM, MAXN, [&] { return double(1 + rng() % 9); });
    EXPECT_FALSE(too_large_for_fractions(*e));
}

TEST(ExactRule, ReferenceProblemsAreSolved) {
    int files = 0;
    for (const std::string& dir : {corpus::dir(), std::string(LPD_TEST_DATA) + "/robust/"})
        for (const auto& f : std::filesystem::directory_iterator(dir)) {
            if (f.path().extension() != ".lp") continue;
            auto p = std::make_unique<Problem>();
            std::string why;
            ASSERT_EQ(load(*p, f.path().string(), &why), Load::ok) << f.path() << ": " << why;
            EXPECT_FALSE(too_large_for_fractions(p->ent)) << f.path();
            ++files;
        }
    EXPECT_GT(files, 40);
}

} // namespace
