// --graph: the graphical method of a problem of two variables as a standalone SVG picture.
#pragma once
#include "result/graph.h"

#include <string>

namespace cli {

struct Picture {
    bool fractions = false;           // the labels' figures as fractions, else as decimals
    std::string x1 = "x1", x2 = "x2"; // the axes' names, UTF-8
};

// The region, its lines and vertices, the criterion's level line and gradient, the optimum
// and the path, in the box of gr::frame. Each vertex carries "(x1, x2)" as its <title>.
std::string svg(const gr::Geometry& g, const gr::Path& path, const Picture& how);

} // namespace cli
