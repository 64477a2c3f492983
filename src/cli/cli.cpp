// The command line's commands: their options, and what they write where.
#include "cli/cli.h"

#include "cli/input.h"
#include "model/files.h"
#include "model/formats.h"
#include "platform/cp866.h"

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

int run_convert(int argc, char** argv) {
    std::string in, out, in_format, out_format;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (is(a, "--convert")) {
            if (i + 2 >= argc) return usage("--convert needs IN and OUT");
            in = argv[++i], out = argv[++i];
        } else if (is(a, "--input-format") && i + 1 < argc) {
            in_format = argv[++i];
        } else if (is(a, "--output-format") && i + 1 < argc) {
            out_format = argv[++i];
        } else {
            return usage(std::string("unknown option '") + a + "'");
        }
    }
    // Without a format given, an .mps file is fixed MPS and anything else the program's own.
    if (out_format.empty())
        out_format = out.size() > 4 && out.compare(out.size() - 4, 4, ".mps") == 0 ? "mps" : "own";
    const std::optional<lp::Format> to = format_named(out_format);
    if (!to) return usage("--output-format is own, mps, freemps or cplex");
    std::string why, text, names;
    if (*to == lp::Format::own) {
        // The program's own file is what a save of the problem writes; its variables' names
        // go into a names file beside it.
        static lp::Problem p; // large: not on the stack
        p = lp::Problem{};
        Loaded loaded;
        if (!load(in, in_format, p, loaded, why)) return usage(why);
        text = lp::write_problem(p);
        bool named = false;
        for (int j = 1; j <= p.ent.n; ++j) named = named || !p.namex[j].empty();
        if (named) {
            names = std::to_string(p.ent.n);
            for (int j = 1; j <= p.ent.n; ++j)
                names +=
                    " " + (p.namex[j].empty() ? "x" + std::to_string(j) : cp::to_utf8(p.namex[j]));
            names += "\r\n";
        }
    } else {
        lp::General g;
        lp::Format from;
        if (!read_general(in, in_format, g, from, why)) return usage(why);
        if (!lp::write_as(g, *to, text, why)) return usage(in + ": " + why);
    }
    if (lp::save_text(text, out, &why) != 0) return usage(out + ": " + cp::to_utf8(why));
    if (!names.empty() && lp::save_text(names, names_file(out), &why) != 0)
        return usage(names_file(out) + ": " + cp::to_utf8(why));
    return OK;
}

} // namespace

bool wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (is(argv[i], "--solve") || is(argv[i], "--convert")) return true;
    return false;
}

int run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (is(argv[i], "--convert")) return run_convert(argc, argv);
    return run_solve(argc, argv);
}

} // namespace cli
