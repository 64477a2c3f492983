// A method's verdict judged on the data rather than on the tableau. Pivots on the small
// differences of nearly parallel rows grow the tableau's entries far beyond the data, and the
// residue rules of zfunk and peres, relative to those entries, can then erase a genuine
// estimate or level. At every end the basis is factored afresh from the canonical form as the
// problem entered gives it, in long double, and where its levels or estimates say otherwise
// the tableau is laid anew from that factorisation, for the method to go on from.
#pragma once
#include "model/problem.h"

namespace lp {

// Ends re-examined in one run at most: each one that finds a fault costs a refactorisation,
// and a run whose tableau keeps drifting back is left with the verdict it reaches.
inline constexpr int RECHECKS = 8;

// What the check of an end found: the tableau's verdict holds (the tableau is untouched), or
// the tableau was laid anew from the factorised basis and the method goes on from it.
enum class Recheck { holds, rebuilt };

// The primal method's end: optimal (col 0), or unbounded along column col. Columns 1..k may
// enter; sign as in smplx. A basis whose levels prove negative is made a plan again by dual
// steps before the method goes on (their pivots counted).
Recheck recheck_primal(Problem& p, const double* cost, int sign, int k, int col);
// The plan the first phase leaves, after its artificial variables were driven out by pivots
// on small elements: its levels judged, and a basis they prove short made a plan again by
// dual steps over columns 1..k. False when it is still short.
bool confirm_plan(Problem& p, const double* cost, int k);
// Whether every pivot of the run is followed by refactor: for a first phase made again after
// its plan proved short, which otherwise would drift the same way. Set for a scope.
bool precise();
struct Precise {
    explicit Precise(bool on);
    ~Precise();
    Precise(const Precise&) = delete;
    Precise& operator=(const Precise&) = delete;

  private:
    bool was;
};
// The tableau laid anew from the factorised basis, whatever it holds: once a run's tableau
// was contradicted, its pivots in double are followed by this, or they drift again.
void refactor(Problem& p, const double* cost);
// The dual method's end: optimal (row 0), or no plan, row having no negative element.
Recheck recheck_dual(Problem& p, const double* cost, int sign, int row);

} // namespace lp
