// The command line's commands: their options, and what they write where.
#include "cli/cli.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace cli {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

int usage(const std::string& why) {
    std::fprintf(stderr, "lpdialog: %s\n(lpdialog --help tells the options)\n", why.c_str());
    return USAGE;
}

int run_solve(int argc, char** argv) {
    SolveOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        if (is(a, "--solve")) {
            const char* v = value("FILE");
            if (!v) return usage("--solve needs a file (- for standard input)");
            o.file = v;
        } else if (is(a, "--method")) {
            const char* v = value("METHOD");
            if (!v || (!is(v, "primal") && !is(v, "dual")))
                return usage("--method is primal or dual");
            o.dual = is(v, "dual");
        } else if (is(a, "--ranges")) {
            o.ranges = true;
        } else if (is(a, "--trace")) {
            o.trace = true;
        } else if (is(a, "--format")) {
            const char* v = value("FORMAT");
            if (!v) return usage("--format is text, json or latex");
            o.format = v;
        } else if (is(a, "--input-format")) {
            const char* v = value("FORMAT");
            if (!v) return usage("--input-format needs a format");
            o.input_format = v;
        } else if (is(a, "--max-iterations")) {
            const char* v = value("N");
            char* end = nullptr;
            const long n = v ? std::strtol(v, &end, 10) : 0;
            if (!v || *end || n <= 0) return usage("--max-iterations needs a number above 0");
            o.max_iterations = n;
        } else {
            return usage(std::string("unknown option '") + a + "'");
        }
    }
    std::string out, err;
    const int st = solve(o, out, err);
    if (st == USAGE) return usage(err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!err.empty()) std::fprintf(stderr, "lpdialog: %s\n", err.c_str());
    if (std::fflush(stdout) != 0) return usage("standard output cannot be written");
    return st;
}

} // namespace

bool wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (is(argv[i], "--solve") || is(argv[i], "--convert")) return true;
    return false;
}

int run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (is(argv[i], "--convert")) return usage("--convert: no other formats are known yet");
    return run_solve(argc, argv);
}

} // namespace cli
