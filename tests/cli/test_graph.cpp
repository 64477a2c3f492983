// The graphical method: the exact geometry of the corpus' problems of two variables, the path
// of a run against its trace, and the SVG of --graph read back as XML.
#include "../common/files.h"
#include "../solver/corpus.h"
#include "cli/cli.h"
#include "cli/input.h"
#include "json.h"
#include "result/graph.h"
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using gr::Pt;
using gr::Q;

std::string corpus_file(const std::string& name) { return corpus::dir() + name; }

gr::Geometry geometry_of(const std::string& path) {
    auto p = std::make_unique<lp::Problem>();
    cli::Loaded in;
    std::string why;
    EXPECT_TRUE(cli::load(path, "", *p, in, why)) << path << ": " << why;
    EXPECT_EQ(gr::refusal(p->ent), "") << path;
    return gr::build(p->ent);
}

Pt pt(const char* x, const char* y) { return {Q(x), Q(y)}; }

std::string show(const std::vector<Pt>& v) {
    std::string s;
    for (const Pt& p : v) s += "(" + lp::text(p.x) + ", " + lp::text(p.y) + ") ";
    return s;
}

// The same cycle of points, whichever it starts at.
bool same_cycle(const std::vector<Pt>& got, const std::vector<Pt>& want) {
    if (got.size() != want.size()) return false;
    for (size_t s = 0; s < got.size(); ++s) {
        bool all = true;
        for (size_t k = 0; k < got.size() && all; ++k) all = got[(s + k) % got.size()] == want[k];
        if (all) return true;
    }
    return got.empty();
}

struct Case {
    const char* file;
    gr::Region region;
    std::vector<Pt> vertices; // counter-clockwise
    gr::Opt opt;
    Pt at, to; // the optimal vertex, or the edge's ends (either order)
    Pt dir;    // ray, unbounded
    Q value;
};

} // namespace

// Every vertex is the exact intersection of two of the lines, counter-clockwise, a
// degenerate one once; the optimum a vertex, an edge, a ray or no bound.
TEST(GraphGeometry, CorpusProblemsExactly) {
    const std::vector<Case> cases = {
        {"product_mix.lp",
         gr::Region::bounded,
         {pt("0", "0"), pt("4", "0"), pt("4", "3"), pt("2", "6"), pt("0", "6")},
         gr::Opt::vertex,
         pt("2", "6"),
         {},
         {},
         36},
        {"alt_optima_max.lp",
         gr::Region::bounded,
         {pt("0", "0"), pt("4", "0"), pt("3", "1"), pt("0", "5/2")},
         gr::Opt::edge,
         pt("3", "1"),
         pt("0", "5/2"),
         {},
         10},
        // Three lines meet at (0, 2): it is one vertex.
        {"degenerate_vertex.lp",
         gr::Region::bounded,
         {pt("0", "0"), pt("4", "0"), pt("0", "2")},
         gr::Opt::vertex,
         pt("0", "2"),
         {},
         {},
         18},
        {"min_two_ge.lp",
         gr::Region::unbounded,
         {pt("0", "4"), pt("3", "1"), pt("5", "1/3")},
         gr::Opt::vertex,
         pt("0", "4"),
         {},
         {},
         8},
        {"unbounded_max.lp",
         gr::Region::unbounded,
         {pt("0", "2"), pt("0", "0"), pt("1", "0")},
         gr::Opt::unbounded,
         {},
         {},
         pt("1", "1"),
         {}},
        {"constant_max.lp",
         gr::Region::bounded,
         {pt("0", "0"), pt("3", "0"), pt("3", "1"), pt("0", "2")},
         gr::Opt::vertex,
         pt("3", "1"),
         {},
         {},
         21},
        {"infeasible_ge_le.lp", gr::Region::empty, {}, gr::Opt::none, {}, {}, {}, {}},
        {"zero_row_le_negative.lp", gr::Region::empty, {}, gr::Opt::none, {}, {}, {}, {}},
        // Alternative optima along an unbounded edge: min x2 with x2 >= 1.
        {"../graph/ray_optima.lp",
         gr::Region::unbounded,
         {pt("0", "1")},
         gr::Opt::ray,
         pt("0", "1"),
         {},
         pt("1", "0"),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const gr::Geometry g = geometry_of(corpus_file(c.file));
        EXPECT_EQ(g.region, c.region);
        EXPECT_TRUE(same_cycle(g.vertices, c.vertices)) << show(g.vertices);
        EXPECT_EQ(g.opt.kind, c.opt);
        if (c.opt == gr::Opt::edge) {
            EXPECT_TRUE((g.opt.at == c.at && g.opt.to == c.to) ||
                        (g.opt.at == c.to && g.opt.to == c.at))
                << show({g.opt.at, g.opt.to});
        } else if (c.opt == gr::Opt::vertex || c.opt == gr::Opt::ray) {
            EXPECT_TRUE(g.opt.at == c.at) << show({g.opt.at});
        }
        if (c.opt == gr::Opt::ray || c.opt == gr::Opt::unbounded) {
            EXPECT_TRUE(g.opt.dir == c.dir) << show({g.opt.dir});
        }
        if (c.opt != gr::Opt::none && c.opt != gr::Opt::unbounded) {
            EXPECT_EQ(g.opt.value, c.value) << lp::text(g.opt.value);
        }
    }
}

// The geometry alone reaches every corpus answer of two variables: the region empty where
// the problem is infeasible, the criterion unbounded where it is, else the optimum's value;
// and its vertices are feasible, on two lines at least and in convex order.
TEST(GraphGeometry, AgreesWithEveryCorpusAnswer) {
    int seen = 0;
    for (const corpus::Ref& ref : corpus::all()) {
        if (ref.n != 2) continue;
        SCOPED_TRACE(ref.file);
        ++seen;
        const gr::Geometry g = geometry_of(corpus_file(ref.file));
        if (ref.status == "infeasible") {
            EXPECT_EQ(g.region, gr::Region::empty);
            EXPECT_EQ(g.opt.kind, gr::Opt::none);
            continue;
        }
        ASSERT_NE(g.region, gr::Region::empty);
        if (ref.status == "unbounded") {
            EXPECT_EQ(g.region, gr::Region::unbounded);
            EXPECT_EQ(g.opt.kind, gr::Opt::unbounded);
            continue;
        }
        ASSERT_NE(g.opt.kind, gr::Opt::unbounded);
        EXPECT_NEAR(g.opt.value.get_d(), ref.objective, 1e-6 * (1 + std::fabs(ref.objective)));
        const size_t n = g.vertices.size();
        for (size_t k = 0; k < n; ++k) {
            const Pt& v = g.vertices[k];
            EXPECT_TRUE(g.inside(v));
            int on = 0;
            for (const gr::Line& l : g.lines) on += l.on(v);
            EXPECT_GE(on, 2) << show({v});
            for (size_t j = 0; j < k; ++j) EXPECT_FALSE(g.vertices[j] == v);
            if (n >= 3 && (g.region == gr::Region::bounded || k + 2 < n)) {
                const Pt& a = g.vertices[(k + 1) % n];
                const Pt& b = g.vertices[(k + 2) % n];
                EXPECT_GT((a.x - v.x) * (b.y - v.y) - (a.y - v.y) * (b.x - v.x), 0)
                    << "not counter-clockwise at " << show({v, a, b});
            }
        }
    }
    EXPECT_GE(seen, 20);
}

// The shaded polygon is the region cut by the frame; the frame holds every vertex.
TEST(GraphGeometry, FrameHoldsTheRegionAndShadeIsItsPart) {
    for (const char* f : {"product_mix.lp", "min_two_ge.lp", "unbounded_max.lp"}) {
        SCOPED_TRACE(f);
        const gr::Geometry g = geometry_of(corpus_file(f));
        const std::vector<Pt> extra = {pt("-1", "1/2")};
        const gr::Box b = gr::frame(g, extra);
        for (const Pt& v : g.vertices) EXPECT_TRUE(b.contains(v)) << show({v});
        EXPECT_TRUE(b.contains(extra[0]));
        const std::vector<Pt> s = gr::shade(g, b);
        ASSERT_GE(s.size(), 3u);
        for (const Pt& p : s) EXPECT_TRUE(g.inside(p) && b.contains(p)) << show({p});
        for (const Pt& v : g.vertices) EXPECT_NE(std::find(s.begin(), s.end(), v), s.end());
        if (g.region == gr::Region::unbounded) {
            // The shade reaches the frame where the region runs on.
            bool edge = false;
            for (const Pt& p : s) edge = edge || p.x == b.x1 || p.y == b.y1;
            EXPECT_TRUE(edge);
        }
    }
}

TEST(GraphGeometry, RefusesOtherThanTwoVariables) {
    auto p = std::make_unique<lp::Problem>();
    cli::Loaded in;
    std::string why;
    ASSERT_TRUE(cli::load(corpus_file("format_example.lp"), "", *p, in, why));
    const std::string r = gr::refusal(p->ent);
    EXPECT_NE(r.find("two variables"), std::string::npos) << r;
    EXPECT_NE(r.find("fixing the others"), std::string::npos) << r;
}

namespace {

// The point of every tableau of the trace: x1 and x2 where they are basic, else 0, from its
// rows (their exact values where the run was in fractions); the last one the solution's x.
struct Traced {
    std::vector<Pt> exact;
    std::vector<std::pair<double, double>> near;
};
Traced trace_points(const tjson::Value& v, bool exact) {
    Traced out;
    for (const tjson::Value& s : v["trace"].arr) {
        Pt at{0, 0};
        std::pair<double, double> d{0, 0};
        const std::vector<tjson::Value>& basis = s["basis"].arr;
        for (size_t i = 0; i < basis.size(); ++i) {
            const int j = int(basis[i].num);
            if (j != 1 && j != 2) continue;
            const double b = s["rows"].arr[i].arr.back().num;
            (j == 1 ? d.first : d.second) = b;
            if (exact) (j == 1 ? at.x : at.y) = Q(s["rows_exact"].arr[i].arr.back().str);
        }
        out.exact.push_back(at), out.near.push_back(d);
    }
    if (v["status"].str == "optimal") {
        const std::vector<tjson::Value>& x = v["x"].arr;
        out.near.push_back({x[0]["value"].num, x[1]["value"].num});
        if (exact) out.exact.push_back({Q(x[0]["value_exact"].str), Q(x[1]["value_exact"].str)});
    }
    return out;
}

// The path's point of each iteration, from its stops.
std::vector<Pt> walked(const gr::Path& p) {
    std::vector<Pt> out;
    for (const gr::Stop& s : p.stops)
        for (int k : s.its) {
            if (out.size() <= size_t(k)) out.resize(size_t(k) + 1, pt("-99", "-99"));
            out[size_t(k)] = s.x;
        }
    return out;
}

// The run's path beside its own trace: equal to the exact tableaux' points, within rounding
// of the doubles' ones.
cli::Graph path_beside_trace(const std::string& file, bool dual, bool fractions) {
    cli::SolveOptions o;
    o.file = corpus_file(file);
    o.format = "json", o.trace = true, o.fractions = fractions, o.dual = dual;
    o.graph = "picture.svg";
    std::string out, err;
    cli::Graph g;
    cli::solve(o, out, err, &g);
    tjson::Value v;
    EXPECT_TRUE(tjson::parse(out, v)) << out;
    const Traced want = trace_points(v, fractions);
    const std::vector<Pt> got = walked(g.path);
    // A run that did not end optimal has its last tableau in the path, though the JSON has no
    // x of it; a method refused at its start walks nowhere.
    const std::string& st = v["status"].str;
    const size_t last = st != "optimal" && st != "not_applicable" ? 1 : 0;
    EXPECT_EQ(got.size(), want.near.size() + last) << st;
    for (size_t k = 0; k < std::min(got.size(), want.near.size()); ++k) {
        const double x = want.near[k].first, y = want.near[k].second;
        if (fractions) {
            EXPECT_TRUE(got[k] == want.exact[k])
                << "iteration " << k << ": " << show({got[k]}) << " in the path, "
                << show({want.exact[k]}) << " in the trace";
        } else {
            EXPECT_NEAR(got[k].x.get_d(), x, 1e-9 * (1 + std::fabs(x))) << "iteration " << k;
            EXPECT_NEAR(got[k].y.get_d(), y, 1e-9 * (1 + std::fabs(y))) << "iteration " << k;
        }
    }
    return g;
}

} // namespace

// The path's points are the bases of the trace, worked out exactly from the problem's lines,
// whether or not the methods ran in fractions; a pivot that stays adds its number there, and
// the first phase's points and the dual method's outside the region are hollow.
TEST(GraphPath, PointsAreTheTracesBases) {
    struct Run {
        const char* file;
        bool dual;
        std::vector<std::string> labels; // of the stops, in order
        std::vector<bool> inside;
    };
    const std::vector<Run> runs = {
        {"product_mix.lp", false, {"0", "1", "2"}, {true, true, true}},
        {"min_two_ge.lp", false, {"0", "1", "2", "3"}, {false, false, true, true}},
        {"degenerate_zero_rhs.lp", false, {"0,1", "2"}, {true, true}},
        {"degenerate_vertex.lp", false, {"0", "1,2"}, {true, true}},
        {"more_rows_than_vars.lp",
         false,
         {"0", "1", "2", "3", "4"},
         {false, true, true, true, true}},
        {"dual_tie_rows.lp", true, {"0", "1"}, {false, true}},
    };
    for (const Run& r : runs)
        for (bool fractions : {true, false}) {
            SCOPED_TRACE(std::string(r.file) + (fractions ? " in fractions" : " in doubles"));
            const cli::Graph g = path_beside_trace(r.file, r.dual, fractions);
            ASSERT_EQ(g.path.stops.size(), r.labels.size());
            for (size_t k = 0; k < r.labels.size(); ++k) {
                EXPECT_EQ(g.path.stops[k].label(), r.labels[k]);
                EXPECT_EQ(g.path.stops[k].inside, r.inside[k]) << r.labels[k];
            }
        }
}

// So on every corpus problem of two variables, by either method.
TEST(GraphPath, EveryCorpusRunOfTwoVariables) {
    for (const corpus::Ref& ref : corpus::all()) {
        if (ref.n != 2) continue;
        for (bool dual : {false, true})
            for (bool fractions : {true, false}) {
                SCOPED_TRACE(ref.file + (dual ? " dual" : " primal") +
                             (fractions ? " in fractions" : " in doubles"));
                path_beside_trace(ref.file, dual, fractions);
            }
    }
}

TEST(GraphPath, MergesStaysAndRevisits) {
    const gr::Geometry g = geometry_of(corpus_file("product_mix.lp"));
    const gr::Path p = gr::path(
        g, {pt("0", "0"), pt("0", "0"), pt("0", "6"), pt("9", "9"), pt("0", "6"), pt("2", "6")});
    ASSERT_EQ(p.stops.size(), 4u);
    EXPECT_EQ(p.stops[0].label(), "0,1");
    EXPECT_EQ(p.stops[1].label(), "2,4");
    EXPECT_FALSE(p.stops[2].inside);
    EXPECT_TRUE(p.stops[3].inside);
    EXPECT_EQ(p.walk, (std::vector<int>{0, 1, 2, 1, 3}));
}

namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::set<std::string> vertex_titles(const std::string& svg) {
    std::set<std::string> out;
    const std::regex re("<circle class=\"vertex\"[^>]*><title>([^<]*)</title>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
         ++it)
        out.insert((*it)[1]);
    return out;
}

bool xmllint() { return std::system("command -v xmllint > /dev/null 2>&1") == 0; }

} // namespace

// --graph writes a picture an XML reader takes, its vertices titled by their coordinates,
// the optimum's words on it and the verdict where there is no optimum.
TEST(GraphSvg, WellFormedWithTheVertices) {
    struct Pic {
        const char* file;
        std::vector<std::string> extra;
        int status;
        std::set<std::string> titles;
        std::vector<std::string> words;
    };
    const std::vector<Pic> pics = {
        {"product_mix.lp",
         {},
         0,
         {"(0, 0)", "(4, 0)", "(4, 3)", "(2, 6)", "(0, 6)"},
         {"(2, 6),  F = 36", "F = 3 x1 + 5 x2 \u2192 max"}},
        {"min_two_ge.lp",
         {"--fractions"},
         0,
         {"(5, 1/3)", "(3, 1)", "(0, 4)"},
         {"(0, 4),  F = 8", "\u2192 min", "шаг 0: (0, 0); Опорный план, итерация 1",
          "шаг 2: (3, 1); Метод, итерация 1", "шаг 3: (0, 4); Итоговая таблица"}},
        {"min_two_ge.lp", {}, 0, {"(5, 0.3333333333)", "(3, 1)", "(0, 4)"}, {}},
        {"unbounded_max.lp", {}, 4, {"(0, 0)", "(1, 0)", "(0, 2)"}, {"Критерий не ограничен"}},
        {"infeasible_ge_le.lp", {}, 3, {}, {"Нет допустимых решений"}},
    };
    testfs::TempDir w;
    for (const Pic& p : pics) {
        SCOPED_TRACE(p.file);
        const std::string out = w / "picture.svg";
        std::vector<std::string> args = {"--solve", corpus_file(p.file), "--graph", out,
                                         "-o",      w / "report.txt"};
        args.insert(args.end(), p.extra.begin(), p.extra.end());
        EXPECT_EQ(tcli::run(args), p.status);
        const std::string svg = testfs::slurp(out);
        ASSERT_TRUE(has(svg, "<svg") && has(svg, "viewBox=")) << svg.substr(0, 300);
        EXPECT_EQ(vertex_titles(svg), p.titles);
        for (const std::string& s : p.words) EXPECT_TRUE(has(svg, s)) << s;
        // A problem with a region has it shaded; its lines are labelled by row.
        EXPECT_EQ(has(svg, "class=\"region\""), !p.titles.empty());
        EXPECT_TRUE(has(svg, "id=\"row1\"") && has(svg, "id=\"row2\""));
        if (xmllint()) {
            EXPECT_EQ(std::system(("xmllint --noout '" + out + "' 2>/dev/null").c_str()), 0);
        }
    }
    if (!xmllint()) GTEST_SKIP() << "xmllint is not installed: the XML was not parsed";
}

// A row whose line misses the picture (x1 + x2 <= 1000 beside product_mix's rows) is named
// in it rather than left out unsaid; a picture that shows every line names none.
TEST(GraphSvg, NamesTheRowsOutOfThePicture) {
    testfs::TempDir w;
    for (const char* file : {"../graph/far_row.lp", "product_mix.lp"}) {
        SCOPED_TRACE(file);
        const std::string out = w / "picture.svg";
        EXPECT_EQ(tcli::run({"--solve", corpus_file(file), "--graph", out, "-o", w / "r.txt"}), 0);
        const std::string svg = testfs::slurp(out);
        const bool far = std::string(file).find("far") != std::string::npos;
        EXPECT_EQ(has(svg, ">Вне рисунка прямая 4<"), far);
        EXPECT_EQ(has(svg, "class=\"unseen\""), far);
        EXPECT_FALSE(has(svg, "id=\"row4\""));
        EXPECT_TRUE(has(svg, "id=\"row3\""));
    }
}

// A problem of three variables is refused before anything is solved or written.
TEST(GraphSvg, RefusesAProblemOfThreeVariables) {
    testfs::TempDir w;
    const std::string cmd = std::string("'") + LPD_BIN + "' --solve '" +
                            corpus_file("format_example.lp") + "' --graph '" + (w / "g.svg") +
                            "' > '" + (w / "out") + "' 2> '" + (w / "err") + "'";
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), cli::USAGE);
    EXPECT_TRUE(has(testfs::slurp(w / "err"), "two variables")) << testfs::slurp(w / "err");
    EXPECT_EQ(testfs::slurp(w / "out"), "");
    EXPECT_EQ(access((w / "g.svg").c_str(), F_OK), -1);
}
