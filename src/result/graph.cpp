// The graphical method's geometry, exactly: vertices as intersections of lines, their order by
// a convex hull, the recession cone from the lines' directions.
#include "result/graph.h"

#include "platform/cp866.h"

#include <algorithm>
#include <cstring>

namespace gr {

namespace {

// Twice the signed area of the triangle o, a, b: positive when the way from o through a to b turns
// counter-clockwise, 0 when the three are collinear. In exact fractions the sign needs no
// tolerance, which the hull relies on.
Q cross(const Pt& o, const Pt& a, const Pt& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// For two directions: positive when b lies counter-clockwise of a by less than half a turn, 0 when
// they are parallel or opposite, which dot then tells apart.
Q cross(const Pt& a, const Pt& b) { return a.x * b.y - a.y * b.x; }
Q dot(const Pt& a, const Pt& b) { return a.x * b.x + a.y * b.y; }
// By x, then by y: the order the hull's sweep needs, and one in which the first and last of
// collinear points are the ends of their segment.
bool less(const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Compares exactly, so a vertex where three lines meet, found once for each pair of them, is kept
// once.
void add_once(std::vector<Pt>& v, const Pt& p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

// Where two lines meet; false for parallel ones.
bool meet(const Line& l, const Line& k, Pt& p) {
    // Cramer's rule. For x1 + x2 = 4 and x1 - x2 = 0 the determinant is -2, x is -4 / -2 = 2 and y
    // is -4 / -2 = 2. Coincident lines count as parallel too, and p is then left as it was.
    const Q det = l.a1 * k.a2 - l.a2 * k.a1;
    if (det == 0) return false;
    p.x = (l.b * k.a2 - k.b * l.a2) / det;
    p.y = (l.a1 * k.b - k.a1 * l.b) / det;
    return true;
}

// A row of zero coefficients: 0 (rel) b, true or false wherever.
bool trivially_holds(const Line& l) { return l.holds(Pt{}); }

// The points where two of the lines meet and every line holds, each once; false when a line
// of zero coefficients holds nowhere.
bool corners(const std::vector<Line>& lines, std::vector<Pt>& out) {
    out.clear();
    // Rows without a line are settled first: a false one such as 0 >= 5 refutes the whole system,
    // a true one is passed over in the pairs below.
    for (const Line& l : lines)
        if (l.none() && !trivially_holds(l)) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].none()) continue;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            Pt p;
            if (lines[j].none() || !meet(lines[i], lines[j], p)) continue;
            bool ok = true;
            for (const Line& l : lines) ok = ok && l.holds(p);
            if (ok) add_once(out, p);
        }
    }
    // True with an empty out is possible, when each meeting point breaks some line, so build tests
    // for both.
    return true;
}

// The convex hull counter-clockwise, collinear points left out; one or two points for a
// point or a segment.
std::vector<Pt> hull(std::vector<Pt> p) {
    std::sort(p.begin(), p.end(), less);
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() <= 2) return p;
    std::vector<Pt> h(2 * p.size());
    size_t k = 0;
    // The lower chain, left to right: a middle point that makes no strict left turn is dropped,
    // collinear ones included.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain, back from the last point but one; t keeps the pops from eating into the
    // finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain ends by adding the first point again, so that last entry is cut off.
    h.resize(k - 1);
    return h;
}

// A direction scaled so that its larger coordinate is 1.
Pt unit(const Pt& d) {
    // Scaled by a coordinate, not by the length, as a square root would leave the fractions. (3,
    // 6) and (1, 2) both become (1/2, 1), so parallel directions compare equal in add_once.
    const Q s = std::max(Q(abs(d.x)), Q(abs(d.y)));
    return s == 0 ? d : Pt{d.x / s, d.y / s};
}

// Whether the direction keeps every line's side: a recession direction of the region.
bool recedes(const std::vector<Line>& lines, const Pt& d) {
    for (const Line& l : lines) {
        // b plays no part: far enough along d the change outweighs it, so only the sign of the
        // change per step counts.
        const Q v = l.a1 * d.x + l.a2 * d.y;
        if ((l.rel == Rel::le && v > 0) || (l.rel == Rel::ge && v < 0) ||
            (l.rel == Rel::eq && v != 0))
            return false;
    }
    return true;
}

// The extreme rays of the recession cone: it lies in the first quadrant, so its edges are
// among the axes' directions and the lines' own.
std::vector<Pt> cone(const std::vector<Line>& lines) {
    std::vector<Pt> cand = {{1, 0}, {0, 1}};
    // A line runs both ways, so both directions along it are candidates; the filter below drops
    // those that leave the quadrant or break a row.
    for (const Line& l : lines)
        if (!l.none()) cand.push_back(unit({l.a2, -l.a1})), cand.push_back(unit({-l.a2, l.a1}));
    std::vector<Pt> in;
    for (const Pt& d : cand)
        if (d.x >= 0 && d.y >= 0 && !(d.x == 0 && d.y == 0) && recedes(lines, d)) add_once(in, d);
    if (in.empty()) return {};
    // Directions in the first quadrant are at most a right angle apart, so the sign of cross
    // orders them. lo ends as the most clockwise and hi as the most counter-clockwise; build
    // depends on lo standing first.
    Pt lo = in[0], hi = in[0];
    for (const Pt& d : in) {
        if (cross(d, lo) > 0) lo = d; // d before lo counter-clockwise
        if (cross(hi, d) > 0) hi = d;
    }
    if (cross(lo, hi) == 0) return {lo};
    return {lo, hi};
}

// The result points into rays, so it lasts only as long as that vector is unchanged; null when no
// ray has d's direction.
const Pt* ray_along(const std::vector<Pt>& rays, const Pt& d) {
    for (const Pt& r : rays)
        if (cross(r, d) == 0 && dot(r, d) > 0) return &r;
    return nullptr;
}

// Reads the region, vertices, rays and criterion of g, so build calls it last. An empty region
// keeps the kind none.
void find_optimum(Geometry& g) {
    Optimum& o = g.opt;
    if (g.region == Region::empty) return;
    if (g.c1 == 0 && g.c2 == 0) {
        o.kind = Opt::whole, o.at = g.vertices.front(), o.value = g.c0;
        return;
    }
    // The sign turns for a minimum, so that below a larger gain or value is the better one in
    // either sense.
    const int s = g.max ? 1 : -1;
    auto gain = [&](const Pt& d) -> Q { return Q(s) * (g.c1 * d.x + g.c2 * d.y); };
    // Every recession direction is a non-negative mix of the extreme rays, so if none of these
    // gains, no direction does. Of two that gain, the one with the larger gain is kept.
    for (const Pt& r : g.rays)
        if (gain(r) > 0 && (o.kind != Opt::unbounded || gain(r) > gain(o.dir)))
            o.kind = Opt::unbounded, o.dir = r;
    if (o.kind == Opt::unbounded) return;
    // With no gaining ray the optimum is reached at a vertex, so comparing the vertices is enough.
    size_t best = 0;
    for (size_t k = 1; k < g.vertices.size(); ++k)
        if (Q(s) * g.value(g.vertices[k]) > Q(s) * g.value(g.vertices[best])) best = k;
    const Q v = g.value(g.vertices[best]);
    std::vector<size_t> at;
    for (size_t k = 0; k < g.vertices.size(); ++k)
        if (g.value(g.vertices[k]) == v) at.push_back(k);
    o.value = v;
    if (at.size() >= 2) {
        // Two optimal vertices of a convex polygon are the ends of one edge; the pair that
        // wraps round the list is in order the other way.
        const bool wraps = g.region == Region::bounded && at.size() == 2 && at.front() == 0 &&
                           at.back() == g.vertices.size() - 1 && g.vertices.size() > 2;
        // Of four vertices with 0 and 3 optimal, the edge runs from 3 to 0, which keeps it
        // counter-clockwise.
        o.kind = Opt::edge;
        o.at = g.vertices[wraps ? at.back() : at.front()];
        o.to = g.vertices[wraps ? at.front() : at.back()];
        return;
    }
    // A single best vertex may still begin an unbounded edge of optima, if the ray there gains
    // nothing. Maximising x2 under x2 <= 3, the front vertex is (0, 3) and ray_in is (1, 0) with
    // gain 0, so the kind becomes ray. Only the first and last vertices touch such edges.
    o.kind = Opt::vertex, o.at = g.vertices[best];
    if (g.region == Region::unbounded) {
        if (best == 0 && gain(g.ray_in) == 0)
            o.kind = Opt::ray, o.dir = g.ray_in;
        else if (best + 1 == g.vertices.size() && gain(g.ray_out) == 0)
            o.kind = Opt::ray, o.dir = g.ray_out;
    }
}

} // namespace

Pt Line::inward() const {
    switch (rel) {
    case Rel::le: return {-a1, -a2};
    case Rel::ge: return {a1, a2};
    case Rel::eq: break;
    }
    return {};
}

bool Line::holds(const Pt& p) const {
    const Q v = a1 * p.x + a2 * p.y;
    return rel == Rel::le ? v <= b : rel == Rel::ge ? v >= b : v == b;
}

// Without the none() test a row 0 = 0 would count as passing through every point.
bool Line::on(const Pt& p) const { return !none() && a1 * p.x + a2 * p.y == b; }

bool Geometry::inside(const Pt& p) const {
    for (const Line& l : lines)
        if (!l.holds(p)) return false;
    return true;
}

std::string refusal(const lp::Entered& e) {
    if (e.n == 2) return "";
    return "the graphical method draws a problem of exactly two variables, this one has " +
           std::to_string(e.n) + " (a problem of more is not reduced to two by fixing the others)";
}

Geometry build(const lp::Entered& e) {
    Geometry g;
    g.m = e.m;
    for (int i = 1; i <= e.m; ++i) {
        Line l;
        l.row = i;
        l.rel = lp::is_le(e.s[i]) ? Rel::le : lp::is_ge(e.s[i]) ? Rel::ge : Rel::eq;
        l.a1 = lp::decimal(e.a[i][1]), l.a2 = lp::decimal(e.a[i][2]), l.b = lp::decimal(e.b[i]);
        g.lines.push_back(l);
    }
    // The axes go last: row i stands at index i - 1, x1 >= 0 at m and x2 >= 0 at m + 1.
    // basis_point indexes the lines by this layout.
    g.lines.push_back({Line::AXIS1, Rel::ge, 1, 0, 0});
    g.lines.push_back({Line::AXIS2, Rel::ge, 0, 1, 0});
    g.max = e.pr < 0;
    g.c1 = lp::decimal(e.c[1]), g.c2 = lp::decimal(e.c[2]), g.c0 = lp::decimal(e.c[3]);
    std::vector<Pt> v;
    // The axes keep the region in the first quadrant, which contains no whole line, so a region
    // with any point has a vertex. No corner therefore means no feasible point.
    if (!corners(g.lines, v) || v.empty()) {
        g.region = Region::empty;
        return g;
    }
    // Asked only once a feasible point is known: the cone ignores b, so contradictory rows could
    // still give it rays.
    g.rays = cone(g.lines);
    g.region = g.rays.empty() ? Region::bounded : Region::unbounded;
    if (g.region == Region::bounded) {
        g.vertices = hull(v);
    } else {
        // The hull of the vertices and of each moved along the rays beyond all of them: the
        // vertices keep their order in it, and the moved ones stand together where the
        // boundary goes to infinity.
        Q far = 1;
        // For the vertices (0, 0) and (0, 3) with the ray (1, 0), far is 1 + 3 = 4 and the moved
        // points are (4, 0) and (4, 3).
        for (const Pt& p : v) far += abs(p.x) + abs(p.y);
        std::vector<Pt> all = v;
        for (const Pt& p : v)
            for (const Pt& r : g.rays) all.push_back({p.x + far * r.x, p.y + far * r.y});
        std::vector<Pt> h = hull(all);
        auto vertex = [&](const Pt& p) { return std::find(v.begin(), v.end(), p) != v.end(); };
        const size_t n = h.size();
        // The first vertex in order is the one that follows a moved point. In that example the
        // hull is (0, 0), (4, 0), (4, 3), (0, 3), so start is 3 and the walk wraps round to give
        // (0, 3), (0, 0).
        size_t start = 0;
        for (size_t k = 0; k < n; ++k)
            if (vertex(h[k]) && !vertex(h[(k + n - 1) % n])) start = k;
        std::vector<Pt> order;
        size_t k = start;
        while (order.size() < n && vertex(h[k])) order.push_back(h[k]), k = (k + 1) % n;
        g.vertices = order;
        const Pt& before = h[(start + n - 1) % n];
        const Pt& after = h[k];
        const Pt& first = g.vertices.front();
        const Pt& last = g.vertices.back();
        const Pt* in = ray_along(g.rays, {before.x - first.x, before.y - first.y});
        const Pt* out = ray_along(g.rays, {after.x - last.x, after.y - last.y});
        // If the neighbour in the hull is not along a ray, the cone's order decides: the boundary
        // comes in on the counter-clockwise side and leaves on the clockwise one.
        g.ray_in = in ? *in : g.rays.back();
        g.ray_out = out ? *out : g.rays.front();
    }
    find_optimum(g);
    return g;
}

Box frame(const Geometry& g, const std::vector<Pt>& points) {
    std::vector<Pt> pts = g.vertices;
    pts.insert(pts.end(), points.begin(), points.end());
    // The origin also keeps pts from being empty, so pts[0] below exists.
    pts.push_back({0, 0});
    if (g.region == Region::empty) {
        // Where the lines meet in the quadrant: what conflicts there is to be seen.
        for (size_t i = 0; i < g.lines.size(); ++i)
            for (size_t j = i + 1; j < g.lines.size(); ++j) {
                Pt p;
                if (g.lines[i].none() || g.lines[j].none() || !meet(g.lines[i], g.lines[j], p))
                    continue;
                if (p.x >= 0 && p.y >= 0) pts.push_back(p);
            }
    }
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    auto take = [&](const Pt& p) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    };
    for (const Pt& p : pts) take(p);
    Q span = std::max(Q(b.x1 - b.x0), Q(b.y1 - b.y0));
    if (span == 0) span = 1;
    if (g.region == Region::unbounded) {
        const Pt& f = g.vertices.front();
        const Pt& l = g.vertices.back();
        const Q reach = span / 2;
        take({f.x + reach * g.ray_in.x, f.y + reach * g.ray_in.y});
        take({l.x + reach * g.ray_out.x, l.y + reach * g.ray_out.y});
        span = std::max(Q(b.x1 - b.x0), Q(b.y1 - b.y0));
    }
    // An axis that spans little of the other still gets room, so that a flat region shows.
    const Q wx = std::max(Q(b.x1 - b.x0), Q(span / 4)), wy = std::max(Q(b.y1 - b.y0), Q(span / 4));
    // Points spanning 8 by 0 give wx = 8 and wy = 8 / 4 = 2, margins of 4/5 and 1/5, and a y range
    // from -1/5 to 11/5.
    const Q mx = wx / 10, my = wy / 10;
    // The upper ends come first, as they are measured from x0 and y0 before the margin is taken
    // off these.
    b.x1 = std::max(b.x1, Q(b.x0 + wx)) + mx, b.y1 = std::max(b.y1, Q(b.y0 + wy)) + my;
    b.x0 -= mx, b.y0 -= my;
    return b;
}

bool clip(const Line& l, const Box& b, Pt& from, Pt& to) {
    if (l.none()) return false;
    const Line edges[4] = {{0, Rel::eq, 1, 0, b.x0},
                           {0, Rel::eq, 1, 0, b.x1},
                           {0, Rel::eq, 0, 1, b.y0},
                           {0, Rel::eq, 0, 1, b.y1}};
    std::vector<Pt> at;
    // A line through a corner of the box meets two edges there, hence add_once. One that only
    // touches a corner gives from equal to to.
    for (const Line& e : edges) {
        Pt p;
        if (meet(l, e, p) && b.contains(p)) add_once(at, p);
    }
    if (at.empty()) return false;
    std::sort(at.begin(), at.end(), less);
    from = at.front(), to = at.back();
    return true;
}

std::vector<Pt> shade(const Geometry& g, const Box& b) {
    if (g.region == Region::empty) return {};
    std::vector<Line> lines = g.lines;
    // With the box's sides as further constraints even an unbounded region becomes a bounded one,
    // so the hull of its corners is the whole shape.
    lines.push_back({0, Rel::ge, 1, 0, b.x0});
    lines.push_back({0, Rel::le, 1, 0, b.x1});
    lines.push_back({0, Rel::ge, 0, 1, b.y0});
    lines.push_back({0, Rel::le, 0, 1, b.y1});
    std::vector<Pt> v;
    if (!corners(lines, v)) return {};
    return hull(v);
}

Columns columns(const lp::Problem& p) {
    Columns c;
    c.row.assign(size_t(p.n) + 1, 0);
    for (int i = 1; i <= p.m; ++i) {
        // bd carries a sign besides the column number, so the magnitude is taken; a 0 fails the
        // test s > 2 and records nothing.
        const int s = p.bd[i] < 0 ? -p.bd[i] : p.bd[i];
        if (s > 2 && s <= p.n) c.row[size_t(s)] = i;
        const int a = p.bn[i];
        if (a > p.n1 && a <= p.n && a > 2) c.row[size_t(a)] = i;
    }
    return c;
}

// Take x1 + x2 <= 4 and 2 x1 + x2 <= 6 with slacks 3 and 4. The basis {1, 3} leaves x2 out and row
// 1 loose, so the axis x2 = 0 and row 2 are tight and meet at (3, 0).
bool basis_point(const Geometry& g, const Columns& c, const std::vector<int>& basis, Pt& at) {
    std::vector<bool> loose(size_t(g.m) + 1, false); // a row whose slack or artificial is basic
    bool basic1 = false, basic2 = false;
    for (size_t i = 1; i < basis.size(); ++i) {
        const int j = basis[i];
        if (j == 1) basic1 = true;
        if (j == 2) basic2 = true;
        if (j > 2 && size_t(j) < c.row.size() && c.row[size_t(j)] > 0 && c.row[size_t(j)] <= g.m)
            loose[size_t(c.row[size_t(j)])] = true;
    }
    std::vector<Line> tight;
    if (!basic1) tight.push_back(g.lines[size_t(g.m)]);
    if (!basic2) tight.push_back(g.lines[size_t(g.m) + 1]);
    for (int i = 1; i <= g.m; ++i)
        if (!loose[size_t(i)] && !g.lines[size_t(i) - 1].none())
            tight.push_back(g.lines[size_t(i) - 1]);
    // Any pair that is not parallel will do: in a true basis every tight line passes through its
    // point.
    for (size_t i = 0; i < tight.size(); ++i)
        for (size_t j = i + 1; j < tight.size(); ++j)
            if (meet(tight[i], tight[j], at)) return true;
    return false;
}

std::string Stop::label() const {
    std::string s;
    for (int k : its) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
}

// Points A, A, B, A give stop A the iterations 0, 1, 3 and stop B the iteration 2, with the walk
// 0, 1, 0.
Path path(const Geometry& g, const std::vector<Pt>& points) {
    Path p;
    for (size_t k = 0; k < points.size(); ++k) {
        size_t at = 0;
        while (at < p.stops.size() && !(p.stops[at].x == points[k])) ++at;
        if (at == p.stops.size()) p.stops.push_back({points[k], g.inside(points[k]), {}});
        p.stops[at].its.push_back(int(k));
        if (p.walk.empty() || p.walk.back() != int(at)) p.walk.push_back(int(at));
    }
    return p;
}

std::string verdict(const Geometry& g) {
    if (g.region == Region::empty) return "Нет допустимых решений"_cp;
    if (g.opt.kind == Opt::unbounded) return "Критерий не ограничен"_cp;
    return "";
}

} // namespace gr
