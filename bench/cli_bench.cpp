// --solve as a whole process beside glpsol, lp_solve and CLP on the same problems: each problem
// converted once to fixed MPS by the program's own --convert, then every program run in turn,
// run by run, many times, so that a noisy machine moves all alike; the median wall time of
// each is reported, and lpdialog's (on its own file) over each rival's.
//
// The problems are the reference corpus' four largest by rows x columns and netlib_kb2, whose
// first phase is the corpus' longest. lpdialog also solves the MPS file, for what reading it
// costs beside its own format.
//
// Before any timing, every program solves every problem once and its printed optimum is
// compared with the corpus' reference (1e-6 relative); lpdialog failing that fails the
// benchmark, a rival failing it is not timed on that problem and shows "wrong" (it shows a dash
// where it is not installed). The program writes a maximum as the minimum of -F, which every
// reader takes alike, so each rival reads the same fixed-MPS file as it stands and its optimum
// is compared with minus the maximum.
//
// The goal is judged on the median over the problems of lpdialog's ratio to glpsol: one
// problem's ratio moves with the machine's noise by more than the goal's margin.
#include "short.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs argv with its output into out (its error output thrown away); the wall time in
// microseconds, or -1 when it did not exit with status 0.
double run(const std::vector<std::string>& argv, const std::string& out = "/dev/null") {
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int to = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_WRONLY);
        if (to < 0 || null < 0) _exit(127);
        dup2(to, 1), dup2(null, 2);
        execv(a[0], a.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) return -1;
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

// A program by name, looked up in PATH once, so that every run starts it the same way.
std::string in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string cand = dirs.substr(at, end - at) + "/" + name;
        if (access(cand.c_str(), X_OK) == 0) return cand;
        at = end + 1;
    }
    return "";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The number after the first occurrence of key in text.
bool number_after(const std::string& text, const std::string& key, double& v) {
    const size_t at = text.find(key);
    if (at == std::string::npos) return false;
    const char* from = text.c_str() + at + key.size();
    char* end = nullptr;
    v = std::strtod(from, &end);
    return end != from;
}

bool agrees(double got, double want) {
    return std::fabs(got - want) <= 1e-6 * std::max(1.0, std::fabs(want));
}

// How one program solves one problem: its command, what in its answer precedes the optimum
// and what else the answer must say, and whether the answer is its output or a file it writes.
struct Command {
    std::vector<std::string> argv;
    std::string key, must;
    bool to_file = false;
};

// One column of the table: a program's median on a problem, or why it has none.
struct Cell {
    enum { missing, wrong, timed } state = missing;
    std::vector<double> us;
};

void print_time(const Cell& c) {
    if (c.state == Cell::timed)
        std::printf(" %9.0f", median(c.us));
    else
        std::printf(" %9s", c.state == Cell::wrong ? "wrong" : "-");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lpd_cli_bench LPDIALOG CORPUS_DIR [RUNS]\n");
        return 2;
    }
    const std::string lpd = argv[1], dir = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : bench::short_run() ? 1 : 31;
    const std::string glpsol = in_path("glpsol"), lp_solve = in_path("lp_solve"),
                      clp = in_path("clp");
    if (glpsol.empty()) {
        std::fprintf(stderr, "glpsol is not installed (Debian's glpk-utils)\n");
        return 1;
    }
    char tmpl[] = "/tmp/lpd-cli-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const std::string tmp = tmpl;
    // Columns: lpdialog on its own file and on the MPS file, then the rivals.
    enum { OWN, MPS, GLPSOL, LP_SOLVE, CLP, PROGRAMS };
    const char* const names[PROGRAMS] = {"lpdialog", "lpd mps", "glpsol", "lp_solve", "clp"};
    const std::string paths[PROGRAMS] = {lpd, lpd, glpsol, lp_solve, clp};
    std::printf("%-20s %4s %5s", "problem", "runs", "sense");
    for (const char* n : names) std::printf(" %9s", n);
    std::printf(" %8s %8s %8s\n", "/glpsol", "/lp_solve", "/clp");
    std::vector<double> ratios[PROGRAMS];
    std::string not_timed;
    int status = 0;
    for (const char* name : {"rand_sparse_60x129", "rand_sparse_40x129", "rand_le_60x70",
                             "rand_le_sparse_40x90", "netlib_kb2"}) {
        const std::string lp = dir + "/" + name + ".lp", mps = tmp + "/" + name + ".mps";
        double want = 0;
        if (!number_after(slurp(dir + "/" + name + ".json"), "\"objective\":", want)) {
            std::fprintf(stderr, "%s: no reference objective\n", name);
            status = 1;
            break;
        }
        if (run({lpd, "--convert", lp, mps, "--output-format", "mps"}) < 0) {
            std::fprintf(stderr, "%s: --convert failed\n", name);
            status = 1;
            break;
        }
        // A maximum is written as the minimum of -F: every rival reads it alike, and its
        // optimum is minus ours.
        const bool max = slurp(mps).find("MAX written as MIN of -F") != std::string::npos;
        const std::string got = tmp + "/answer";
        Command cmd[PROGRAMS] = {
            {{lpd, "--solve", lp, "--format", "json"}, "\"objective\":", ""},
            {{lpd, "--solve", mps, "--format", "json"}, "\"objective\":", ""},
            {{glpsol, "--mps", mps, "-o", got}, "obj =", "OPTIMAL", true},
            {{lp_solve, "-mps", mps}, "Value of objective function:", ""},
            {{clp, mps, "-solve"}, "Optimal objective", ""},
        };
        Cell cell[PROGRAMS];
        for (int p = 0; p < PROGRAMS; ++p) {
            if (paths[p].empty()) continue;
            unlink(got.c_str());
            double v = 0;
            const bool ran = run(cmd[p].argv, cmd[p].to_file ? "/dev/null" : got) >= 0;
            const std::string answer = slurp(got);
            const bool ok = ran && number_after(answer, cmd[p].key, v) &&
                            agrees(p > MPS && max ? -v : v, want) &&
                            answer.find(cmd[p].must) != std::string::npos;
            if (!ok && p <= MPS) {
                std::fprintf(stderr, "%s: %s does not end at the optimum %.12g\n", name, names[p],
                             want);
                status = 1;
            }
            if (!ok)
                not_timed += std::string(not_timed.empty() ? " " : ", ") + names[p] + " on " + name;
            cell[p].state = ok ? Cell::timed : Cell::wrong;
        }
        if (status != 0) break;
        for (int k = 0; k < runs && status == 0; ++k)
            for (int p = 0; p < PROGRAMS; ++p) {
                if (cell[p].state != Cell::timed) continue;
                const double us = run(cmd[p].argv);
                if (us < 0) {
                    std::fprintf(stderr, "%s: %s failed\n", name, names[p]);
                    status = 1;
                    break;
                }
                cell[p].us.push_back(us);
            }
        if (status != 0) break;
        std::printf("%-20s %4d %5s", name, runs, max ? "max" : "min");
        for (const Cell& c : cell) print_time(c);
        const double own = median(cell[OWN].us);
        for (int p : {GLPSOL, LP_SOLVE, CLP}) {
            if (cell[p].state != Cell::timed) {
                std::printf(" %8s", "-");
                continue;
            }
            const double r = own / median(cell[p].us);
            ratios[p].push_back(r);
            std::printf(" %8.2f", r);
        }
        std::printf("\n");
    }
    std::error_code gone;
    std::filesystem::remove_all(tmp, gone);
    if (status != 0) return status;
    std::printf("median of the ratios:");
    for (int p : {GLPSOL, LP_SOLVE, CLP})
        if (ratios[p].empty())
            std::printf(" %s -", names[p]);
        else
            std::printf(" %s %.2f", names[p], median(ratios[p]));
    std::printf("\n");
    if (!not_timed.empty()) std::printf("not timed, optimum not agreed:%s\n", not_timed.c_str());
    const bool within = !ratios[GLPSOL].empty() && median(ratios[GLPSOL]) <= 1.0;
    std::printf("goal: lpdialog's median within 1.0 x glpsol's: %s\n", within ? "met" : "NOT met");
    return 0;
}
