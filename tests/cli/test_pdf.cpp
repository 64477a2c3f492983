// The handout as a PDF (--pdf) and as a document beside its picture (-o FILE.tex): the
// program itself run with its own temporary folder, which must be empty again after every
// run. Skipped where pdflatex or the PDF readers are not installed.
#include "../common/child.h"
#include "../common/files.h"
#include "../solver/corpus.h"
#include "cli/cli.h"
#include "cli/pdf.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool installed(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

#define NEED(tool)                                                                                 \
    if (!installed(tool)) GTEST_SKIP() << "no " tool " here"

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> v;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") v.push_back(e->d_name);
    if (d) closedir(d);
    return v;
}

struct Ran {
    int status = -1;
    std::string out, err;
};

// A test's folder: the program runs in it, with TMPDIR a folder of its own inside, and env
// ("NAME=value") set on top of the test's environment.
struct Work : testfs::TempDir {
    std::string tmp = *this / "tmp";
    Work() { mkdir(tmp.c_str(), 0700); }
    std::string at(const std::string& name) const { return *this / name; }
    Ran lpd(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        Ran r;
        const std::string out = at("stdout"), err = at("stderr");
        r.status = testfs::in_child(
            [&] {
                const int i = open("/dev/null", O_RDONLY),
                          o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                          e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (i < 0 || o < 0 || e < 0 || chdir(path.c_str()) != 0) return 126;
                dup2(i, 0), dup2(o, 1), dup2(e, 2);
                setenv("TMPDIR", tmp.c_str(), 1);
                for (const std::string& v : env) putenv(const_cast<char*>(v.c_str()));
                std::vector<std::string> copy = args;
                std::vector<char*> argv = {const_cast<char*>(LPD_BIN)};
                for (std::string& a : copy) argv.push_back(a.data());
                argv.push_back(nullptr);
                execv(LPD_BIN, argv.data());
                return 127;
            },
            120);
        r.out = testfs::slurp(out), r.err = testfs::slurp(err);
        // The temporary folder goes whatever the run came to.
        EXPECT_TRUE(listing(tmp).empty()) << "left in TMPDIR: " << listing(tmp)[0];
        return r;
    }
    // What a tool prints of a file of this folder (pdftotext to standard output).
    std::string tool(const std::string& cmd, const std::string& file) {
        const std::string o = at("tool.out");
        const std::string to = cmd == "pdftotext" ? " -" : "";
        std::system((cmd + " '" + at(file) + "'" + to + " > '" + o + "' 2>&1").c_str());
        return testfs::slurp(o);
    }
};

std::string corpus_file(const std::string& name) { return corpus::dir() + name; }

bool is_pdf(const std::string& bytes) { return bytes.compare(0, 5, "%PDF-") == 0; }

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class CorpusPdf : public testing::TestWithParam<corpus::Ref> {};

// The reference problems of two variables: the whole corpus is compiled once, by the
// handout's own test; these are the PDFs that carry a picture.
std::vector<corpus::Ref> two_variables() {
    std::vector<corpus::Ref> r;
    for (const corpus::Ref& ref : corpus::all())
        if (ref.n == 2) r.push_back(ref);
    return r;
}

// A problem of two variables: its PDF compiles, in fonts a printer scales (no bitmap Type 3),
// and carries its picture (whose heading is text of the PDF only through the picture).
TEST_P(CorpusPdf, CompilesWithVectorFontsAndItsPicture) {
#ifdef LPD_SANITIZED
    GTEST_SKIP() << "compiled once, in the build without sanitizers";
#endif
    NEED("pdflatex");
    NEED("pdffonts");
    NEED("pdftotext");
    Work w;
    const corpus::Ref& ref = GetParam();
    const Ran r = w.lpd({"--solve", corpus_file(ref.file), "--pdf", "h.pdf"});
    ASSERT_NE(r.status, cli::USAGE) << r.err;
    EXPECT_LT(r.status, cli::NO_TEX) << r.err;
    ASSERT_TRUE(is_pdf(testfs::slurp(w.at("h.pdf")))) << r.err;
    const std::string fonts = w.tool("pdffonts", "h.pdf");
    EXPECT_FALSE(has(fonts, "Type 3")) << fonts;
    if (installed("rsvg-convert")) {
        // The picture's heading (its criterion) as the picture alone gives it.
        w.lpd({"--solve", corpus_file(ref.file), "--trace", "--format", "latex", "-o", "h.tex"});
        const std::string picture = w.tool("pdftotext", "h-graph.pdf");
        const size_t arrow = picture.find("→"), start = picture.rfind('\n', arrow) + 1;
        ASSERT_NE(arrow, std::string::npos) << picture;
        const std::string heading = picture.substr(start, picture.find('\n', arrow) - start);
        EXPECT_TRUE(has(w.tool("pdftotext", "h.pdf"), heading)) << heading;
    }
}

INSTANTIATE_TEST_SUITE_P(All, CorpusPdf, testing::ValuesIn(two_variables()), [](const auto& i) {
    std::string n = i.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// pdflatex gets the document's name alone, in a folder of its own: what OUT is called never
// reaches it, and the files beside OUT are named after OUT as it is spelt.
TEST(Pdf, AnyFileNameIsWrittenWithItsKey) {
    NEED("pdflatex");
    const std::vector<std::pair<std::string, std::string>> names = {
        {"with space.pdf", "with space-key.pdf"},
        {"it's \"q\" $HOME;x.pdf", "it's \"q\" $HOME;x-key.pdf"},
        {"-dash.pdf", "-dash-key.pdf"},
        {"задача.pdf", "задача-key.pdf"},
        {"noext", "noext-key"},
    };
    for (const auto& [name, key] : names) {
        Work w;
        const Ran r =
            w.lpd({"--solve", corpus_file("product_mix.lp"), "--exercise", "--pdf", name});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_TRUE(is_pdf(testfs::slurp(w.at(name)))) << name;
        EXPECT_TRUE(is_pdf(testfs::slurp(w.at(key)))) << key;
        EXPECT_EQ(listing(w.path).size(), 5u) << name; // stdout, stderr, tmp, the two PDFs
    }
}

// The exercise and its key are two documents of the same run: the key is the handout
// itself, the exercise another text.
TEST(Pdf, ExerciseAndKeyAsDocumentsAndPdfs) {
    NEED("pdflatex");
    Work w;
    Ran r = w.lpd({"--solve", corpus_file("format_example.lp"), "--trace", "--format", "latex",
                   "--exercise", "-o", "ex.tex"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string exercise = testfs::slurp(w.at("ex.tex")),
                      key = testfs::slurp(w.at("ex-key.tex"));
    r = w.lpd({"--solve", corpus_file("format_example.lp"), "--trace", "--format", "latex"});
    EXPECT_EQ(key, r.out);
    EXPECT_TRUE(exercise != key) << "the exercise form is the key itself";
    r = w.lpd({"--solve", corpus_file("format_example.lp"), "--exercise", "--pdf", "ex.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(is_pdf(testfs::slurp(w.at("ex.pdf"))));
    EXPECT_TRUE(is_pdf(testfs::slurp(w.at("ex-key.pdf"))));
}

// Beside a document written to a file stands its picture, named after it; a document on
// standard output has no place beside it and says so.
TEST(Pdf, PictureBesideTheDocument) {
    NEED("rsvg-convert");
    NEED("pdftotext");
    Work w;
    Ran r = w.lpd(
        {"--solve", corpus_file("product_mix.lp"), "--trace", "--format", "latex", "-o", "pm.tex"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(is_pdf(testfs::slurp(w.at("pm-graph.pdf"))));
    EXPECT_TRUE(has(w.tool("pdftotext", "pm-graph.pdf"), "(2, 6), F = 36"));
    r = w.lpd({"--solve", corpus_file("product_mix.lp"), "--trace", "--format", "latex"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.err, "picture is placed only in a handout written to a file")) << r.err;
    // Three variables: no picture, and nothing said of one.
    r = w.lpd({"--solve", corpus_file("format_example.lp"), "--trace", "--format", "latex", "-o",
               "fe.tex"});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(std::ifstream(w.at("fe-graph.pdf")).good());
    EXPECT_EQ(r.err, "");
    // Without rsvg-convert the handout is made all the same, and says what it lacks.
    r = w.lpd({"--solve", corpus_file("product_mix.lp"), "--trace", "--format", "latex", "-o",
               "bare.tex"},
              {"PATH=/nonexistent"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.err, "rsvg-convert is not installed")) << r.err;
    EXPECT_TRUE(std::ifstream(w.at("bare.tex")).good());
    EXPECT_FALSE(std::ifstream(w.at("bare-graph.pdf")).good());
}

// Without pdflatex: its own status and the way out, and nothing written.
TEST(Pdf, MissingPdflatexIsToldAndWritesNothing) {
    Work w;
    for (const char* path : {"PATH=", "PATH=/nonexistent"}) {
        const Ran r = w.lpd({"--solve", corpus_file("product_mix.lp"), "--pdf", "h.pdf"}, {path});
        EXPECT_EQ(r.status, cli::NO_TEX) << path;
        EXPECT_TRUE(has(r.err, "pdflatex is not installed")) << r.err;
        EXPECT_TRUE(has(r.err, "texlive-latex-base")) << r.err;
        EXPECT_TRUE(has(r.err, "--format latex -o FILE.tex")) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::ifstream(w.at("h.pdf")).good());
    }
}

// A pdflatex that fails (here one of the test's own on PATH, which also records how it was
// run): OUT stays as it was, the log's tail is shown and the whole log kept beside OUT.
TEST(Pdf, FailingCompileLeavesOutAsItWas) {
    Work w;
    const std::string bin = w.at("bin"), record = w.at("record");
    mkdir(bin.c_str(), 0755);
    put(bin + "/pdflatex", "#!/bin/sh\n"
                           "printf '%s\\n' \"$@\" > \"$RECORD\"\n"
                           "echo \"openout_any=$openout_any shell_escape=$shell_escape\" >> "
                           "\"$RECORD\"\n"
                           "echo \"stdin $(wc -c)\" >> \"$RECORD\"\n"
                           "echo '! Undefined control sequence.' > handout.log\n"
                           "echo 'l.7 \\oops' >> handout.log\n"
                           "exit 1\n");
    chmod((bin + "/pdflatex").c_str(), 0755);
    put(w.at("h.pdf"), "old");
    const Ran r = w.lpd(
        {"--solve", corpus_file("format_example.lp"), "--pdf", "h.pdf"},
        {"PATH=" + bin + ":/usr/bin:/bin", "RECORD=" + record, "openout_any=a", "shell_escape=t"});
    EXPECT_EQ(r.status, cli::TEX_FAILED);
    EXPECT_EQ(testfs::slurp(w.at("h.pdf")), "old");
    EXPECT_TRUE(has(r.err, "! Undefined control sequence.\nl.7 \\oops")) << r.err;
    EXPECT_TRUE(has(r.err, "pdflatex failed (exit status 1): h.pdf is left as it was")) << r.err;
    EXPECT_EQ(testfs::slurp(w.at("h.log")), "! Undefined control sequence.\nl.7 \\oops\n");
    EXPECT_EQ(testfs::slurp(record), "-interaction=nonstopmode\n-halt-on-error\n"
                                     "-no-shell-escape\nhandout.tex\n"
                                     "openout_any=p shell_escape=f\nstdin 0\n");
}

// What --pdf and --exercise are not given with is refused before anything is run.
TEST(Pdf, RefusedCombinations) {
    Work w;
    const std::string f = corpus_file("product_mix.lp");
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--solve", f, "--exercise"}, "--exercise is the handout's"},
        {{"--solve", f, "--trace", "--format", "latex", "--exercise"}, "not a stream"},
        {{"--solve", f, "--trace", "--format", "latex", "--exercise", "-o", "-"}, "not a stream"},
        {{"--solve", f, "--pdf", "h.pdf", "-o", "x.tex"}, "no -o with it"},
        {{"--solve", f, "--pdf", "h.pdf", "--format", "json"}, "not of json"},
        {{"--solve", f, "--pdf", "-", "--exercise"}, "not a stream"},
        {{"--check", f, "--pdf", "h.pdf"}, "--pdf is for --solve"},
        {{"--solve", f, "--pdf"}, "--pdf needs a file"},
    };
    for (const auto& [args, why] : refused) {
        const Ran r = w.lpd(args);
        EXPECT_EQ(r.status, cli::USAGE) << why;
        EXPECT_TRUE(has(r.err, why)) << r.err;
        EXPECT_EQ(listing(w.path).size(), 3u) << why; // stdout, stderr, tmp
    }
}

// pdflatex runs again only while its log says the references changed (a pdflatex of the
// test's own, counting its runs).
TEST(Pdf, SecondRunOnlyWhenTheLogAsks) {
    Work w;
    const std::string bin = w.at("bin"), record = w.at("runs");
    mkdir(bin.c_str(), 0755);
    put(bin + "/pdflatex", "#!/bin/sh\n"
                           "echo run >> \"$RECORD\"\n"
                           "echo 'This is a log.' > handout.log\n"
                           "[ $(wc -l < \"$RECORD\") -lt \"$RERUNS\" ] && echo 'LaTeX Warning: "
                           "Label(s) may have changed. Rerun to get cross-references right.' "
                           ">> handout.log\n"
                           "echo '%PDF-1.5 made' > handout.pdf\n");
    chmod((bin + "/pdflatex").c_str(), 0755);
    for (const auto& [asks, runs] : {std::pair{"0", 1}, {"2", 2}, {"9", 3}}) {
        std::remove(record.c_str());
        const Ran r = w.lpd(
            {"--solve", corpus_file("format_example.lp"), "--pdf", "h.pdf"},
            {"PATH=" + bin + ":/usr/bin:/bin", "RECORD=" + record, std::string("RERUNS=") + asks});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(testfs::slurp(w.at("h.pdf")), "%PDF-1.5 made\n");
        std::string want;
        for (int k = 0; k < runs; ++k) want += "run\n";
        EXPECT_EQ(testfs::slurp(record), want) << asks;
    }
}

// A program that does not end is killed at the time limit with all it started, and one
// that ends is told as it ended; its arguments and environment reach it as they are, its
// input is empty.
TEST(Pdf, ProgramsRunBoundedWithTheirArguments) {
    Work w;
    cli::Ran r = cli::run_program("/bin/sh", {"-c", "sleep 30 & echo $! > pid; sleep 30"}, w.path,
                                  w.at("log"), 1);
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(r.status, 128 + SIGKILL);
    const pid_t left = std::atoi(testfs::slurp(w.at("pid")).c_str());
    ASSERT_GT(left, 0);
    // Killed with its group: gone once its new parent has reaped it.
    for (int k = 0; k < 200 && kill(left, 0) == 0; ++k) usleep(10000);
    EXPECT_NE(kill(left, 0), 0);
    r = cli::run_program(
        "/bin/sh",
        {"-c", "printf '%s|' \"$@\" \"$EXTRA\"; wc -c; exit 3", "sh", "a b", "-x", "'q\"", "я"},
        w.path, w.at("log"), 10, {"EXTRA=1"});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(testfs::slurp(w.at("log")), "a b|-x|'q\"|я|1|0\n");
    EXPECT_FALSE(cli::run_program(w.at("missing"), {}, w.path, w.at("log"), 10).started);
}

// A PDF is no text for a terminal: --pdf - on one is refused before anything is run.
TEST(Pdf, NotToATerminal) {
    Work w;
    const std::string err = w.at("stderr"), f = corpus_file("product_mix.lp");
    const int status = testfs::in_child([&] {
        const int m = posix_openpt(O_RDWR | O_NOCTTY);
        if (m < 0 || grantpt(m) != 0 || unlockpt(m) != 0) return 126;
        const int t = open(ptsname(m), O_RDWR | O_NOCTTY),
                  e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (t < 0 || e < 0) return 126;
        dup2(t, 1), dup2(e, 2);
        std::string a[] = {"--solve", f, "--pdf", "-"};
        char* argv[] = {const_cast<char*>(LPD_BIN),
                        a[0].data(),
                        a[1].data(),
                        a[2].data(),
                        a[3].data(),
                        nullptr};
        execv(LPD_BIN, argv);
        return 127;
    });
    EXPECT_EQ(status, cli::USAGE);
    EXPECT_TRUE(has(testfs::slurp(err), "standard output is a terminal")) << testfs::slurp(err);
}

// --pdf - writes the PDF to a pipe or file on standard output.
TEST(Pdf, ToStandardOutput) {
    NEED("pdflatex");
    Work w;
    const Ran r = w.lpd({"--solve", corpus_file("product_mix.lp"), "--pdf", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(is_pdf(r.out));
}

} // namespace
