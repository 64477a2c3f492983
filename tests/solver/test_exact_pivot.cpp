// The exact pivot against the plain rational arithmetic it shortens: every cell the same
// fraction in lowest terms, the doubles beside them the same, for tableaux of small numbers
// (the machine-word path and its 2^31 edge), of long ones sharing a determinant (as a
// tableau's cells do) and of unrelated ones.
#include "model/problem.h"
#include "solver/exact.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace lp;

namespace {

enum class Data { small, edge, minors, unrelated };

struct Maker {
    std::mt19937_64 rng;
    Data kind;
    mpz_class det;

    mpz_class bits(int b) {
        mpz_class z = 0;
        for (int k = 0; k < b; k += 60) z = (z << 60) + mpz_class(std::to_string(rng() >> 4));
        return z >> ((b + 59) / 60 * 60 - b);
    }
    mpz_class signed_bits(int b) { return rng() % 2 ? mpz_class(-bits(b)) : bits(b); }

    Q value() {
        if (rng() % 5 == 0) return Q(0); // zeros are passed over: the branches around them
        Q v;
        switch (kind) {
        case Data::small:
            v = Q(signed_bits(1 + int(rng() % 31)), bits(1 + int(rng() % 31)) + 1);
            break;
        case Data::edge: {
            // Around 2^31, where the machine words stop, and beyond, where they would overflow.
            const long long near[] = {
                2147483647LL, 2147483648LL, 2147483646LL, 4294967295LL, 8589934591LL, 1, 3};
            mpz_class num(std::to_string(near[rng() % 7])), den(std::to_string(near[rng() % 7]));
            v = Q(rng() % 2 ? mpz_class(-num) : num, den);
            break;
        }
        case Data::minors:
            // A minor over the determinant, in lowest terms: denominators dividing each other.
            v = Q(signed_bits(40 + int(rng() % 200)), det);
            break;
        case Data::unrelated:
            v = Q(signed_bits(1 + int(rng() % 160)), bits(1 + int(rng() % 160)) + 1);
            break;
        }
        v.canonicalize();
        return v;
    }
};

void check_pivot(Data kind, uint64_t seed, bool objective) {
    const int m = 6, n = 9;
    Maker mk{std::mt19937_64(seed), kind, 0};
    mk.det = mk.bits(180) + 1;
    auto p = std::make_unique<Problem>();
    p->m = m, p->n = n;
    fractions = true;
    exact_sync(*p);
    ASSERT_TRUE(exact(*p));
    for (int i = 1; i <= m + 1; ++i)
        for (int j = 1; j <= n + 1; ++j) set(*p, i, j, mk.value());
    const int row = 1 + int(mk.rng() % m), col = 1 + int(mk.rng() % n);
    if (sgn(*exact_cell(*p, row, col)) == 0) {
        Q piv(mpz_class(7), mk.det);
        piv.canonicalize();
        set(*p, row, col, piv);
    }
    std::vector<Q> was(size_t(m + 2) * size_t(n + 2));
    auto before = [&](int i, int j) -> Q& { return was[size_t(i) * size_t(n + 2) + size_t(j)]; };
    for (int i = 1; i <= m + 1; ++i)
        for (int j = 1; j <= n + 1; ++j) before(i, j) = *exact_cell(*p, i, j);
    qx::peres(*p, col, row, objective);
    const Q& piv = before(row, col);
    for (int i = 1; i <= m + 1; ++i)
        for (int j = 1; j <= n + 1; ++j) {
            Q want = before(i, j);
            if (j == col)
                want = i == row ? 1 : 0;
            else if (i == row)
                want = before(i, j) / piv;
            else if (i <= m || objective)
                want = before(i, j) - before(i, col) * (before(row, j) / piv);
            const Q& got = *exact_cell(*p, i, j);
            const std::string at = std::to_string(i) + "," + std::to_string(j);
            // Both parts, so that a value right but not in lowest terms is told too.
            EXPECT_EQ(got.get_num(), want.get_num()) << at;
            EXPECT_EQ(got.get_den(), want.get_den()) << at;
            EXPECT_EQ(p->a[i][j], nearest(want)) << at;
        }
    fractions = false;
    exact_sync(*p);
}

TEST(ExactPivot, SameFractionsAsPlainRationals) {
    for (Data kind : {Data::small, Data::edge, Data::minors, Data::unrelated})
        for (uint64_t seed = 1; seed <= 40; ++seed)
            for (bool objective : {false, true}) {
                SCOPED_TRACE("kind " + std::to_string(int(kind)) + " seed " + std::to_string(seed) +
                             (objective ? " with objective" : ""));
                check_pivot(kind, seed, objective);
                if (HasFatalFailure() || HasFailure()) return;
            }
}

} // namespace
