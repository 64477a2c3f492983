// The command line's commands: their options, and what they write where.
#include "cli/cli.h"

#include "cli/check.h"
#include "cli/generate.h"
#include "cli/input.h"
#include "cli/pdf.h"
#include "model/files.h"
#include "model/formats.h"
#include "platform/cp866.h"
#include "platform/files.h"

#include "platform/text.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

int usage(const std::string& why) {
    std::fprintf(stderr, "lpdialog: %s\n(lpdialog --help tells the options)\n", why.c_str());
    return USAGE;
}

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The report goes to standard output, or to the file of -o.
int put_out(const std::string& out, const std::string& file) {
    if (file.empty()) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (std::fflush(stdout) != 0) return usage("standard output cannot be written");
        return OK;
    }
    std::fflush(stdout);
    std::string why;
    if (lp::put_text(out, file, &why) != 0) return usage(file + ": " + cp::to_utf8(why));
    return OK;
}

// --obj-rhs plus|minus: how an RHS on the MPS objective row is read.
bool obj_rhs_option(const char* v) {
    if (!v || (!is(v, "plus") && !is(v, "minus"))) return false;
    obj_rhs = is(v, "plus") ? ObjRhs::plus : ObjRhs::minus;
    return true;
}

int run_solve(int argc, char** argv) {
    SolveOptions o;
    bool checking = false, format_given = false;
    std::string out_file, pdf_file;
    obj_rhs = ObjRhs::minus;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        if (is(a, "--solve") || is(a, "--check")) {
            const char* v = value("FILE");
            if (!v) return usage(std::string(a) + " needs a file (- for standard input)");
            if (!o.file.empty()) return usage("one problem file at a time");
            o.file = v;
            checking = is(a, "--check");
        } else if (is(a, "-o") || is(a, "--output")) {
            const char* v = value("FILE");
            if (!v) return usage(std::string(a) + " needs a file (- for standard output)");
            out_file = v;
        } else if (is(a, "--min") || is(a, "--max")) {
            const std::string c = a + 2;
            if (!o.criterion.empty() && o.criterion != c) return usage("--min or --max, not both");
            o.criterion = c;
        } else if (is(a, "--method")) {
            const char* v = value("METHOD");
            if (!v || (!is(v, "primal") && !is(v, "dual")))
                return usage("--method is primal or dual");
            o.dual = is(v, "dual");
        } else if (is(a, "--ranges")) {
            o.ranges = true;
        } else if (is(a, "--trace")) {
            o.trace = true;
        } else if (is(a, "--fractions")) {
            o.fractions = true;
        } else if (is(a, "--graph")) {
            const char* v = value("FILE");
            if (!v)
                return usage("--graph needs a file for the SVG picture (- for standard output)");
            o.graph = v;
        } else if (is(a, "--format")) {
            const char* v = value("FORMAT");
            if (!v) return usage("--format is text, json or latex");
            o.format = v;
            format_given = true;
        } else if (is(a, "--pdf")) {
            const char* v = value("FILE");
            if (!v) return usage("--pdf needs a file for the handout (- for standard output)");
            pdf_file = v;
        } else if (is(a, "--exercise")) {
            o.exercise = true;
        } else if (is(a, "--input-format")) {
            const char* v = value("FORMAT");
            if (!v) return usage("--input-format needs a format");
            o.input_format = v;
        } else if (is(a, "--obj-rhs")) {
            if (!obj_rhs_option(value("HOW"))) return usage("--obj-rhs is plus or minus");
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
    if (!o.graph.empty() && checking) return usage("--graph is for --solve");
    const bool pdf = !pdf_file.empty();
    const std::string report = pdf ? pdf_file : out_file.empty() ? "-" : out_file;
    if ((o.graph == "-" || o.graph == "/dev/stdout") && (report == "-" || report == "/dev/stdout"))
        return usage("--graph - and the report would share standard output: give -o FILE");
    if (pdf && checking) return usage("--pdf is for --solve");
    if (pdf && !out_file.empty()) return usage("--pdf writes the handout itself: no -o with it");
    if (pdf && format_given && o.format != "latex")
        return usage("--pdf is the handout of --format latex, not of " + o.format);
    // A PDF is bytes no terminal shows; a pipe or a file takes them.
    if (pdf && (pdf_file == "-" || pdf_file == "/dev/stdout") && isatty(STDOUT_FILENO))
        return usage("--pdf -: standard output is a terminal; give a file or a pipe");
    const bool latex = pdf || (!checking && o.trace && o.format == "latex");
    if (o.exercise && !latex)
        return usage("--exercise is the handout's: give --pdf FILE.pdf, or --trace "
                     "--format latex -o FILE.tex");
    if (o.exercise && lp::writes_in_place(report))
        return usage("--exercise writes the exercise and its key as two files: give --pdf "
                     "FILE.pdf or -o FILE.tex, not a stream");
    if (latex) return handout(o, {pdf_file, out_file});
    std::string out, err;
    if (checking) {
        // What could be read is told even when the problem does not fit the program.
        const int st = check(o, out, err);
        if (put_out(out, out_file) != OK) return USAGE;
        if (!err.empty()) std::fprintf(stderr, "lpdialog: %s\n", err.c_str());
        return st;
    }
    Graph graph;
    const int st = solve(o, out, err, &graph);
    if (st == USAGE) return usage(err);
    if (!o.graph.empty()) {
        std::string why;
        std::fflush(stdout);
        if (lp::put_text(graph.svg, o.graph, &why) != 0)
            return usage(o.graph + ": " + cp::to_utf8(why));
    }
    if (put_out(out, out_file) != OK) return USAGE;
    if (!err.empty()) std::fprintf(stderr, "lpdialog: %s\n", err.c_str());
    return st;
}

// The names file beside OUT is written only when there is none, and left as it is when it
// already gives these names: one that gives others belongs to another problem (plan.nam beside
// plan.lp, for an OUT of plan.v2.lp), and overwriting it would rename that problem's
// variables. True when the names may stand, write then telling whether the file is to be
// written; why says otherwise.
bool names_free(const std::string& path, const std::string& names, int n, bool& write,
                std::string& why) {
    write = false;
    struct stat sb;
    if (stat(path.c_str(), &sb) != 0 && errno == ENOENT) return write = true;
    std::string old;
    const pc::Read r = pc::read_regular(path, old, pc::NAMES_CAP);
    if (r == pc::Read::ok) {
        auto had = std::make_unique<lp::Problem>(), want = std::make_unique<lp::Problem>();
        had->n = want->n = int16_t(n);
        lp::read_names(*had, old);
        lp::read_names(*want, names);
        bool same = true;
        for (int j = 1; j <= n; ++j) same = same && had->namex[j] == want->namex[j];
        if (same) return true;
    }
    why = path + (r == pc::Read::ok ? ": names of another problem" : ": no names file of ours") +
          "; it is left as it is (remove it, or give OUT another base name)";
    return false;
}

int run_convert(int argc, char** argv) {
    std::string in, out, in_format, out_format, criterion;
    obj_rhs = ObjRhs::minus;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (is(a, "--convert")) {
            if (i + 2 >= argc) return usage("--convert needs IN and OUT");
            in = argv[++i], out = argv[++i];
        } else if (is(a, "--input-format") && i + 1 < argc) {
            in_format = argv[++i];
        } else if (is(a, "--output-format") && i + 1 < argc) {
            out_format = argv[++i];
        } else if (is(a, "--min") || is(a, "--max")) {
            if (!criterion.empty() && criterion != a + 2) return usage("--min or --max, not both");
            criterion = a + 2;
        } else if (is(a, "--obj-rhs")) {
            if (!obj_rhs_option(i + 1 < argc ? argv[++i] : nullptr))
                return usage("--obj-rhs is plus or minus");
        } else {
            return usage(std::string("unknown option '") + a + "'");
        }
    }
    // Without a format given, an .mps file is fixed MPS and anything else the program's own.
    if (out_format.empty())
        out_format = out.size() > 4 && out.compare(out.size() - 4, 4, ".mps") == 0 ? "mps" : "own";
    const std::optional<lp::Format> to = format_named(out_format);
    if (!to) return usage("--output-format is own, mps, freemps or cplex");
    std::string why, text, names, lost;
    int names_n = 0;
    if (*to == lp::Format::own) {
        // The program's own file is what a save of the problem writes; its variables' names
        // go into a names file beside it.
        static lp::Problem p; // large: not on the stack
        p = lp::Problem{};
        Loaded loaded;
        if (!load(in, in_format, p, loaded, why)) return usage(why);
        if (!criterion.empty()) set_criterion(p, criterion == "max");
        text = lp::write_problem(p);
        lost = lp::own_loss(p);
        bool named = false;
        for (int j = 1; j <= p.ent.n; ++j) named = named || !p.namex[j].empty();
        if (named) {
            names = std::to_string(p.ent.n);
            for (int j = 1; j <= p.ent.n; ++j)
                names +=
                    " " + (p.namex[j].empty() ? "x" + std::to_string(j) : cp::to_utf8(p.namex[j]));
            names += "\r\n";
            names_n = p.ent.n;
        }
    } else {
        lp::General g;
        lp::Format from;
        if (!read_general(in, in_format, g, from, why)) return usage(why);
        if (!criterion.empty()) g.max = criterion == "max";
        if (!lp::write_as(g, *to, text, why, &lost)) return usage(in + ": " + why);
    }
    // Decided before anything is written: a refusal leaves the disk as it was. Beside a
    // stream or a device there is no place for a names file.
    bool write_names = false;
    if (!names.empty() && lp::writes_in_place(out)) {
        std::fprintf(stderr,
                     "lpdialog: %s is no file beside which a names file can stand: "
                     "the variables' names are not written\n",
                     out.c_str());
    } else if (!names.empty()) {
        std::string taken;
        if (!names_free(names_file(out), names, names_n, write_names, taken)) return usage(taken);
    }
    if (lp::put_text(text, out, &why) != 0) return usage(out + ": " + cp::to_utf8(why));
    if (write_names && lp::save_text(names, names_file(out), &why) != 0)
        return usage(names_file(out) + ": " + cp::to_utf8(why));
    if (!lost.empty()) std::fprintf(stderr, "lpdialog: %s: %s\n", out.c_str(), lost.c_str());
    return OK;
}

// A signal that ends the command takes the temporary file of a save with it.
void on_end(int sig) {
    pc::drop_unfinished();
    drop_handout_work();
    std::signal(sig, SIG_DFL);
    raise(sig);
}

// For the time of a command: a file size limit fails the write (and the save says so) instead
// of killing the process, and the ending signals remove a half-written file first.
struct Signals {
    static constexpr int ENDING[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    struct sigaction old[4], old_xfsz;
    Signals() {
        struct sigaction sa {};
        sa.sa_handler = on_end;
        sigemptyset(&sa.sa_mask);
        for (int k = 0; k < 4; ++k) sigaction(ENDING[k], &sa, &old[k]);
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        sigemptyset(&ign.sa_mask);
        sigaction(SIGXFSZ, &ign, &old_xfsz);
    }
    ~Signals() {
        for (int k = 0; k < 4; ++k) sigaction(ENDING[k], &old[k], nullptr);
        sigaction(SIGXFSZ, &old_xfsz, nullptr);
    }
};

} // namespace

bool wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (is(argv[i], "--solve") || is(argv[i], "--check") || is(argv[i], "--convert") ||
            is(argv[i], "--generate"))
            return true;
    return false;
}

int run(int argc, char** argv) {
    Signals guard;
    try {
        for (int i = 1; i < argc; ++i)
            if (is(argv[i], "--generate")) return run_generate(argc, argv);
        for (int i = 1; i < argc; ++i)
            if (is(argv[i], "--convert")) return run_convert(argc, argv);
        return run_solve(argc, argv);
    } catch (const std::bad_alloc&) {
        pc::drop_unfinished();
        std::fprintf(stderr, "lpdialog: not enough memory\n");
        return USAGE;
    }
}

} // namespace cli
