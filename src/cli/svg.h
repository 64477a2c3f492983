// --graph: the graphical method of a problem of two variables as a standalone SVG picture.
#pragma once
#include "result/graph.h"

#include <string>
#include <vector>

namespace cli {

struct Picture {
    bool fractions = false;           // the labels' figures as fractions, else as decimals
    std::string x1 = "x1", x2 = "x2"; // the axes' names, UTF-8
    // The heading of each step's tableau in the trace beside the picture, UTF-8: a path
    // point's <title> names the tableaux at it.
    std::vector<std::string> tableaux;
};

// The region, its lines and vertices, the criterion's level line and gradient, the optimum
// and the path, in the box of gr::frame. Each vertex carries "(x1, x2)" as its <title>, each
// point of the path "шаг 2: (x1, x2); <its tableaux' headings>".
std::string svg(const gr::Geometry& g, const gr::Path& path, const Picture& how);

} // namespace cli
