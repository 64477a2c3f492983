// The graphical method: a problem of two variables as the plane sees it, in exact fractions.
// Every constraint a half-plane bounded by its line, the feasible region a polygon (its
// vertices the exact intersections of those lines), the objective's gradient and its best
// vertex, edge or direction, and the path a method walked over the vertices of its bases.
// Plain data for whoever draws it (the SVG of the command line, the screen): nothing here
// draws, and nothing is in doubles but what a drawer takes from it.
#pragma once
#include "model/problem.h"
#include "solver/exact.h"

#include <string>
#include <vector>

namespace gr {

using lp::Q;

struct Pt {
    Q x, y;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};

enum class Rel { le, ge, eq };

// A boundary a1 x1 + a2 x2 (rel) b: constraint row 1..m as entered, or an axis (x1 >= 0,
// x2 >= 0). A row of zero coefficients has no line: it holds everywhere or nowhere.
struct Line {
    static constexpr int AXIS1 = -1, AXIS2 = -2; // the rows of x1 >= 0 and x2 >= 0
    int row = 0;
    Rel rel = Rel::le;
    Q a1, a2, b;
    bool axis() const { return row < 0; }
    bool none() const { return a1 == 0 && a2 == 0; }
    // The normal pointing into the feasible side; (0, 0) for an equation (its line alone).
    Pt inward() const;
    bool holds(const Pt& p) const; // whether the point is on the feasible side or the line
    bool on(const Pt& p) const;    // whether the point is on the line
};

// The feasible region: no point, a bounded polygon (possibly a segment or one point), or an
// unbounded one.
enum class Region { empty, bounded, unbounded };

// What the criterion comes to: no feasible point; a single optimal vertex; an edge of
// alternative optima (from, to its ends); alternative optima along an unbounded edge (from
// its vertex along dir); unbounded along dir; or constant, every feasible point optimal.
enum class Opt { none, vertex, edge, ray, unbounded, whole };
struct Optimum {
    Opt kind = Opt::none;
    Pt at, to; // the vertex (vertex, ray, whole: a vertex of the region), or the edge's ends
    Pt dir;    // ray, unbounded: the direction
    Q value;   // the criterion at the optimum (not for none or unbounded)
};

struct Box {
    Q x0, y0, x1, y1;
    bool contains(const Pt& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

struct Geometry {
    int m = 0;
    std::vector<Line> lines; // the rows 1..m in order, then the two axes
    Region region = Region::empty;
    // The region's vertices counter-clockwise, a degenerate one (where three lines meet)
    // once. An unbounded region's boundary comes in from infinity along -ray_in to
    // vertices.front() and leaves vertices.back() along ray_out.
    std::vector<Pt> vertices;
    Pt ray_in, ray_out;
    std::vector<Pt> rays; // the extreme directions of the region's recession cone (0 to 2)
    bool max = true;      // the criterion's sense
    Q c1, c2, c0;         // F = c1 x1 + c2 x2 + c0; (c1, c2) is the gradient
    Optimum opt;
    Q value(const Pt& p) const { return c1 * p.x + c2 * p.y + c0; }
    bool inside(const Pt& p) const; // feasible, exactly
};

// Why a problem is not for the graphical method, "" when it is: it has two main variables.
std::string refusal(const lp::Entered& e);
// The geometry of the problem as entered, its values the decimals the user sees; the
// problem must have two variables (refusal gives "").
Geometry build(const lp::Entered& e);

// The part of the plane that matters: the region's vertices, the given points (the path's)
// and the origin, with a margin; an unbounded region reaches along its rays half as far again
// as the rest spans; an empty one shows where its lines meet in the quadrant.
Box frame(const Geometry& g, const std::vector<Pt>& points = {});
// The part of the line within the box: false when it misses the box (or is no line).
bool clip(const Line& l, const Box& b, Pt& from, Pt& to);
// The region within the box, counter-clockwise: the polygon to shade (empty when nothing of
// the region is in the box; one or two points when the region is a point or a segment).
std::vector<Pt> shade(const Geometry& g, const Box& b);

// The tableau's columns as the canonical form laid them: the row each slack and artificial
// column stands for, the main columns 1 and 2 as they are.
struct Columns {
    std::vector<int> row; // by column: its row for a slack or an artificial, 0 for x1, x2
};
// Of the problem after a method's run (its slacks in bd, the artificial columns beyond n1
// in the starting basis bn).
Columns columns(const lp::Problem& p);
// The point (x1, x2) of a basis (the column basic in each row 1..m), exactly: the main
// columns out of it are 0 and the rows none of whose slack or artificial columns are in it
// are tight. False when those do not fix a point (a basis that is none).
bool basis_point(const Geometry& g, const Columns& c, const std::vector<int>& basis, Pt& at);

// The path of a run over the plane: points[k] the point of iteration k's basis (0 the
// start, k after k pivots). A pivot that stays on the point (degenerate) adds its number to
// it, and a point visited again takes the later numbers too.
struct Stop {
    Pt x;
    bool inside = false;       // false: drawn hollow (the first phase's or the dual method's)
    std::vector<int> its;      // the iterations at it, ascending
    std::string label() const; // "3,4"
};
struct Path {
    std::vector<Stop> stops;
    std::vector<int> walk; // the stops in the order walked, a stay not repeated
};
Path path(const Geometry& g, const std::vector<Pt>& points);

// Words of the picture: the region empty or the criterion unbounded, CP866; "" otherwise.
std::string verdict(const Geometry& g);

} // namespace gr
