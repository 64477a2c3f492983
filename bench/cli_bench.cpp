// --solve as a whole process beside glpsol on the same problems: each problem converted once
// to MPS by the program's own --convert, then both programs run in turn, many times, and the
// median wall time of each reported with their ratio.
#include "short.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs argv with its output thrown away; the wall time in microseconds, or -1 on failure.
double run(const std::vector<std::string>& argv) {
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1), dup2(null, 2);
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
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lpd_cli_bench LPDIALOG CORPUS_DIR [RUNS]\n");
        return 2;
    }
    const std::string lpd = argv[1], dir = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : bench::short_run() ? 1 : 21;
    const std::string glpsol = in_path("glpsol");
    if (glpsol.empty()) {
        std::fprintf(stderr, "glpsol is not installed (Debian's glpk-utils)\n");
        return 1;
    }
    char tmpl[] = "/tmp/lpd-cli-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const std::string tmp = tmpl;
    std::printf("%-20s %6s %14s %14s %8s\n", "problem", "runs", "lpdialog us", "glpsol us",
                "ratio");
    bool within = true;
    for (const char* name : {"rand_sparse_60x129", "netlib_kb2"}) {
        const std::string lp = dir + "/" + name + ".lp", mps = tmp + "/" + name + ".mps";
        if (run({lpd, "--convert", lp, mps, "--output-format", "mps"}) < 0) {
            std::fprintf(stderr, "%s: --convert failed\n", name);
            return 1;
        }
        std::vector<double> ours, theirs;
        for (int k = 0; k < runs; ++k) {
            const double a = run({lpd, "--solve", lp, "--format", "json"});
            const double b = run({glpsol, "--mps", mps, "-o", tmp + "/glpsol.out"});
            if (a < 0 || b < 0) {
                std::fprintf(stderr, "%s: %s failed\n", name, a < 0 ? "lpdialog" : "glpsol");
                return 1;
            }
            ours.push_back(a), theirs.push_back(b);
        }
        const double o = median(ours), t = median(theirs);
        std::printf("%-20s %6d %14.0f %14.0f %8.2f\n", name, runs, o, t, o / t);
        within = within && o <= t;
    }
    std::system(("rm -rf '" + tmp + "'").c_str());
    std::printf("goal: lpdialog's median within 1.0 x glpsol's: %s\n", within ? "met" : "NOT met");
    return 0;
}
