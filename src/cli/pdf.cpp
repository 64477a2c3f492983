// The handout written as files: its picture made by rsvg-convert, the document compiled by
// pdflatex, each in a private temporary folder that goes whatever happens.
#include "cli/pdf.h"

#include "cli/generate.h"
#include "model/files.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace cli {

namespace {

// A single run of pdflatex on a handout takes seconds; one that goes on for a minute is
// stuck (a document waiting for input it cannot have) and is stopped.
constexpr unsigned TOOL_SECONDS = 60;
// The PDF of the largest problem's trace is some megabytes.
constexpr size_t PDF_CAP = size_t(256) << 20;

// What a signal handler needs to clean up, in storage it may read: the running program's
// process group and the temporary folder.
volatile sig_atomic_t running = 0;
char work_path[4096];

// Removes a folder with everything in it, by system calls alone (it also runs in a signal
// handler); depth bounds what a misbehaving program could nest.
void remove_tree_at(int parent, const char* name, int depth) {
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buf[8192];
        // Entries removed while the folder is read may shift the rest: read it again until
        // a pass removes nothing.
        for (bool removed = true; removed;) {
            removed = false;
            lseek(fd, 0, SEEK_SET);
            for (;;) {
                const ssize_t k = getdents64(fd, buf, sizeof buf);
                if (k <= 0) break;
                for (ssize_t off = 0; off < k;) {
                    const auto* d = reinterpret_cast<const struct dirent64*>(buf + off);
                    off += d->d_reclen;
                    const char* n = d->d_name;
                    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
                    if (unlinkat(fd, n, 0) == 0) {
                        removed = true;
                    } else if ((errno == EISDIR || errno == EPERM) && depth > 0) {
                        remove_tree_at(fd, n, depth - 1);
                        removed = true;
                    }
                }
            }
        }
        close(fd);
    }
    unlinkat(parent, name, AT_REMOVEDIR);
}

// A folder of this run's own, mkdtemp's, under $TMPDIR or /tmp.
struct WorkDir {
    std::string path;
    bool make(std::string& why) {
        const char* t = std::getenv("TMPDIR");
        std::string tmpl = std::string(t && *t ? t : "/tmp") + "/lpdialog-XXXXXX";
        if (tmpl.size() >= sizeof work_path || !mkdtemp(tmpl.data())) {
            why = "no temporary folder could be made under " + tmpl.substr(0, tmpl.size() - 16) +
                  ": " + std::strerror(errno);
            return false;
        }
        path = tmpl;
        std::memcpy(work_path, path.c_str(), path.size() + 1);
        return true;
    }
    ~WorkDir() {
        if (path.empty()) return;
        remove_tree_at(AT_FDCWD, path.c_str(), 8);
        work_path[0] = 0;
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

bool put_file(const std::string& text, const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    int err = fd < 0 ? errno : pc::write_fully(::write, fd, text.data(), text.size());
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
    if (err) why = path + ": " + std::strerror(err);
    return !err;
}

// The last lines of a log, for standard error.
std::string tail(const std::string& log, int lines) {
    size_t at = log.size();
    while (at > 0 && log[at - 1] == '\n') --at;
    const size_t end = at;
    for (int k = 0; k < lines && at > 0; ++k) {
        const size_t nl = log.rfind('\n', at - 1);
        at = nl == std::string::npos ? 0 : nl;
    }
    return log.substr(at == 0 ? 0 : at + 1, end - (at == 0 ? 0 : at + 1));
}

std::string read_all(const std::string& path, size_t cap = PDF_CAP) {
    std::string s;
    if (pc::read_regular(path, s, cap) != pc::Read::ok) s.clear();
    return s;
}

std::string ran_why(const Ran& r, const std::string& name) {
    if (!r.started) return name + " could not be run";
    if (r.timed_out)
        return name + " did not finish in " + std::to_string(TOOL_SECONDS) + " s and was stopped";
    return name + " failed (exit status " + std::to_string(r.status) + ")";
}

// The picture of the graphical method as a PDF for graphicx; false with why.
bool picture_pdf(const std::string& svg, const WorkDir& w, std::string& pdf, std::string& why) {
    const std::string tool = find_program("rsvg-convert");
    if (tool.empty()) {
        why = "rsvg-convert is not installed (librsvg2-bin)";
        return false;
    }
    if (!put_file(svg, w / "graph.svg", why)) return false;
    const Ran r = run_program(tool, {"-f", "pdf", "-o", "graph.pdf", "graph.svg"}, w.path,
                              w / "rsvg.log", TOOL_SECONDS);
    pdf = r.status == 0 ? read_all(w / "graph.pdf") : "";
    if (pdf.compare(0, 5, "%PDF-") != 0) {
        why = ran_why(r, "rsvg-convert") + ": " + tail(read_all(w / "rsvg.log"), 5);
        return false;
    }
    return true;
}

// Compiles w/<base>.tex into its PDF; false with the log kept in log and why.
bool compile(const std::string& tool, const WorkDir& w, const std::string& base, std::string& pdf,
             std::string& log, std::string& why) {
    // openout_any=p: the document may write only beside itself; shell_escape=f: it may run
    // nothing (-no-shell-escape says the same to a pdflatex that reads no texmf.cnf).
    const std::vector<std::string> env = {"openout_any=p", "shell_escape=f"};
    // A second run only where the first says its references (labels, pages) changed; a
    // third where the second still does.
    for (int pass = 0; pass < 3; ++pass) {
        const Ran r = run_program(
            tool, {"-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape", base + ".tex"},
            w.path, w / (base + ".out.txt"), TOOL_SECONDS, env);
        log = read_all(w / (base + ".log"), size_t(64) << 20);
        if (log.empty()) log = read_all(w / (base + ".out.txt"), size_t(64) << 20);
        if (r.status != 0) {
            why = ran_why(r, "pdflatex");
            return false;
        }
        if (log.find("Rerun to get") == std::string::npos &&
            log.find("may have changed. Rerun") == std::string::npos)
            break;
    }
    pdf = read_all(w / (base + ".pdf"));
    if (pdf.compare(0, 5, "%PDF-") != 0) {
        why = "pdflatex made no PDF";
        return false;
    }
    return true;
}

std::string extension(const std::string& f) {
    const size_t slash = f.rfind('/'), dot = f.rfind('.');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    return dot != std::string::npos && dot > name ? f.substr(dot) : "";
}

// OUT without its extension: what the files beside it are named after.
std::string stem(const std::string& f) { return f.substr(0, f.size() - extension(f).size()); }

std::string base_name(const std::string& f) {
    const size_t slash = f.rfind('/');
    return slash == std::string::npos ? f : f.substr(slash + 1);
}

// A file name \includegraphics reads as it stands.
bool plain_name(const std::string& f) {
    for (char c : f)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_' &&
            c != '+')
            return false;
    return !f.empty();
}

void note(const std::string& s) { std::fprintf(stderr, "lpdialog: %s\n", s.c_str()); }

bool put(const std::string& text, const std::string& file) {
    std::string why;
    std::fflush(stdout);
    if (lp::put_text(text, file, &why) == 0) return true;
    usage((file == "-" ? std::string("standard output") : file) + ": " + cp::to_utf8(why));
    return false;
}

} // namespace

std::string find_program(const std::string& name) {
    const char* p = std::getenv("PATH");
    const std::string path = p ? p : "/usr/local/bin:/usr/bin:/bin";
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find(':', at);
        if (end == std::string::npos) end = path.size();
        const std::string dir = path.substr(at, end - at);
        at = end + 1;
        if (dir.empty()) continue;
        const std::string f = dir + "/" + name;
        struct stat sb;
        if (stat(f.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && access(f.c_str(), X_OK) == 0)
            return f;
    }
    return "";
}

Ran run_program(const std::string& program, const std::vector<std::string>& args,
                const std::string& dir, const std::string& log, unsigned seconds,
                const std::vector<std::string>& env) {
    Ran r;
    // Everything the child needs is made before the fork: after it, only system calls.
    std::vector<std::string> arg_text = {program};
    arg_text.insert(arg_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : arg_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text;
    for (char** e = environ; e && *e; ++e) {
        bool replaced = false;
        for (const std::string& v : env)
            replaced = replaced || std::strncmp(*e, v.c_str(), v.find('=') + 1) == 0;
        if (!replaced) env_text.push_back(*e);
    }
    env_text.insert(env_text.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        setpgid(0, 0);
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || chdir(dir.c_str()) != 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(out, 2) < 0)
            _exit(127);
        // What this process ignores (a file size limit's signal) the program should not.
        signal(SIGXFSZ, SIG_DFL);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // Set on both sides: whichever runs first, the group exists before it is killed.
    setpgid(pid, pid);
    running = pid;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    int st = 0;
    for (;;) {
        const pid_t w = waitpid(pid, &st, WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) {
            running = 0;
            return r;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec >= time_t(seconds)) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
            r.timed_out = true;
            break;
        }
        const timespec nap{0, 10 * 1000 * 1000};
        nanosleep(&nap, nullptr);
    }
    running = 0;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.started = r.status != 127;
    return r;
}

void drop_handout_work() {
    const pid_t pid = running;
    if (pid > 0) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
    }
    if (work_path[0]) remove_tree_at(AT_FDCWD, work_path, 8);
}

int handout(SolveOptions o, const HandoutFiles& files) {
    o.trace = true;
    o.format = "latex";
    const bool to_pdf = !files.pdf.empty();
    const std::string target = to_pdf ? files.pdf : files.tex.empty() ? "-" : files.tex;
    // Beside standard output, a pipe or a device no other file can stand.
    const bool beside = !lp::writes_in_place(target);
    const std::string tex_tool = to_pdf ? find_program("pdflatex") : "";
    if (to_pdf && tex_tool.empty()) {
        note("pdflatex is not installed (not found on PATH): install texlive-latex-base, "
             "texlive-latex-recommended and texlive-lang-cyrillic, or use --trace --format "
             "latex -o FILE.tex");
        return NO_TEX;
    }
    // The problem is read more than once (for its picture, the document and the key):
    // standard input is read here, once.
    std::string given;
    if (o.file == "-" && !o.text) {
        const pc::Read r = pc::read_stream(stdin, given, pc::PROBLEM_CAP);
        if (r == pc::Read::ok && pc::is_gzip(given) &&
            pc::gunzip(given, pc::PROBLEM_CAP) != pc::Read::ok)
            return usage("-: not a whole gzip file");
        if (r != pc::Read::ok) return usage("-: standard input cannot be read");
        o.text = &given;
    }
    WorkDir w;
    std::string why;
    // The picture, for a problem of two variables: made first, so that the document places it.
    std::string picture;
    {
        SolveOptions g = o;
        g.format = "text";
        g.graph = "-";
        g.exercise = false;
        Graph graph;
        std::string out, err;
        // Any other problem is refused here; the document's run tells what is wrong with it.
        if (solve(g, out, err, &graph) != USAGE && !graph.svg.empty()) {
            if (!beside && !to_pdf)
                note("the graphical method's picture is placed only in a handout written to a "
                     "file: give -o FILE.tex or --pdf FILE.pdf");
            else if (!w.make(why))
                return usage(why);
            else if (!picture_pdf(graph.svg, w, picture, why))
                note(why + ": the handout is made without the graphical method's picture");
        }
    }
    const std::string graph_file = stem(target) + "-graph.pdf";
    if (!picture.empty()) {
        if (to_pdf) {
            o.handout_graph = "graph.pdf";
        } else if (plain_name(base_name(graph_file))) {
            o.handout_graph = base_name(graph_file);
        } else {
            note(graph_file + ": a name LaTeX does not read as it stands (give OUT letters, "
                              "digits and . _ - + only): the handout is made without the "
                              "picture");
            picture.clear();
        }
    }
    std::string doc, key, err, key_err;
    Graph shown;
    const int st = solve(o, doc, err, &shown);
    if (st == USAGE) return usage(err);
    const std::string key_file = stem(target) + "-key" + extension(target);
    if (o.exercise) {
        SolveOptions k = o;
        k.exercise = false;
        k.graph.clear();
        if (solve(k, key, key_err) == USAGE) return usage(key_err);
    }
    if (to_pdf) {
        if (w.path.empty() && !w.make(why)) return usage(why);
        std::vector<std::pair<std::string, std::string*>> docs = {{"handout", &doc}};
        if (o.exercise) docs.push_back({"key", &key});
        // The picture is where rsvg-convert left it, graph.pdf beside the documents.
        for (auto& [base, text] : docs) {
            std::string pdf, log;
            if (!put_file(*text, w / (base + ".tex"), why)) return usage(why);
            if (!compile(tex_tool, w, base, pdf, log, why)) {
                std::string kept;
                const std::string log_file = stem(target) + ".log";
                if (beside && lp::put_text(log, log_file) == 0)
                    kept = "; the whole log is in " + log_file;
                std::fprintf(stderr, "%s\n", tail(log, 20).c_str());
                note(why + ": " + target + " is left as it was" + kept);
                return TEX_FAILED;
            }
            *text = std::move(pdf);
        }
    } else if (!picture.empty() && !put(picture, graph_file)) {
        return USAGE;
    }
    if (!o.graph.empty() && !put(shown.svg, o.graph)) return USAGE;
    if (!put(doc, target)) return USAGE;
    if (o.exercise && !put(key, key_file)) return USAGE;
    if (!err.empty()) note(err);
    return st;
}

} // namespace cli
