// The graphical method drawn as SVG: the exact geometry placed on a page of pixels. Lines are
// told apart by their dash pattern as well as their colour, so that a print in black and
// white still reads.
#include "cli/svg.h"

#include "cli/text.h"
#include "platform/cp866.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

using gr::Pt;
using gr::Q;

// Red is the criterion's and purple the path's: the rows take neither.
const char* const COLOUR[] = {"#1f5fa8", "#2e8b3a", "#d35400", "#6d4c41", "#00838f", "#7a7a00"};
// Paired by index with COLOUR. The empty first entry means a solid line, and the dash attribute is
// then left out altogether.
const char* const DASH[] = {"", "9 4", "2 3", "10 3 2 3", "5 2 1 2 1 2", "14 5"};
// Must equal the length of both COLOUR and DASH. It is the modulus that picks a row's style, and
// the number of "side" markers defined for the arrows.
constexpr int STYLES = 6;

// Makes a string fit for element text and for double-quoted attributes. The apostrophe passes
// unchanged, so a value escaped here must not go into single quotes. Bytes of multibyte UTF-8
// characters match none of the cases and pass through whole.
std::string esc(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '"': o += "&quot;"; break;
        default: o += c;
        }
    }
    return o;
}

std::string px(double v) { return pc::strf("%.2f", v); }

// Maps the plane to the page. box and its four doubles must be set before a mapping is asked for,
// and W and H must be final by then too, since each mapping reads them afresh. L, T, R and B are
// the margins that hold tick labels, axis names and the headings.
struct Page {
    gr::Box box;
    double x0, y0, x1, y1; // the box in doubles
    double L = 70, T = 56, W = 600, H = 600, R = 60, B = 56;
    bool fractions = false;

    // Linear from the box to the plot: with a box from 0 to 10 and W = 600, x = 5 lands at 70 +
    // 0.5 * 600 = 370.
    double X(const Q& x) const { return L + (x.get_d() - x0) / (x1 - x0) * W; }
    // SVG counts y downwards, so the box's lower side y0 goes to T + H and its upper side y1 to T.
    double Y(const Q& y) const { return T + H - (y.get_d() - y0) / (y1 - y0) * H; }
    // The same two mappings for values that are doubles already, as the ticks are.
    double Xd(double x) const { return L + (x - x0) / (x1 - x0) * W; }
    double Yd(double y) const { return T + H - (y - y0) / (y1 - y0) * H; }
    // A direction of the plane on the page, of unit length.
    void dir(const Q& dx, const Q& dy, double& ux, double& uy) const {
        // Each component is scaled by its own axis before the length is taken. Where the axes
        // differ in scale, the direction still agrees with lines drawn through X and Y. The minus
        // turns y downwards as the page does.
        ux = dx.get_d() * W / (x1 - x0), uy = -dy.get_d() * H / (y1 - y0);
        const double l = std::hypot(ux, uy);
        // A zero direction stays zero instead of being divided by its length.
        if (l > 0) ux /= l, uy /= l;
    }
    std::string fig(const Q& v) const { return fractions ? lp::text(v) : num(v.get_d(), "%.10g"); }
    std::string point(const Pt& p) const { return "(" + fig(p.x) + ", " + fig(p.y) + ")"; }
};

// The places labels took, so that the next goes where it covers none of them.
struct Taken {
    // In page pixels, so y0 is the upper edge and y1 the lower.
    struct Rect {
        double x0, y0, x1, y1;
    };
    std::vector<Rect> rects;
    Rect area; // the page's
    // An estimate, as no font is measured here: characters times 0.62 of the font size. UTF-8
    // continuation bytes (10xxxxxx) are not counted, so a Cyrillic letter counts once. Six
    // characters at size 13 come to 6 * 13 * 0.62 = 48.36 pixels.
    static double width(const std::string& s, double size) {
        size_t chars = 0;
        for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
        return double(chars) * size * 0.62;
    }
    bool free(const Rect& r) const {
        // A box that sticks out of the page counts as taken, which keeps labels from being cut
        // off. The area must therefore be set before the first question.
        if (r.x0 < area.x0 || r.x1 > area.x1 || r.y0 < area.y0 || r.y1 > area.y1) return false;
        for (const Rect& o : rects)
            if (r.x0 < o.x1 && o.x0 < r.x1 && r.y0 < o.y1 && o.y0 < r.y1) return false;
        return true;
    }
    // Reserves a square about a centre without asking whether it is free; half is half its side.
    void add(double x, double y, double half) {
        rects.push_back({x - half, y - half, x + half, y + half});
    }
    // A text's box for its anchor: start, end or middle, y its baseline.
    static Rect box(double x, double y, double w, double size, const std::string& anchor) {
        const double x0 = anchor == "end" ? x - w : anchor == "middle" ? x - w / 2 : x;
        // The box rises one font size above the baseline and falls 0.3 of it below, for
        // descenders.
        return {x0, y - size, x0 + w, y + size * 0.3};
    }
};

// A candidate place for a label: its offset in pixels from the point, and the text anchor that
// goes with it.
struct Spot {
    double dx, dy;
    const char* anchor;
};

// A step of 1, 2 or 5 times a power of ten giving about eight ticks over the span.
double tick_step(double span) {
    // The span must be positive, for the logarithm's sake. For a span of 10, raw is 1.25 and p is
    // 1; 1 is too small, so the step is 2 and gives five intervals.
    const double raw = span / 8;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0})
        if (f * p >= raw) return f * p;
    // Reached when raw lies between 5p and 10p: a span of 56 gives raw = 7 and a step of 10.
    return 10 * p;
}

// attrs goes into the tag as it stands, so callers hand over attributes already well formed.
std::string line(double xa, double ya, double xb, double yb, const std::string& attrs) {
    return "<line x1=\"" + px(xa) + "\" y1=\"" + px(ya) + "\" x2=\"" + px(xb) + "\" y2=\"" +
           px(yb) + "\" " + attrs + "/>\n";
}

// Escapes the words but not attrs. Callers must pass s unescaped, or its entities would be escaped
// twice.
std::string text(double x, double y, const std::string& s, const std::string& attrs) {
    return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" " + attrs + ">" + esc(s) + "</text>\n";
}

// Text over a white halo of its own shape, drawn as a text beneath it so that renderers
// without paint-order show it too.
std::string haloed(double x, double y, const std::string& s, const std::string& colour,
                   const std::string& attrs, double halo) {
    // The white copy comes first because SVG paints in document order. attrs must carry no fill of
    // its own: both copies add one, and a repeated attribute is not well-formed XML.
    return text(x, y, s,
                attrs +
                    " fill=\"#ffffff\" stroke=\"#ffffff\" stroke-linejoin=\"round\" "
                    "stroke-width=\"" +
                    px(halo) + "\"") +
           text(x, y, s, attrs + " fill=\"" + colour + "\"");
}

// Where the ray from p along d leaves the box.
bool ray_end(const Pt& p, const Pt& d, const gr::Box& b, Pt& end) {
    // The line through p along d, written as an equation whose normal (d.y, -d.x) is square to d.
    // For p = (1, 2) and d = (1, 1) it is x - y = -1. Row 0 stands for no constraint.
    const gr::Line l{0, gr::Rel::eq, d.y, -d.x, d.y * p.x - d.x * p.y};
    Pt from, to;
    if (!gr::clip(l, b, from, to)) return false;
    // The dot product with d ranks points along the ray: positive ahead of p, negative behind it.
    // It is computed in exact numbers, so a point at p gives exactly zero.
    auto ahead = [&](const Pt& q) -> Q { return (q.x - p.x) * d.x + (q.y - p.y) * d.y; };
    end = ahead(to) >= ahead(from) ? to : from;
    // False where even the farther end is not ahead of p, as when p sits on the frame and d points
    // outwards. end has been written by then, so callers go by the result.
    return ahead(end) > 0;
}

// A term of the criterion's formula: "+ 5x2", the first one without its plus.
std::string term(const Page& pg, const Q& c, const std::string& name, bool first) {
    // A zero coefficient leaves no term. The caller then passes the emptiness of the formula so
    // far as first, and the second term loses its plus.
    if (c == 0) return "";
    const Q a = abs(c);
    std::string s = first ? (c < 0 ? "-" : "") : (c < 0 ? " - " : " + ");
    // A coefficient of one is left unwritten: 3 and -1 give "3 x1 - x2".
    return s + (a == 1 ? "" : pg.fig(a) + " ") + name;
}

} // namespace

// Works in two orders at once. Labels claim their places in Taken by importance: ticks, points,
// the optimum's words, row numbers, then the path's numbers. The markup is painted in document
// order, so the optimum's and the rows' labels are composed early, kept in strings of their own
// and appended near the end. Moving a block changes both which label wins a place and what covers
// what.
std::string svg(const gr::Geometry& g, const gr::Path& path, const Picture& how) {
    std::vector<Pt> pts;
    for (const gr::Stop& s : path.stops) pts.push_back(s.x);
    Page pg;
    pg.fractions = how.fractions;
    // The frame is chosen from the geometry together with the path's stops, so the points are
    // gathered first.
    pg.box = gr::frame(g, pts);
    const gr::Box& b = pg.box;
    pg.x0 = b.x0.get_d(), pg.y0 = b.y0.get_d(), pg.x1 = b.x1.get_d(), pg.y1 = b.y1.get_d();
    // One scale for both axes where the spans allow, so that the gradient stands square to
    // its level line; a page never narrower or lower than 320.
    const double ratio = (pg.y1 - pg.y0) / (pg.x1 - pg.x0);
    // The wide case fixes W at 600, the tall one H at 640. A 10 by 8 box gives 600 by 480 with
    // equal scales. A 10 by 5 box would give a height of 300; it is raised to 320, and the scales
    // then differ a little.
    if (ratio <= 640.0 / 600.0)
        pg.W = 600, pg.H = std::max(320.0, 600 * ratio);
    else
        pg.H = 640, pg.W = std::max(320.0, 640 / ratio);
    const double width = pg.L + pg.W + pg.R, height = pg.T + pg.H + pg.B;
    Taken taken;
    taken.area = {0, 0, width, height};
    // Tries the spots in the order given and takes the first whose box is free. If none is, the
    // first spot is used all the same, so a label placed here is drawn even when crowded. spots
    // must not be empty. The chosen spot comes back in got, and the caller adds its offsets.
    auto place = [&](double x, double y, const std::string& words, double size,
                     std::initializer_list<Spot> spots, Spot& got) {
        const double w = Taken::width(words, size);
        got = *spots.begin();
        for (const Spot& sp : spots)
            if (taken.free(Taken::box(x + sp.dx, y + sp.dy, w, size, sp.anchor))) {
                got = sp;
                break;
            }
        // Reserved whether or not it was free, so that later labels keep clear of it.
        taken.rects.push_back(Taken::box(x + got.dx, y + got.dy, w, size, got.anchor));
    };

    std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px(width) +
         "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(width) + " " + px(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n";
    // Clips the constraints and the level line to the plot; what is drawn outside those groups may
    // run into the margins.
    o += "<defs>\n<clipPath id=\"plot\"><rect x=\"" + px(pg.L) + "\" y=\"" + px(pg.T) +
         "\" width=\"" + px(pg.W) + "\" height=\"" + px(pg.H) + "\"/></clipPath>\n";
    // Each colour needs a marker of its own, since the arrowhead's fill is written into the marker
    // and is not taken from the line that uses it. refX = 9 puts the head's tip about at the
    // line's end.
    auto marker = [&](const std::string& id, const std::string& colour) {
        o += "<marker id=\"" + id +
             "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"7\" "
             "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
             "fill=\"" +
             colour + "\"/></marker>\n";
    };
    marker("axis", "#000000"), marker("grad", "#b0003a"), marker("walk", "#6a1b9a");
    marker("ray", "#1f5fa8");
    for (int k = 0; k < STYLES; ++k) marker("side" + std::to_string(k), COLOUR[k]);
    o += "</defs>\n";
    o += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    // The criterion above the picture.
    std::string f = term(pg, g.c1, how.x1, true);
    // With c1 = 0 the formula is still empty here, so c2 = -2 gives "-2 x2" and not " - 2 x2".
    f += term(pg, g.c2, how.x2, f.empty());
    // A criterion without variables shows its constant, zero included; otherwise the constant is
    // added only when it is not zero.
    if (f.empty())
        f = pg.fig(g.c0);
    else if (g.c0 != 0)
        f += (g.c0 < 0 ? " - " : " + ") + pg.fig(Q(abs(g.c0)));
    o += text(pg.L, 28, "F = " + f + (g.max ? " \u2192 max" : " \u2192 min"),
              "font-size=\"15\" font-weight=\"bold\"");

    // The grid and the axes with their ticks.
    const double sx = tick_step(pg.x1 - pg.x0), sy = tick_step(pg.y1 - pg.y0);
    std::vector<double> tx, ty;
    // Starts at the first multiple of the step inside the box. Repeated addition can leave a tiny
    // remainder where zero is meant; anything under a millionth of a step becomes exactly 0, which
    // the labels' v != 0 test relies on.
    for (double v = std::ceil(pg.x0 / sx) * sx; v <= pg.x1; v += sx)
        tx.push_back(std::fabs(v) < sx / 1e6 ? 0 : v);
    for (double v = std::ceil(pg.y0 / sy) * sy; v <= pg.y1; v += sy)
        ty.push_back(std::fabs(v) < sy / 1e6 ? 0 : v);
    // Painted before the rest of the plot, so that the region, axes and lines lie over it.
    o += "<g class=\"grid\" stroke=\"#e4e4e4\" stroke-width=\"1\">\n";
    for (double v : tx) o += line(pg.Xd(v), pg.T, pg.Xd(v), pg.T + pg.H, "");
    for (double v : ty) o += line(pg.L, pg.Yd(v), pg.L + pg.W, pg.Yd(v), "");
    o += "</g>\n";

    // The region shaded; its unbounded edges reach the frame.
    const std::vector<Pt> region = gr::shade(g, b);
    // The number of points decides the shape: a polygon from three up, a thick stroke for two, a
    // disc for one, and nothing for an empty region.
    if (region.size() >= 3) {
        o += "<polygon class=\"region\" fill=\"#7fb3e6\" fill-opacity=\"0.35\" stroke=\"none\" "
             "points=\"";
        for (const Pt& p : region) o += px(pg.X(p.x)) + "," + px(pg.Y(p.y)) + " ";
        o += "\"/>\n";
    } else if (region.size() == 2) {
        // A region of equations alone: a segment, or a point.
        o += "<g class=\"region\">" +
             line(pg.X(region[0].x), pg.Y(region[0].y), pg.X(region[1].x), pg.Y(region[1].y),
                  "stroke=\"#7fb3e6\" stroke-width=\"10\" stroke-opacity=\"0.6\" "
                  "stroke-linecap=\"round\"") +
             "</g>\n";
    } else if (region.size() == 1) {
        o += "<circle class=\"region\" cx=\"" + px(pg.X(region[0].x)) + "\" cy=\"" +
             px(pg.Y(region[0].y)) + "\" r=\"8\" fill=\"#7fb3e6\" fill-opacity=\"0.6\"/>\n";
    }

    // The axes run through the plane's zero, not along the edges of the frame.
    const double ox = pg.X(0), oy = pg.Y(0);
    o += "<g class=\"axes\" stroke=\"#000000\" stroke-width=\"1.3\">\n";
    // Both axes run 18 pixels past the plot into the margins, where their arrowheads and names
    // stand.
    o += line(pg.L, oy, pg.L + pg.W + 18, oy, "marker-end=\"url(#axis)\"");
    o += line(ox, pg.T + pg.H, ox, pg.T - 18, "marker-end=\"url(#axis)\"");
    for (double v : tx) o += line(pg.Xd(v), oy - 4, pg.Xd(v), oy + 4, "");
    for (double v : ty) o += line(ox - 4, pg.Yd(v), ox + 4, pg.Yd(v), "");
    o += "</g>\n<g class=\"ticks\" font-size=\"11\" fill=\"#333333\">\n";
    // Draws a tick's label and reserves its box at once. Ticks do not look for a free place; later
    // labels must go round them.
    auto tick = [&](double x, double y, const std::string& t, const char* anchor) {
        o += text(x, y, t, std::string("text-anchor=\"") + anchor + "\"");
        taken.rects.push_back(Taken::box(x, y, Taken::width(t, 11), 11, anchor));
    };
    for (double v : tx)
        if (v != 0) tick(pg.Xd(v), oy + 17, num(v, "%g"), "middle");
    for (double v : ty)
        if (v != 0) tick(ox - 8, pg.Yd(v) + 4, num(v, "%g"), "end");
    // One zero serves both axes, set below and to the left of the origin; both loops above skip
    // theirs.
    tick(ox - 6, oy + 15, "0", "end");
    o += "</g>\n";
    o += text(pg.L + pg.W + 14, oy + 20, how.x1, "font-style=\"italic\" font-size=\"15\"");
    o += text(ox + 10, pg.T - 10, how.x2, "font-style=\"italic\" font-size=\"15\"");

    // What the labels must not cover: the points.
    for (const Pt& v : g.vertices) taken.add(pg.X(v.x), pg.Y(v.y), 5);
    // Wider than a vertex's square: a stop's circle has radius 5.5 and a stroke of 2, so it
    // reaches 6.5 pixels out.
    for (const gr::Stop& s : path.stops) taken.add(pg.X(s.x.x), pg.Y(s.x.y), 7);

    // The optimum's words first: they matter most.
    const gr::Optimum& opt = g.opt;
    // The kinds that get a level line. A whole region of optima has its point ringed but no such
    // line, and an unbounded criterion is drawn apart.
    const bool level =
        opt.kind == gr::Opt::vertex || opt.kind == gr::Opt::edge || opt.kind == gr::Opt::ray;
    // Composed now to get the first choice of places, but appended after the lines and the path,
    // so that it is painted over them.
    std::string optimum;
    if (level || opt.kind == gr::Opt::whole) {
        std::vector<Pt> marks = {opt.at};
        if (opt.kind == gr::Opt::edge) marks.push_back(opt.to);
        // All the rings are reserved before any words are placed, or the first end's words could
        // cover the second end's ring.
        for (const Pt& p : marks) taken.add(pg.X(p.x), pg.Y(p.y), 10);
        optimum += "<g class=\"optimum\">\n";
        for (size_t k = 0; k < marks.size(); ++k) {
            const Pt& p = marks[k];
            const double x = pg.X(p.x), y = pg.Y(p.y);
            optimum += "<circle cx=\"" + px(x) + "\" cy=\"" + px(y) +
                       "\" r=\"9\" fill=\"none\" stroke=\"#b0003a\" stroke-width=\"2.5\"/>\n";
            std::string words = pg.point(p);
            // Both ends of an edge share one value, so it is written once, with the last mark.
            if (k + 1 == marks.size()) words += ",  F = " + pg.fig(opt.value);
            Spot sp;
            place(x, y, words, 13,
                  {{14, -12, "start"},
                   {-14, -12, "end"},
                   {14, 24, "start"},
                   {-14, 24, "end"},
                   {0, -18, "middle"},
                   {0, 30, "middle"}},
                  sp);
            optimum +=
                haloed(x + sp.dx, y + sp.dy, words, "#b0003a",
                       std::string("font-weight=\"bold\" text-anchor=\"") + sp.anchor + "\"", 4);
        }
        optimum += "</g>\n";
    }

    // Each constraint's line, its row number and an arrow into its feasible side; an
    // equation's line alone.
    o += "<g class=\"constraints\" clip-path=\"url(#plot)\" fill=\"none\" stroke-width=\"2\">\n";
    // Collected apart from the group below, which is clipped to the plot: an arrow or number near
    // the border would be cut there.
    std::string labels;
    std::vector<int> unseen; // rows whose lines miss the picture
    for (const gr::Line& l : g.lines) {
        Pt a, e;
        // Such lines get neither a stroke nor a number, and are not listed among the unseen rows.
        if (l.axis() || l.none()) continue;
        if (!gr::clip(l, b, a, e)) {
            unseen.push_back(l.row);
            continue;
        }
        // Rows count from 1 and styles from 0, so row 7 takes row 1's style again.
        const int k = (l.row - 1) % STYLES;
        const std::string colour = COLOUR[k];
        std::string attrs = "stroke=\"" + colour + "\"";
        if (*DASH[k]) attrs += std::string(" stroke-dasharray=\"") + DASH[k] + "\"";
        o += "<g class=\"row\" id=\"row" + std::to_string(l.row) + "\">" +
             line(pg.X(a.x), pg.Y(a.y), pg.X(e.x), pg.Y(e.y), attrs) + "</g>\n";
        // The unit normal on the page. For an inequality it points into the feasible side and
        // carries the arrow; an equation has no such side, and its normal serves just to set the
        // number off the line.
        double nx = 0, ny = 0;
        const Pt in = l.inward();
        if (l.rel != gr::Rel::eq)
            pg.dir(in.x, in.y, nx, ny);
        else
            pg.dir(l.a1, l.a2, nx, ny);
        // The number on the side away from the arrow, where along the line it covers nothing.
        const std::string number = std::to_string(l.row);
        double lx = 0, ly = 0;
        bool found = false;
        // Fractions of the visible segment, tried from near its far end back towards its start,
        // with 0.94 as the last resort.
        for (double t : {0.88, 0.74, 0.6, 0.46, 0.32, 0.18, 0.06, 0.94}) {
            lx = pg.X(a.x) + t * (pg.X(e.x) - pg.X(a.x));
            ly = pg.Y(a.y) + t * (pg.Y(e.y) - pg.Y(a.y));
            // The number stands 13 pixels back from the line and the arrow 18 forward. For a
            // normal pointing right their boxes span lx - 23 to lx - 3 and lx - 3 to lx + 21: they
            // touch without overlapping.
            const double cx = lx - 13 * nx, cy = ly - 13 * ny;
            const Taken::Rect r{cx - 10, cy - 10, cx + 10, cy + 10};
            const Taken::Rect arrow{std::min(lx, lx + 18 * nx) - 3, std::min(ly, ly + 18 * ny) - 3,
                                    std::max(lx, lx + 18 * nx) + 3, std::max(ly, ly + 18 * ny) + 3};
            // Both boxes must be free, and the number's centre must also lie within the plot, as
            // Taken checks the page's limits alone.
            if (taken.free(r) && taken.free(arrow) && cx > pg.L && cx < pg.L + pg.W && cy > pg.T &&
                cy < pg.T + pg.H) {
                taken.rects.push_back(r), taken.rects.push_back(arrow);
                found = true;
                break;
            }
        }
        // Crowded lines leave the number and arrow out rather than cover another's.
        if (!found) continue;
        if (l.rel != gr::Rel::eq)
            labels += line(lx, ly, lx + 18 * nx, ly + 18 * ny,
                           "stroke=\"" + colour + "\" stroke-width=\"1.6\" marker-end=\"url(#side" +
                               std::to_string(k) + ")\"");
        labels += "<g class=\"row-label\"><circle cx=\"" + px(lx - 13 * nx) + "\" cy=\"" +
                  px(ly - 13 * ny) + "\" r=\"9\" fill=\"#ffffff\" stroke=\"" + colour +
                  "\" stroke-width=\"1.4\"/>" +
                  text(lx - 13 * nx, ly - 13 * ny + 4.5, number,
                       "text-anchor=\"middle\" font-size=\"12\" font-weight=\"bold\" fill=\"" +
                           colour + "\"") +
                  "</g>\n";
    }
    o += "</g>\n";

    // The rays of an unbounded region: an arrow where each leaves the frame.
    if (g.region == gr::Region::unbounded) {
        o += "<g class=\"rays\" stroke=\"#1f5fa8\" stroke-width=\"3\">\n";
        // The incoming ray belongs to the first vertex and the outgoing one to the last, so the
        // order of the vertices matters. An unbounded region must bring at least one vertex, for
        // front() and back() to be valid.
        const Pt* ends[2][2] = {{&g.vertices.front(), &g.ray_in}, {&g.vertices.back(), &g.ray_out}};
        for (int k = 0; k < 2; ++k) {
            Pt e;
            if (!ray_end(*ends[k][0], *ends[k][1], b, e)) continue;
            double ux, uy;
            pg.dir(ends[k][1]->x, ends[k][1]->y, ux, uy);
            const double ex = pg.X(e.x), ey = pg.Y(e.y);
            // Just the last 34 pixels are drawn, as a sign that the region goes on beyond the
            // frame.
            o += line(ex - 34 * ux, ey - 34 * uy, ex, ey, "marker-end=\"url(#ray)\"");
        }
        o += "</g>\n";
    }

    // The optimum: its level line, an edge or a ray of alternative optima, the gradient.
    if (level) {
        // The constant is taken out of the value, as the line holds the variables' part alone: for
        // F = 3x1 + 2x2 + 4 at 16 it is 3x1 + 2x2 = 12.
        const gr::Line ll{0, gr::Rel::eq, g.c1, g.c2, opt.value - g.c0};
        Pt a, e;
        if (gr::clip(ll, b, a, e))
            o += "<g class=\"level\" clip-path=\"url(#plot)\">" +
                 line(pg.X(a.x), pg.Y(a.y), pg.X(e.x), pg.Y(e.y),
                      "stroke=\"#b0003a\" stroke-width=\"1.5\" stroke-dasharray=\"3 3 12 3\"") +
                 "</g>\n";
    }
    if (opt.kind == gr::Opt::edge || opt.kind == gr::Opt::ray) {
        Pt e = opt.to;
        // An edge ends at its other vertex; for a ray, ray_end replaces e with the point where it
        // leaves the frame, or nothing is drawn.
        if (opt.kind == gr::Opt::edge || ray_end(opt.at, opt.dir, b, e))
            o += "<g class=\"alternative\">" +
                 line(pg.X(opt.at.x), pg.Y(opt.at.y), pg.X(e.x), pg.Y(e.y),
                      "stroke=\"#f2b600\" stroke-width=\"8\" stroke-opacity=\"0.75\" "
                      "stroke-linecap=\"round\"") +
                 "</g>\n";
    }
    // The vertex an unbounded criterion leaves along its ray.
    const Pt& leaves = opt.kind == gr::Opt::unbounded && opt.dir == g.ray_in ? g.vertices.front()
                       : g.vertices.empty()                                  ? opt.at
                                                                             : g.vertices.back();
    // leaves is read for this kind alone, here and as the gradient's start. For the others it
    // merely has to be a valid reference, hence the fallback to opt.at when there are no vertices.
    if (opt.kind == gr::Opt::unbounded) {
        Pt e;
        if (ray_end(leaves, opt.dir, b, e))
            o += "<g class=\"unbounded\">" +
                 line(pg.X(leaves.x), pg.Y(leaves.y), pg.X(e.x), pg.Y(e.y),
                      "stroke=\"#b0003a\" stroke-width=\"5\" stroke-opacity=\"0.45\" "
                      "marker-end=\"url(#grad)\"") +
                 "</g>\n";
    }
    // A constant criterion has no direction to draw, and an empty region no point to draw it from.
    if ((g.c1 != 0 || g.c2 != 0) && g.region != gr::Region::empty) {
        Pt from = opt.kind == gr::Opt::unbounded ? leaves : opt.at;
        // The middle of an edge keeps the arrow off the two ringed ends and their words.
        if (opt.kind == gr::Opt::edge)
            from = {(opt.at.x + opt.to.x) / 2, (opt.at.y + opt.to.y) / 2};
        double ux, uy;
        pg.dir(g.c1, g.c2, ux, uy);
        const double fx = pg.X(from.x), fy = pg.Y(from.y);
        // The words run on away from the arrow: leftwards if it points left, centred if it is
        // close to vertical.
        const char* anchor = ux < -0.3 ? "end" : ux > 0.3 ? "start" : "middle";
        o += "<g class=\"gradient\">" +
             line(fx, fy, fx + 64 * ux, fy + 64 * uy,
                  "stroke=\"#b0003a\" stroke-width=\"2.2\" marker-end=\"url(#grad)\"") +
             text(fx + 72 * ux + (ux < 0 ? -4 : 4), fy + 72 * uy + 4, "grad F",
                  std::string("fill=\"#b0003a\" font-style=\"italic\" text-anchor=\"") + anchor +
                      "\"") +
             "</g>\n";
        // The gradient takes its place without asking. The row numbers are already set, so these
        // reservations steer the path's labels.
        taken.rects.push_back(
            Taken::box(fx + 72 * ux + (ux < 0 ? -4 : 4), fy + 72 * uy + 4, 45, 13, anchor));
        taken.add(fx + 40 * ux, fy + 40 * uy, 8);
    }

    // The path of the run: its segments, then its numbered points.
    o += "<g class=\"path\">\n";
    // Written as k + 1 < size() so that an empty walk does not wrap round below zero. walk holds
    // indices into stops.
    for (size_t k = 0; k + 1 < path.walk.size(); ++k) {
        const Pt& a = path.stops[size_t(path.walk[k])].x;
        const Pt& e = path.stops[size_t(path.walk[k + 1])].x;
        double xa = pg.X(a.x), ya = pg.Y(a.y), xe = pg.X(e.x), ye = pg.Y(e.y);
        const double d = std::hypot(xe - xa, ye - ya);
        // Eight pixels are trimmed at each end to clear the circles. Below 16 the trimmed segment
        // would point backwards; at 20, 4 pixels remain.
        if (d < 16) continue;
        const double ux = (xe - xa) / d, uy = (ye - ya) / d;
        taken.add(xe - 13 * ux, ye - 13 * uy, 6); // the arrowhead
        o += line(xa + 8 * ux, ya + 8 * uy, xe - 8 * ux, ye - 8 * uy,
                  "stroke=\"#6a1b9a\" stroke-width=\"2\" stroke-dasharray=\"7 3\" "
                  "marker-end=\"url(#walk)\"");
    }
    // The headings of the tableaux met at a stop, for its tooltip. Numbers without a heading are
    // passed over, so an empty list is allowed. Escaped here, since the title is put together
    // without text().
    auto tableaux = [&](const gr::Stop& s) {
        std::string t;
        for (int k : s.its)
            if (size_t(k) < how.tableaux.size()) t += "; " + esc(how.tableaux[size_t(k)]);
        return t;
    };
    for (const gr::Stop& s : path.stops) {
        const double x = pg.X(s.x.x), y = pg.Y(s.x.y);
        // Near places come first, below left foremost, then wider ones for stops that crowd
        // together.
        Spot sp;
        place(x, y, s.label(), 12,
              {{-9, 18, "end"},
               {-9, -8, "end"},
               {9, 18, "start"},
               {9, -8, "start"},
               {0, 22, "middle"},
               {0, -12, "middle"},
               {14, 26, "start"},
               {-14, 26, "end"},
               {14, -14, "start"},
               {-14, -14, "end"},
               {0, 32, "middle"}},
              sp);
        // A filled circle marks a stop with inside set, a hollow one the rest. The title, which
        // viewers show on hover, gives the steps, the exact or rounded point and the headings.
        o += std::string("<g class=\"stop\"><circle cx=\"") + px(x) + "\" cy=\"" + px(y) +
             "\" r=\"5.5\" stroke=\"#6a1b9a\" stroke-width=\"2\" fill=\"" +
             (s.inside ? "#6a1b9a" : "#ffffff") + "\"><title>" +
             (s.its.size() > 1 ? "шаги " : "шаг ") + s.label() + ": " + esc(pg.point(s.x)) +
             tableaux(s) + "</title></circle>" +
             haloed(x + sp.dx, y + sp.dy, s.label(), "#6a1b9a",
                    std::string("font-weight=\"bold\" font-size=\"12\" text-anchor=\"") +
                        sp.anchor + "\"",
                    3) +
             "</g>\n";
    }
    o += "</g>\n";

    // The vertices, each with its coordinates for a reader to find.
    o += "<g class=\"vertices\">\n";
    // Painted after the stops: with a radius of 3.5 the dot still shows on a stop's larger circle.
    for (const Pt& v : g.vertices)
        o += "<circle class=\"vertex\" cx=\"" + px(pg.X(v.x)) + "\" cy=\"" + px(pg.Y(v.y)) +
             "\" r=\"3.5\" fill=\"#000000\"><title>" + esc(pg.point(v)) + "</title></circle>\n";
    o += "</g>\n";
    // The labels held back so far go over the lines, the path and the vertices.
    o += optimum + labels;

    // A row whose line misses the picture is named, so that no reader takes it for absent.
    if (!unseen.empty()) {
        std::string rows;
        // At most twelve numbers are listed; with fifteen such rows, twelve are followed by an
        // ellipsis.
        for (size_t i = 0; i < unseen.size() && i < 12; ++i)
            rows += (i ? ", " : "") + std::to_string(unseen[i]);
        if (unseen.size() > 12) rows += ", \u2026";
        // Set on the criterion's baseline but anchored to the plot's right edge, so that the two
        // grow towards each other.
        o += text(pg.L + pg.W, 28,
                  (unseen.size() > 1 ? "Вне рисунка прямые " : "Вне рисунка прямая ") + rows,
                  "class=\"unseen\" text-anchor=\"end\" font-size=\"12\" fill=\"#555555\"");
    }
    // Painted last, over all the rest, and converted first because the document declares UTF-8.
    // Empty words leave the picture without a caption.
    const std::string said = gr::verdict(g);
    if (!said.empty())
        o += haloed(pg.L + pg.W / 2, pg.T + 30, cp::to_utf8(said), "#b0003a",
                    "text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\"", 5);
    return o + "</svg>\n";
}

} // namespace cli
