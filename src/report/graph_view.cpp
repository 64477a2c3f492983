// The graphical method's screen, and its picture of a problem from the exact geometry.
#include "report/graph_view.h"

#include "platform/cp866.h"
#include "platform/screen.h"
#include "result/graph.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace rep {

using ui::DPt;

namespace {

DPt dpt(const gr::Pt& p) { return {p.x.get_d(), p.y.get_d()}; }

// A coordinate or a criterion as the labels show it: the fraction while fractions are on
// (when it is short enough for a label), else the short decimal.
std::string num(const lp::Q& v) {
    const std::string q = lp::text(v);
    return lp::fractions && q.size() <= 9 ? q : ui::short_num(v.get_d());
}

std::string pair_text(const gr::Pt& p) { return "(" + num(p.x) + "; " + num(p.y) + ")"; }

} // namespace

Picture picture_of(const lp::Entered& e) {
    Picture pic;
    if (e.n != 2) return pic;
    const gr::Geometry g = gr::build(e);
    const gr::Box f = gr::frame(g);
    pic.box = {f.x0.get_d(), f.x1.get_d(), f.y0.get_d(), f.y1.get_d()};
    // Lines and the region reach far past what is shown, for zooming out and panning.
    const lp::Q span = std::max(f.x1 - f.x0, f.y1 - f.y0) * 50;
    const gr::Box far{f.x0 - span, f.y0 - span, f.x1 + span, f.y1 + span};
    for (const gr::Line& l : g.lines) {
        gr::Pt a, b;
        if (l.axis() || l.none() || !gr::clip(l, far, a, b)) continue;
        const gr::Pt in = l.inward();
        const gr::Optimum& o = g.opt;
        const bool at_optimum =
            o.kind == gr::Opt::vertex || o.kind == gr::Opt::edge || o.kind == gr::Opt::ray;
        const bool tight = at_optimum && (l.on(o.at) || (o.kind == gr::Opt::edge && l.on(o.to)));
        pic.lines.push_back({dpt(a), dpt(b), "(" + std::to_string(l.row) + ")", dpt(in), tight});
    }
    const bool gradient = g.c1 != 0 || g.c2 != 0;
    pic.has_gradient = gradient;
    pic.from = {0, 0};
    pic.to = {g.c1.get_d(), g.c2.get_d()}; // the gradient itself, for min as for max
    for (const gr::Pt& v : gr::shade(g, far)) pic.region.push_back(dpt(v));
    const gr::Optimum& o = g.opt;
    auto level_through = [&](const gr::Pt& at) {
        if (!gradient) return;
        pic.has_level = true;
        const gr::Line l{0, gr::Rel::eq, g.c1, g.c2, g.c1 * at.x + g.c2 * at.y};
        gr::Pt a, b;
        if (gr::clip(l, far, a, b)) pic.level.a = dpt(a), pic.level.b = dpt(b);
    };
    const std::string F = num(o.value);
    switch (o.kind) {
    case gr::Opt::none: pic.message = " " + gr::verdict(g); break;
    case gr::Opt::unbounded: {
        pic.message = " " + gr::verdict(g);
        // From the best vertex: every point along the direction stays in the region.
        if (g.vertices.empty()) break;
        gr::Pt best = g.vertices.front();
        for (const gr::Pt& v : g.vertices)
            if (g.max ? g.value(v) > g.value(best) : g.value(v) < g.value(best)) best = v;
        pic.has_ray = true, pic.ray_from = dpt(best), pic.ray_dir = dpt(o.dir);
        break;
    }
    case gr::Opt::vertex:
    case gr::Opt::whole:
        pic.points.push_back({dpt(o.at), pair_text(o.at) + " F=" + F, false, ""});
        level_through(o.at);
        pic.message = " Оптимум: x1 = "_cp + num(o.at.x) + ", x2 = " + num(o.at.y) + ", F = " + F;
        break;
    case gr::Opt::edge:
        pic.points.push_back({dpt(o.at), pair_text(o.at), false, ""});
        pic.points.push_back({dpt(o.to), pair_text(o.to), false, ""});
        pic.has_edge = true, pic.edge_a = dpt(o.at), pic.edge_b = dpt(o.to);
        level_through(o.at);
        pic.message =
            " Оптимум на отрезке "_cp + pair_text(o.at) + " - " + pair_text(o.to) + ", F = " + F;
        break;
    case gr::Opt::ray:
        pic.points.push_back({dpt(o.at), pair_text(o.at) + " F=" + F, false, ""});
        pic.has_ray = true, pic.ray_from = dpt(o.at), pic.ray_dir = dpt(o.dir);
        level_through(o.at);
        pic.message = " Оптимум на луче из "_cp + pair_text(o.at) + ", F = " + F;
        break;
    }
    return pic;
}

namespace {

uint8_t attr(int bg, int fg) { return uint8_t(((bg & 7) << 4) | (bg & 8 ? 0x80 : 0) | (fg & 15)); }

// Constraints' lines by pattern first, then by colour where there is colour.
constexpr uint16_t line_dash[] = {ui::SOLID, ui::DASHED, ui::DASH_DOT, ui::SHORT_DASH};
constexpr int line_colour[] = {14, 11, 10, 13, 9, 12};

void draw(const Picture& p, const ui::World& box, int cur) {
    using ui::cfg;
    const bool mono = ui::mono_colours();
    const uint8_t base = attr(cfg.fon, cfg.color);
    auto pen = [&](int fg) { return mono ? base : attr(cfg.fon, fg); };
    ui::Canvas cv(ui::WORK_AREA, cfg.braille != 0, base);
    cv.world(box);
    const bool fine = cv.braille();
    cv.colour(pen(8));
    cv.shade(p.region, 4, 4);
    cv.colour(pen(7));
    cv.axes();
    // The axes' names at their ends, clear of the numbers, which go under the x axis
    // unless it is the bottom row.
    const int cols = cv.cells().x2 - cv.cells().x1 + 1, rows = cv.cells().y2 - cv.cells().y1 + 1;
    const int ay = cv.cell_y(box.ymin <= 0 && 0 <= box.ymax ? 0 : box.ymin);
    cv.label(cols - 2, ay + 1 < rows ? ay - 1 : ay - 2, "x1");
    cv.label(cv.cell_x(box.xmin <= 0 && 0 <= box.xmax ? 0 : box.xmin) + 1, 0, "x2");
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const Picture::Line& l = p.lines[i];
        cv.colour(pen(line_colour[i % std::size(line_colour)]));
        cv.wline(l.a.x, l.a.y, l.b.x, l.b.y, line_dash[i % std::size(line_dash)]);
        DPt a = l.a, b = l.b;
        if (!ui::clip(box, a, b)) continue;
        // The feasible side: short strokes off the line at a quarter, half and three
        // quarters of it.
        const DPt da = cv.to_dots(a.x, a.y), db = cv.to_dots(b.x, b.y);
        const DPt s0 = cv.to_dots(0, 0), s1 = cv.to_dots(l.side.x, l.side.y);
        const double sx = s1.x - s0.x, sy = s1.y - s0.y, sn = std::hypot(sx, sy);
        if (sn > 0)
            for (double t : {0.25, 0.5, 0.75}) {
                const double x = da.x + t * (db.x - da.x), y = da.y + t * (db.y - da.y);
                cv.line(int(std::lround(x)), int(std::lround(y)), int(std::lround(x + 3 * sx / sn)),
                        int(std::lround(y + 3 * sy / sn)));
            }
    }
    if (p.has_level) {
        cv.colour(pen(12));
        cv.wline(p.level.a.x, p.level.a.y, p.level.b.x, p.level.b.y, ui::DOTTED);
    }
    // The optimal edge or ray over the lines it lies on, solid and bright; a ray runs on to
    // the edge of whatever is shown.
    cv.colour(pen(15));
    if (p.has_edge) cv.wline(p.edge_a.x, p.edge_a.y, p.edge_b.x, p.edge_b.y, ui::SOLID);
    if (p.has_ray) {
        const double far = 1e3 * std::max(box.xmax - box.xmin, box.ymax - box.ymin),
                     n = std::hypot(p.ray_dir.x, p.ray_dir.y);
        if (n > 0)
            cv.wline(p.ray_from.x, p.ray_from.y, p.ray_from.x + far * p.ray_dir.x / n,
                     p.ray_from.y + far * p.ray_dir.y / n, ui::SOLID);
    }
    if (p.has_gradient) {
        // A fixed length on the screen, whatever the box: the direction is what it says.
        cv.colour(pen(15));
        const DPt o = cv.to_dots(p.from.x, p.from.y), t = cv.to_dots(p.to.x, p.to.y);
        const double dx = t.x - o.x, dy = t.y - o.y, n = std::hypot(dx, dy);
        if (n > 0) {
            const double len = (fine ? 16.0 : 8.0), ux = dx / n, uy = dy / n;
            const double ex = o.x + len * ux, ey = o.y + len * uy;
            auto ln = [&](double x0, double y0, double x1, double y1) {
                cv.line(int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)),
                        int(std::lround(y1)));
            };
            ln(o.x, o.y, ex, ey);
            const double h = len / 3;
            ln(ex, ey, ex - h * ux + h * 0.6 * uy, ey - h * uy - h * 0.6 * ux);
            ln(ex, ey, ex - h * ux - h * 0.6 * uy, ey - h * uy + h * 0.6 * ux);
            cv.label(cv.cell_x(cv.to_world(ex, ey).x) + 1, cv.cell_y(cv.to_world(ex, ey).y),
                     "grad F");
        }
    }
    for (size_t k = 0; k < p.path.size(); ++k) {
        const Picture::Point& q = p.path[k];
        cv.colour(pen(int(k) == cur ? 15 : 11));
        cv.wmarker(q.at.x, q.at.y, q.hollow);
        const uint8_t lab = int(k) == cur ? attr(cfg.fon_mark, cfg.color_mark) : pen(11);
        const int cx = cv.cell_x(q.at.x), cy = cv.cell_y(q.at.y);
        cv.label(cx - int(q.label.size()) - 1 >= 0 ? cx - int(q.label.size()) : cx + 1,
                 cy + 1 < cv.cells().y2 - cv.cells().y1 + 1 ? cy + 1 : cy - 1, q.label, lab);
    }
    for (const Picture::Point& q : p.points) {
        cv.colour(pen(15));
        cv.wmarker(q.at.x, q.at.y, q.hollow);
        cv.wlabel(q.at.x, q.at.y, q.label);
    }
    // The rows' numbers last, where no other label is and a cell apart from every one, so
    // that crowded lines leave some unnumbered rather than run numbers together: the rows
    // through the optimum first. Zooming in numbers the rest.
    std::vector<size_t> order;
    for (size_t i = 0; i < p.lines.size(); ++i)
        if (p.lines[i].tight) order.push_back(i);
    for (size_t i = 0; i < p.lines.size(); ++i)
        if (!p.lines[i].tight) order.push_back(i);
    auto roomy = [&](int x, int y, int len) {
        return cv.free(x, y, len) && (x == 0 || cv.free(x - 1, y, 1)) &&
               (x + len == cols || cv.free(x + len, y, 1));
    };
    for (size_t i : order) {
        const Picture::Line& l = p.lines[i];
        DPt a = l.a, b = l.b;
        if (!ui::clip(box, a, b)) continue;
        // By the line's upper end when it is steep, else by its right end, a row above it
        // (below at the top edge), further along the edge while labels are in the way.
        const bool steep = std::fabs(a.y - b.y) * (cv.h() / (box.ymax - box.ymin)) >
                           std::fabs(a.x - b.x) * (cv.w() / (box.xmax - box.xmin));
        const DPt end = steep ? (a.y > b.y ? a : b) : (a.x > b.x ? a : b);
        const int ex = cv.cell_x(end.x), ey = cv.cell_y(end.y), len = int(l.label.size());
        const int lx = std::clamp(steep ? ex + 1 : ex - len, 0, std::max(0, cols - len));
        const int ly = steep ? ey : ey > 0 ? ey - 1 : ey + 1;
        cv.colour(pen(line_colour[i % std::size(line_colour)]));
        for (int k = 0; k < 3; ++k) {
            const int x = steep ? lx : std::max(0, lx - k * (len + 1)), y = steep ? ly + k : ly;
            if (roomy(x, y, len)) {
                cv.label(x, y, l.label);
                break;
            }
        }
    }
    cv.draw();
}

// The message, and the rows whose lines miss what is shown, where the line has room: a
// student is not to take a row out of sight for one that is not there.
std::string with_unseen(const Picture& p, const ui::World& box) {
    std::string unseen;
    for (const Picture::Line& l : p.lines) {
        DPt a = l.a, b = l.b;
        if (!ui::clip(box, a, b)) unseen += (unseen.empty() ? "" : " ") + l.label;
    }
    if (unseen.empty()) return p.message;
    const std::string more = "; не видны "_cp + unseen;
    constexpr size_t width = 76;
    if (p.message.size() + more.size() <= width) return p.message + more;
    const std::string some = "; не все прямые видны"_cp;
    return p.message.size() + some.size() <= width ? p.message + some : p.message;
}

} // namespace

void graph_screen(const Picture& p) {
    const pc::ConState before = pc::state();
    pc::SavedRect all(pc::WHOLE);
    ui::work_frame("Графический метод"_cp);
    ui::strhlp(ui::STATUS_GRAPH);
    ui::Targets::Scope marks;
    ui::World box = p.box;
    int cur = -1;
    for (;;) {
        draw(p, box, cur);
        ui::say("%s", cur >= 0 ? p.path[size_t(cur)].message.c_str() : with_unseen(p, box).c_str());
        const int k = ui::read_key({ui::topic::graph}, [] { return ui::getkey_mouse(); });
        const double wx = box.xmax - box.xmin, wy = box.ymax - box.ymin;
        const double cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2;
        if (k == ui::K_ESC) break;
        if (k == '+' || k == '=' || k == '-') {
            const double f = k == '-' ? 1.25 : 0.8;
            box = {cx - wx * f / 2, cx + wx * f / 2, cy - wy * f / 2, cy + wy * f / 2};
        }
        if (k == ui::K_LEFT) box.xmin -= wx / 8, box.xmax -= wx / 8;
        if (k == ui::K_RIGHT) box.xmin += wx / 8, box.xmax += wx / 8;
        if (k == ui::K_UP) box.ymin += wy / 8, box.ymax += wy / 8;
        if (k == ui::K_DOWN) box.ymin -= wy / 8, box.ymax -= wy / 8;
        if (k == ui::K_HOME) box = p.box;
        if (k == ui::K_F2) ui::cfg.braille = !ui::cfg.braille;
        const int last = int(p.path.size()) - 1;
        if (k == ui::K_PGDN && last >= 0) cur = std::min(cur + 1, last);
        if (k == ui::K_PGUP && last >= 0) cur = std::max(cur - 1, 0);
        if (k == ui::K_CLICK && last >= 0) {
            // The path's point nearest the click, when it is within a cell or two; else the
            // next one.
            ui::Canvas cv(ui::WORK_AREA, ui::cfg.braille != 0, 0);
            cv.world(box);
            int hit = -1, dist = 3;
            for (int i = 0; i <= last; ++i) {
                const DPt at = p.path[size_t(i)].at;
                const int d = std::abs(ui::WORK_AREA.x1 + cv.cell_x(at.x) - ui::click().x) +
                              std::abs(ui::WORK_AREA.y1 + cv.cell_y(at.y) - ui::click().y);
                if (d < dist) dist = d, hit = i;
            }
            cur = hit >= 0 ? hit : std::min(cur + 1, last);
        }
    }
    pc::restore(before);
}

void graph_refused(int n) {
    const pc::Rect box{14, 9, 65, 15};
    pc::SavedRect under(box);
    ui::Targets::Scope marks(box);
    ui::okbox(box.x1, box.y1, box.x2, box.y2, 4, 15);
    const std::string lines[] = {
        "Графический метод рисует задачу с двумя"_cp,
        "основными переменными, а в этой их "_cp + std::to_string(n) + ".",
        "Задачу с большим их числом программа не сводит"_cp,
        "к двум, закрепляя значения остальных."_cp,
    };
    for (int i = 0; i < 4; ++i) {
        pc::goxy(box.x1 + 3, box.y1 + 1 + i);
        pc::outs(lines[i].c_str());
    }
    const pc::Rect ok{box.x1 + 23, box.y2 - 1, box.x1 + 28, box.y2 - 1};
    pc::region(ok);
    pc::bcolor(7);
    pc::tcolor(0);
    pc::clr();
    pc::outs("  Ok");
    pc::region(pc::WHOLE);
    ui::targets.add(ok, ui::Part::button);
    for (int c; (c = ui::getkey_mouse()) != ui::K_ENTER && c != ui::K_ESC;)
        if (c == ui::K_CLICK && ui::click().hit && ui::click().at.part == ui::Part::button) break;
    pc::region(pc::WHOLE);
}

namespace {

// How a method's screen named a stage's tableau: "опорный план, итерация 2".
std::string stage_name(const lp::Problem::Walked& w) {
    static const char* const names[] = {"опорный план"_cp, "симплекс-метод"_cp,
                                        "двойственный метод"_cp, "обучение"_cp};
    return std::string(names[std::clamp(int(w.stage), 0, 3)]) + ", итерация "_cp +
           std::to_string(w.stage == 3 ? w.it + 1 : w.it);
}

} // namespace

Picture picture_of(const lp::Problem& p) {
    Picture pic = picture_of(p.ent);
    if (p.ent.n != 2 || p.walk.empty() || p.m == 0) return pic;
    const gr::Geometry g = gr::build(p.ent);
    const gr::Columns cols = gr::columns(p);
    const size_t k = size_t(p.m) + 1;
    if (p.walk.size() != k * p.walk_at.size()) return pic;
    // A step of the path is a basis; a stage that began on the basis the last one ended on
    // named it once more, and that names the same step.
    struct Step {
        gr::Pt at;
        std::vector<int> basis;
        std::vector<lp::Problem::Walked> names;
    };
    std::vector<Step> steps;
    // The stages that pivoted: a plan found as it stood is no stage of its own.
    std::set<int> pivoted;
    for (size_t r = 0; r < p.walk_at.size(); ++r) {
        std::vector<int> b(p.walk.begin() + long(r * k), p.walk.begin() + long(r * k + k));
        if (p.walk_at[r].it > 0) pivoted.insert(p.walk_at[r].stage);
        if (!steps.empty() && steps.back().basis == b) {
            steps.back().names.push_back(p.walk_at[r]);
            continue;
        }
        gr::Pt at;
        if (!gr::basis_point(g, cols, b, at)) return pic;
        steps.push_back({at, std::move(b), {p.walk_at[r]}});
    }
    // The teaching mode's screen numbers its tableaux from 1: its steps are named by it.
    const bool staged = pivoted.size() > 1 || pivoted.count(3) > 0;
    std::vector<gr::Pt> points;
    for (const Step& st : steps) points.push_back(st.at);
    const gr::Path path = gr::path(g, points);
    // One point a step, so that stepping through a pivot that stays on its point still shows
    // the basis it gave. Of one stage a step is its iteration; of more, the stage names the
    // tableau: where one began on the last one's end, the tableau the last one showed, unless
    // the last one made no pivot.
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::vector<lp::Problem::Walked>& names = steps[i].names;
        const auto w = std::find_if(names.begin(), names.end(), [](auto& n) { return n.it > 0; });
        const std::string head = staged ? " Шаг "_cp + std::to_string(i) + " (" +
                                              stage_name(w != names.end() ? *w : names.back()) + ")"
                                        : " Итерация "_cp + std::to_string(i);
        const gr::Stop* st = &path.stops.front();
        for (const gr::Stop& s : path.stops)
            if (s.x == steps[i].at) st = &s;
        std::string basis;
        const std::vector<int>& b = steps[i].basis;
        for (size_t r = 1; r < b.size(); ++r) basis += (r > 1 ? "," : "") + std::to_string(b[r]);
        pic.path.push_back({dpt(st->x), st->label(), !st->inside,
                            head + ": базис "_cp + basis + ", x = " + pair_text(st->x) +
                                ", F = " + num(g.value(st->x))});
    }
    return pic;
}

} // namespace rep
