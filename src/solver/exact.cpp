// The exact tableau beside the doubles, and the tableau operations on it.
#include "solver/exact.h"

#include "model/formats.h"
#include "solver/tableau.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>

namespace lp {

bool fractions = false;

namespace {

// The readers' sums of bounds times coefficients, in decimals while fractions are on.
bool add_decimals(double base, const Terms& terms, double& sum) {
    if (!fractions) return false;
    Q q = decimal(base);
    for (auto [a, b] : terms) q += decimal(a) * decimal(b);
    sum = rounded(q);
    return true;
}
const bool hooked = (add_exactly = add_decimals, true);

ExactTab* copy_tab(const ExactTab* t) { return new ExactTab(*t); }
void free_tab(ExactTab* t) { delete t; }

// A fraction's element of the tableau, sized to the problem's.
ExactTab& tab(Problem& p) { return *p.q.t; }
const ExactTab& tab(const Problem& p) { return *p.q.t; }

// The pivot's arithmetic, its operands and results in lowest terms. Where every operand is
// below 2^31 it is done in machine words, as GMP would do it (the same cross reductions), so
// the result is the same fraction; a classroom's tableau is all such numbers.
static_assert(GMP_NUMB_BITS == 64, "machine words of 64 bits");
using u128 = unsigned __int128;
constexpr mp_limb_t SMALL = mp_limb_t(1) << 31;

bool small(mpz_srcptr z) { return mpz_size(z) <= 1 && mpz_getlimbn(z, 0) < SMALL; }
bool small(const Q& v) { return small(v.get_num_mpz_t()) && small(v.get_den_mpz_t()); }

void put(mpz_ptr z, u128 mag, bool negative) {
    if (mag == 0) return mpz_set_ui(z, 0);
    mp_limb_t* d = mpz_limbs_write(z, 2);
    d[0] = mp_limb_t(mag), d[1] = mp_limb_t(mag >> 64);
    const int size = d[1] ? 2 : 1;
    mpz_limbs_finish(z, negative ? -size : size);
}

uint64_t gcd64(uint64_t a, uint64_t b) { return std::gcd(a, b); }

// v /= piv.
void divide(Q& v, const Q& piv) {
    if (!small(v) || !small(piv)) {
        mpq_div(v.get_mpq_t(), v.get_mpq_t(), piv.get_mpq_t());
        return;
    }
    const int64_t a = mpz_get_si(v.get_num_mpz_t()), c = mpz_get_si(piv.get_num_mpz_t());
    const uint64_t b = mpz_get_ui(v.get_den_mpz_t()), d = mpz_get_ui(piv.get_den_mpz_t());
    const uint64_t ua = uint64_t(a < 0 ? -a : a), uc = uint64_t(c < 0 ? -c : c);
    const uint64_t g1 = gcd64(ua, uc), g2 = gcd64(b, d);
    put(v.get_num_mpz_t(), u128(ua / g1) * (d / g2), (a < 0) != (c < 0));
    put(v.get_den_mpz_t(), u128(b / g2) * (uc / g1), false);
}

// v -= f * e for v = a/b, f = c/d, e = x/g over L = lcm(b, d): (a (L/b) g - c (L/d) x) / (L g).
// In a tableau one of b, d mostly divides the other (every cell is a minor over the basis'
// determinant, less what it shares with it), so L needs no gcd, and L mostly divides the
// numerator N. With h = gcd(N, L) (L itself then), N/h and L/h are coprime, and what is left
// to take out is gcd(N/h, g): one or two gcds where GMP's product and difference take four.
void reduce_long(Q& v, const Q& f, const Q& e) {
    mpz_srcptr b = v.get_den_mpz_t(), d = f.get_den_mpz_t(), g = e.get_den_mpz_t();
    thread_local mpz_class kb, kd, lcm, num, t, q, r, h;
    bool scale_b = false, scale_d = false; // whether a, c are multiplied by L/b, L/d
    const int order = mpz_cmp(b, d);
    if (order == 0) {
        mpz_set(lcm.get_mpz_t(), b);
    } else {
        mpz_srcptr large = order < 0 ? d : b, lesser = order < 0 ? b : d;
        mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), large, lesser);
        if (sgn(r) == 0) {
            mpz_swap((order < 0 ? kb : kd).get_mpz_t(), q.get_mpz_t());
            (order < 0 ? scale_b : scale_d) = true;
        } else {
            mpz_gcd(h.get_mpz_t(), b, d);
            mpz_divexact(kb.get_mpz_t(), d, h.get_mpz_t());
            mpz_divexact(kd.get_mpz_t(), b, h.get_mpz_t());
            scale_b = scale_d = true;
        }
        mpz_set(lcm.get_mpz_t(), large);
        if (scale_b && scale_d) mpz_mul(lcm.get_mpz_t(), b, kb.get_mpz_t());
    }
    mpz_mul(num.get_mpz_t(), v.get_num_mpz_t(), g);
    if (scale_b) mpz_mul(num.get_mpz_t(), num.get_mpz_t(), kb.get_mpz_t());
    mpz_mul(t.get_mpz_t(), f.get_num_mpz_t(), e.get_num_mpz_t());
    if (scale_d) mpz_mul(t.get_mpz_t(), t.get_mpz_t(), kd.get_mpz_t());
    mpz_sub(num.get_mpz_t(), num.get_mpz_t(), t.get_mpz_t());
    if (sgn(num) == 0) return mpq_set_ui(v.get_mpq_t(), 0, 1);
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), lcm.get_mpz_t());
    if (sgn(r) == 0) {
        mpz_set_ui(lcm.get_mpz_t(), 1);
    } else {
        mpz_gcd(h.get_mpz_t(), r.get_mpz_t(), lcm.get_mpz_t());
        mpz_divexact(q.get_mpz_t(), num.get_mpz_t(), h.get_mpz_t());
        mpz_divexact(lcm.get_mpz_t(), lcm.get_mpz_t(), h.get_mpz_t());
    }
    mpz_gcd(h.get_mpz_t(), q.get_mpz_t(), g);
    if (mpz_cmp_ui(h.get_mpz_t(), 1) == 0) {
        mpz_swap(v.get_num_mpz_t(), q.get_mpz_t());
        mpz_mul(v.get_den_mpz_t(), lcm.get_mpz_t(), g);
    } else {
        mpz_divexact(v.get_num_mpz_t(), q.get_mpz_t(), h.get_mpz_t());
        mpz_divexact(t.get_mpz_t(), g, h.get_mpz_t());
        mpz_mul(v.get_den_mpz_t(), lcm.get_mpz_t(), t.get_mpz_t());
    }
}

// v -= f * e.
void reduce(Q& v, const Q& f, const Q& e) {
    if (!small(v) || !small(f) || !small(e)) return reduce_long(v, f, e);
    const int64_t a = mpz_get_si(v.get_num_mpz_t()), c = mpz_get_si(f.get_num_mpz_t()),
                  x = mpz_get_si(e.get_num_mpz_t());
    const uint64_t b = mpz_get_ui(v.get_den_mpz_t()), d = mpz_get_ui(f.get_den_mpz_t()),
                   g = mpz_get_ui(e.get_den_mpz_t());
    const uint64_t uc = uint64_t(c < 0 ? -c : c), ux = uint64_t(x < 0 ? -x : x);
    // The term f * e in lowest terms, below 2^62 either way.
    const uint64_t g1 = gcd64(uc, g), g2 = gcd64(ux, d);
    const uint64_t tn = (uc / g1) * (ux / g2), td = (d / g2) * (g / g1);
    const bool tneg = (c < 0) != (x < 0);
    // a/b - tn/td over the least common denominator, then what the numerator shares with it.
    const uint64_t h = gcd64(b, td);
    const __int128 left = __int128(a) * __int128(td / h);
    const __int128 right = __int128(tn) * __int128(b / h);
    const __int128 num = tneg ? left + right : left - right;
    if (num == 0) return mpq_set_ui(v.get_mpq_t(), 0, 1);
    const u128 mag = num < 0 ? u128(-num) : u128(num);
    const uint64_t h2 = h == 1 ? 1 : gcd64(uint64_t(mag % h), h);
    put(v.get_num_mpz_t(), mag / h2, num < 0);
    put(v.get_den_mpz_t(), u128(b / h) * (td / h2), false);
}

} // namespace

Q decimal(double v) {
    if (v == 0 || !std::isfinite(v)) return Q(0);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = '\0'; // the exponent is read by strtol
    const char* s = buf;
    const char* end = r.ptr;
    bool neg = false;
    if (*s == '-') neg = true, ++s;
    std::string digits;
    long exp10 = 0;
    bool point = false;
    for (; s < end && *s != 'e'; ++s) {
        if (*s == '.') {
            point = true;
            continue;
        }
        digits += *s;
        if (point) --exp10;
    }
    if (s < end && *s == 'e') exp10 += std::strtol(s + 1, nullptr, 10);
    mpz_class num(digits, 10), den(1);
    if (exp10 > 0) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exp10));
        num *= p;
    } else if (exp10 < 0) {
        mpz_ui_pow_ui(den.get_mpz_t(), 10, static_cast<unsigned long>(-exp10));
    }
    Q q(num, den);
    q.canonicalize();
    return neg ? Q(-q) : q;
}

double nearest(const Q& v) {
    const double d = v.get_d();
    if (d != 0 || sgn(v) == 0) return d;
    const double tiny = std::numeric_limits<double>::denorm_min();
    return sgn(v) > 0 ? tiny : -tiny;
}

double rounded(const Q& v) {
    const double d = v.get_d();
    // get_d truncates: the neighbour away from 0 may be nearer.
    const double away = std::nextafter(d, sgn(v) < 0 ? -HUGE_VAL : HUGE_VAL);
    if (!std::isfinite(away) || sgn(v) == 0) return d;
    const Q dq(d), aq(away);
    return abs(Q(v - aq)) < abs(Q(v - dq)) ? away : d;
}

bool beside(const Q& v, double d) {
    // A cell no exact operation wrote still holds the double it was read as, the correctly
    // rounded value of its decimal, which nearest() (towards 0) need not be.
    return nearest(v) == d || rounded(v) == d;
}

std::string text(const Q& v) {
    if (v.get_den() == 1) return v.get_num().get_str();
    return v.get_num().get_str() + "/" + v.get_den().get_str();
}

namespace {

// The digits of a value as written out without an exponent, leading zeros left out: those of
// its shortest decimal's mantissa, and the zeros an integer ends in.
int digits(double v) {
    if (v == 0 || !std::isfinite(v)) return 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    int lead = 0, count = 0, zeros = 0; // significant digits; zeros since the last non-zero
    long exp10 = 0, after = 0;          // the exponent; digits after the point
    bool point = false;
    for (const char* s = buf; s < r.ptr; ++s) {
        if (*s == '.') {
            point = true;
        } else if (*s == 'e') {
            exp10 = std::strtol(s + 1, nullptr, 10);
            break;
        } else if (*s >= '0' && *s <= '9') {
            if (point) ++after;
            if (*s == '0' && lead == 0) continue;
            lead = 1, ++count;
            zeros = *s == '0' ? zeros + 1 : 0;
        }
    }
    // The mantissa's trailing zeros are significant in the integer part only.
    const long scale = exp10 - after + zeros; // the value is (count - zeros digits) * 10^scale
    const long sig = count - zeros;
    return int(scale >= 0 ? sig + scale : sig);
}

} // namespace

double fractions_estimate(const Entered& e) {
    const int m = e.m, n = e.n;
    if (m <= 0 || n <= 0) return 0;
    long sum = 0, count = 0;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            if (e.a[i][j] != 0) sum += digits(e.a[i][j]), ++count;
    int artificial = 0;
    for (int i = 1; i <= m; ++i) {
        const bool le = is_le(e.s[i]), ge = is_ge(e.s[i]);
        artificial += !(le && e.b[i] >= 0) && !(ge && e.b[i] <= 0);
    }
    const double s = count ? double(sum) / double(count) : 1.0;
    const double density = double(count) / (double(m) * n);
    const double pivots = m * (1 + 0.15 * artificial);
    const double cells = double(m) * (n + 1) * std::min(1.0, 2.5 * density);
    return pivots * cells * (0.3 + 0.012 * s * std::min(m, n)) * 1e-6;
}

bool too_large_for_fractions(const Entered& e) { return fractions_estimate(e) > FRACTIONS_BUDGET; }

void exact_sync(Problem& p) {
    if (!fractions) {
        if (p.q.t) exact_free(p.q.t), p.q.t = nullptr;
        return;
    }
    exact_copy = copy_tab;
    exact_free = free_tab;
    const int m = p.m, n = p.n;
    if (p.q.t && p.q.t->m == m && p.q.t->n == n) {
        const ExactTab& t = *p.q.t;
        auto kept = [](const Q& q, double d) { return beside(q, d); };
        bool same = true;
        for (int i = 1; i <= m + 1 && same; ++i)
            for (int j = 1; j <= n + 1 && same; ++j) same = kept(t.at(i, j), p.a[i][j]);
        for (int j = 1; j <= n && same; ++j) same = kept(t.xopt[size_t(j)], p.xopt[j]);
        if (same) return;
    }
    if (!p.q.t) p.q.t = new ExactTab;
    ExactTab& t = *p.q.t;
    t.m = m, t.n = n;
    t.a.assign(size_t(m + 2) * size_t(n + 2), Q(0));
    t.xopt.assign(size_t(n + 1), Q(0));
    for (int i = 1; i <= m + 1; ++i)
        for (int j = 1; j <= n + 1; ++j)
            if (p.a[i][j] != 0) t.at(i, j) = decimal(p.a[i][j]);
    for (int j = 1; j <= n; ++j)
        if (p.xopt[j] != 0) t.xopt[size_t(j)] = decimal(p.xopt[j]);
    t.min_teta = 0;
}

const Q* exact_cell(const Problem& p, int i, int j) {
    if (!p.q.t || i < 0 || i > p.q.t->m + 1 || j < 0 || j > p.q.t->n + 1) return nullptr;
    return &tab(p).at(i, j);
}

const Q* exact_x(const Problem& p, int j) {
    if (!p.q.t || j < 0 || j > p.q.t->n) return nullptr;
    return &tab(p).xopt[size_t(j)];
}

std::string cell_text(const Problem& p, int i, int j) {
    const Q* v = exact_cell(p, i, j);
    return v ? text(*v) : std::string();
}

std::string x_text(const Problem& p, int j) {
    const Q* v = exact_x(p, j);
    return v ? text(*v) : std::string();
}

void set(Problem& p, int i, int j, const Q& v) {
    tab(p).at(i, j) = v;
    p.a[i][j] = nearest(v);
}

namespace qx {

void zfunk(Problem& p, const double* cost) {
    ExactTab& t = tab(p);
    const int m = p.m, n = p.n;
    p.nb[n + 1] = 0;
    Q cb[ROWS];
    int rows[ROWS], nr = 0;
    for (int i = 1; i <= m; ++i)
        if (cost[p.bc[i]] != 0) cb[nr] = decimal(cost[p.bc[i]]), rows[nr++] = i;
    Q sum, term;
    for (int j = 1; j <= n + 1; ++j) {
        if (j <= n && p.nb[j] == 1) {
            set(p, m + 1, j, Q(0));
            continue;
        }
        sum = j <= n ? Q(-decimal(cost[j])) : decimal(cost[n + 1]);
        for (int k = 0; k < nr; ++k) {
            const Q& v = t.at(rows[k], j);
            if (sgn(v) == 0) continue;
            mpq_mul(term.get_mpq_t(), cb[k].get_mpq_t(), v.get_mpq_t());
            sum += term;
        }
        set(p, m + 1, j, sum);
        p.zsize[j] = 0;
    }
}

double rstolb(Problem& p, int16_t& col, int sign, int k) {
    const ExactTab& t = tab(p);
    const int z = p.m + 1;
    Q best(0);
    int at = 0;
    for (int j = 1; j <= k; ++j) {
        if (p.nb[j] == 1) continue;
        const Q& v = t.at(z, j);
        if (sgn(v) * sign <= 0) continue;
        const Q s = sign > 0 ? v : Q(-v);
        if (at == 0 || best < s) best = s, at = j;
    }
    if (at != 0) col = int16_t(at);
    return nearest(best);
}

int rstroka(Problem& p, int16_t& row, int col, bool bland) {
    ExactTab& t = tab(p);
    const int rhs = p.n + 1;
    Q mn, r;
    int found = 0;
    for (int i = 1; i <= p.m; ++i) {
        const Q& e = t.at(i, col);
        if (sgn(e) <= 0) continue;
        r = t.at(i, rhs) / e;
        if (!found || r < mn) {
            mn = r, row = int16_t(i), found = i;
        } else if (r == mn) {
            // The tie rules of the double methods, so that both modes pivot alike.
            const Q& piv = t.at(row, col);
            if (bland ? p.bc[i] < p.bc[row] : piv * 1000 < e) row = int16_t(i);
        }
    }
    if (!found) {
        p.min_teta = HUGE_VAL;
        return 0;
    }
    t.min_teta = mn;
    p.min_teta = nearest(mn);
    return 1;
}

void peres(Problem& p, int col, int row, bool objective) {
    ExactTab& t = tab(p);
    const int m = p.m, n = p.n, last = objective ? m + 1 : m;
    const Q piv = t.at(row, col);
    // The pivot row's non-zero columns but the pivot's: only they change the other rows, and
    // the pivot column is set apart.
    int nz[COLS], k = 0;
    for (int j = 1; j <= n + 1; ++j) {
        Q& v = t.at(row, j);
        if (j == col || sgn(v) == 0) continue;
        divide(v, piv);
        p.a[row][j] = nearest(v);
        nz[k++] = j;
    }
    for (int i = 1; i <= last; ++i) {
        if (i == row) continue;
        const Q& f = t.at(i, col);
        if (sgn(f) == 0) continue;
        for (int s = 0; s < k; ++s) {
            const int j = nz[s];
            Q& v = t.at(i, j);
            reduce(v, f, t.at(row, j));
            p.a[i][j] = nearest(v);
        }
    }
    for (int i = 1; i <= m + 1; ++i) mpq_set_ui(t.at(i, col).get_mpq_t(), 0, 1), p.a[i][col] = 0;
    mpq_set_ui(t.at(row, col).get_mpq_t(), 1, 1), p.a[row][col] = 1;
}

void set_xopt(Problem& p) {
    ExactTab& t = tab(p);
    for (int j = 1; j <= p.n; ++j) t.xopt[size_t(j)] = 0, p.xopt[j] = 0;
    for (int i = 1; i <= p.m; ++i) {
        const int c = p.bc[i];
        if (c < 1 || c > p.n) continue;
        t.xopt[size_t(c)] = t.at(i, p.n + 1);
        p.xopt[c] = nearest(t.xopt[size_t(c)]);
    }
}

double stroka(const Problem& p, int16_t& row) {
    const ExactTab& t = tab(p);
    const Q* v = nullptr;
    for (int i = 1; i <= p.m; ++i) {
        const Q& b = t.at(i, p.n + 1);
        if (sgn(b) < 0 && (!v || b < *v)) v = &b, row = int16_t(i);
    }
    return v ? nearest(*v) : 0.0;
}

int stolb(const Problem& p, int r, int16_t& col) {
    const ExactTab& t = tab(p);
    const int k = p.n1 > 0 && p.n1 <= p.n ? p.n1 : p.n;
    Q mn, q;
    bool found = false;
    for (int j = 1; j <= k; ++j) {
        const Q& e = t.at(r, j);
        if (sgn(e) >= 0) continue;
        q = abs(t.at(p.m + 1, j) / e);
        if (!found || q < mn) mn = q, col = int16_t(j), found = true;
    }
    return found ? 1 : 0;
}

bool beyond(const Problem& p, int r, int col) {
    const ExactTab& t = tab(p);
    const Q& e = t.at(r, col);
    return sgn(e) <= 0 || t.at(r, p.n + 1) / e > t.min_teta;
}

int largest(const Problem& p, int i, int k, const int16_t* nb, bool& positive) {
    const ExactTab& t = tab(p);
    int best = 0;
    positive = false;
    for (int j = 1; j <= k; ++j) {
        if (nb[j] != 0) continue;
        const Q& v = t.at(i, j);
        positive = positive || sgn(v) > 0;
        if (sgn(v) != 0 && (best == 0 || abs(v) > abs(t.at(i, best)))) best = j;
    }
    return best;
}

bool plan_holds(const Problem& p) {
    const ExactTab& t = tab(p);
    for (int i = 1; i <= p.m; ++i)
        if (p.bc[i] > p.n1 && sgn(t.at(i, p.n + 1)) != 0) return false;
    return true;
}

} // namespace qx

} // namespace lp
