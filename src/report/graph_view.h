// The graphical method's screen: a problem of two variables drawn in the work area, its
// constraints' lines, the feasible region, the objective's gradient and level line, the
// optimum and the points of a method's path, with keys to zoom, pan and step the path.
#pragma once
#include "model/problem.h"
#include "ui/canvas.h"

#include <string>
#include <vector>

namespace rep {

// The picture's input, in world coordinates and CP866 texts. The screen draws nothing it
// is not given here: the exact geometry of the problem (result/graph.h) feeds it.
struct Picture {
    struct Line {
        ui::DPt a, b;       // two points of the line, any distance apart
        std::string label;  // the row's number, "(2)"
        ui::DPt side{};     // towards the feasible side (zero for an equation)
        bool tight = false; // through the optimum: its number is placed first
    };
    struct Point {
        ui::DPt at;
        std::string label;   // beside the point
        bool hollow = false; // outside the feasible region
        std::string message; // what the message line says of it, when stepped to
    };
    std::vector<Line> lines;
    std::vector<ui::DPt> region; // the feasible polygon, shaded (empty: none)
    std::vector<Point> points;   // the optimum and other marked points
    std::vector<Point> path;     // a method's points in order, stepped through
    bool has_level = false;      // the objective's level line through the optimum
    Line level;
    bool has_gradient = false; // the gradient drawn from `from` towards `to`
    ui::DPt from, to;
    bool has_edge = false; // an edge of alternative optima, highlighted
    ui::DPt edge_a, edge_b;
    bool has_ray = false; // from ray_from along ray_dir: the criterion unbounded, or optima
    ui::DPt ray_from, ray_dir;
    ui::World box;       // what is shown at first
    std::string message; // the message line when no path point is shown
};

// The picture of a problem of two main variables from its exact geometry: the lines, the
// region, the optimum (a vertex, an edge of alternative optima, a ray of them) and its level
// line; the box the part of the plane that matters.
Picture picture_of(const lp::Entered& e);
// The same with the path of the problem's last run (its bases in p.walk), each point's
// message its iteration, basis, x and F.
Picture picture_of(const lp::Problem& p);

// The picture on the screen until Esc; the screen is put back as it was.
void graph_screen(const Picture& p);
// The box that refuses a problem of n main variables, n not 2, until Enter, Esc or Ok.
void graph_refused(int n);

} // namespace rep
