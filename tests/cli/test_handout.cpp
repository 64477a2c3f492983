// The handout (--trace --format latex): what it states, and that every corpus problem's
// compiles with pdflatex within the page and with vector fonts only.
#include "../common/files.h"
#include "../solver/corpus.h"
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

bool have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string handout(const std::string& name, bool ranges = false, bool fractions = false,
                    bool exercise = false, const std::string& graph = "") {
    cli::SolveOptions o;
    o.file = corpus::dir() + name;
    o.trace = true, o.format = "latex";
    o.ranges = ranges, o.fractions = fractions, o.exercise = exercise;
    o.handout_graph = graph;
    std::string out, err;
    cli::solve(o, out, err);
    return out;
}

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What a compile's log tells against it: its errors and its boxes over 1 pt too wide or high.
std::vector<std::string> faults(const std::string& log) {
    std::vector<std::string> f;
    static const std::regex over("Overfull \\\\[hv]box \\(([0-9.]+)pt too (wide|high)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), over); it != std::sregex_iterator();
         ++it)
        if (std::stod((*it)[1]) > 1) f.push_back(it->str());
    for (size_t at = log.find("\n!"); at != std::string::npos; at = log.find("\n!", at + 1))
        f.push_back(log.substr(at + 1, log.find('\n', at + 1) - at - 1));
    return f;
}

std::vector<std::string> corpus_problems() {
    std::vector<std::string> all;
    if (DIR* d = opendir(corpus::dir().c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() > 3 && n.compare(n.size() - 3, 3, ".lp") == 0) all.push_back(n);
        }
        closedir(d);
    }
    return all;
}

} // namespace

// Every corpus problem's handout, and a few with the intervals and in fractions, compiles
// with no error and nothing over the page's edges; the Cyrillic is in vector fonts. Once,
// in the plain build: pdflatex gains nothing from the sanitizers.
TEST(Handout, EveryCorpusProblemCompilesWithinThePage) {
#ifdef LPD_SANITIZED
    GTEST_SKIP() << "compiled in the plain build";
#endif
    if (!have("pdflatex")) GTEST_SKIP() << "no pdflatex here";
    testfs::TempDir w;
    std::vector<std::string> docs;
    for (const std::string& f : corpus_problems()) {
        const std::string base = f.substr(0, f.size() - 3);
        put(w / (base + ".tex"), handout(f));
        docs.push_back(base);
    }
    ASSERT_GT(docs.size(), 50u);
    for (const char* f : {"product_mix", "min_two_ge", "format_example", "transport_2x3",
                          "rand_le_8x10", "rand_mixed_12x15"}) {
        const std::string lp = std::string(f) + ".lp";
        put(w / (std::string(f) + "-ranges.tex"), handout(lp, true));
        put(w / (std::string(f) + "-fractions.tex"), handout(lp, true, true));
        docs.push_back(std::string(f) + "-ranges"), docs.push_back(std::string(f) + "-fractions");
    }
    // The exercise form, and a problem whose bounds the program's form made rows.
    put(w / "product_mix-exercise.tex", handout("product_mix.lp", false, false, true));
    put(w / "rand_le_8x10-exercise.tex", handout("rand_le_8x10.lp", false, false, true));
    put(w / "kb2.tex", handout("mps/kb2.mps"));
    put(w / "kb2-ranges.tex", handout("mps/kb2.mps", true));
    for (const char* d : {"product_mix-exercise", "rand_le_8x10-exercise", "kb2", "kb2-ranges"})
        docs.push_back(d);
    // The dual method's, its rows multiplied by -1, its ratios in bars.
    for (const char* f : {"dual_min_ge", "rand_dual_30x35"}) {
        cli::SolveOptions o;
        o.file = corpus::dir() + f + ".lp";
        o.trace = true, o.format = "latex", o.dual = true, o.fractions = true;
        std::string out, err;
        EXPECT_EQ(cli::solve(o, out, err), 0) << f << err;
        put(w / (std::string(f) + "-dual.tex"), out);
        docs.push_back(std::string(f) + "-dual");
    }
    const std::string cmd = "cd '" + w.path +
                            "' && ls *.tex | xargs -P 8 -n 1 pdflatex -interaction=nonstopmode "
                            "-halt-on-error >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    for (const std::string& d : docs) {
        SCOPED_TRACE(d);
        EXPECT_GT(testfs::slurp(w / (d + ".pdf")).size(), 1000u);
        for (const std::string& f : faults(testfs::slurp(w / (d + ".log")))) ADD_FAILURE() << f;
    }
    if (!have("pdffonts")) GTEST_SKIP() << "no pdffonts here";
    for (const char* d : {"product_mix", "wide_n129_m1", "product_mix-fractions"}) {
        const std::string fonts = w / (std::string(d) + ".fonts");
        std::system(
            ("pdffonts '" + (w / (std::string(d) + ".pdf")) + "' >'" + fonts + "'").c_str());
        const std::string list = testfs::slurp(fonts);
        EXPECT_NE(list.find("Type 1"), std::string::npos) << d << "\n" << list;
        EXPECT_EQ(list.find("Type 3"), std::string::npos) << d << "\n" << list;
    }
}

TEST(Handout, StatesTheProblemItsCanonicalFormAndTheSolution) {
    const std::string t = handout("product_mix.lp");
    for (const char* want :
         {"\\section*{Задача}", "$F = 3\\,x_{1} + 5\\,x_{2} \\to \\max$",
          "$3\\,x_{1} + 2\\,x_{2} \\le 18$", "\\section*{Каноническая форма}",
          "$3\\,x_{1} + 2\\,x_{2} + x_{5} = 18$",
          "Дополнительные (балансовые) переменные: $x_{3}$ (строка 1)", "Начальный базис: $x_{3}$",
          "\\subsection*{Метод, итерация 1}", "\\subsection*{Итоговая таблица}",
          "выходит $x_{4}$ (строка 2): наименьшее отношение B / a = $12$ / $2$ = $6$",
          "входит $x_{2}$: оценка $-5$ --- наибольшая по модулю", "$x_{1} = 2$", "$x_{2} = 6$",
          "Критерий: $F = 36$"})
        EXPECT_NE(t.find(want), std::string::npos) << want << "\n" << t;
    // The figures are the doubles themselves, not rounded to six digits.
    EXPECT_NE(t.find("$0.3333333333333333$"), std::string::npos) << t;
    EXPECT_EQ(t.find("0.333333$"), std::string::npos) << t;
    const std::string art = handout("min_two_ge.lp");
    EXPECT_NE(art.find("Искусственные переменные: $x_{"), std::string::npos) << art;
    EXPECT_NE(art.find("Опорный план, итерация 1"), std::string::npos) << art;

    const std::string q = handout("product_mix.lp", true, true);
    EXPECT_NE(q.find("$\\frac{1}{3}$"), std::string::npos) << q;
    EXPECT_NE(q.find("\\section*{Двойственные оценки и интервалы устойчивости}"), std::string::npos)
        << q;
    EXPECT_NE(q.find("\\subsection*{Ресурсы}"), std::string::npos) << q;
    EXPECT_NE(q.find("\\subsection*{Цены}"), std::string::npos) << q;
    EXPECT_FALSE(std::regex_search(q, std::regex("[0-9]/[0-9]"))) << q;
    // Where bounds became rows, the intervals are those of the file's own rows and columns.
    const std::string kb2 = handout("mps/kb2.mps", true);
    EXPECT_NE(kb2.find("В форме программы"), std::string::npos);
    EXPECT_NE(kb2.find("\\subsection*{Ограничения}"), std::string::npos);
    EXPECT_NE(kb2.find("$\\mathit{BAL.3EBW}$ & BS & $"), std::string::npos);
    EXPECT_EQ(kb2.find("\\subsection*{Ресурсы}"), std::string::npos);
}

// A tableau too wide for the page comes in blocks of columns, each with the basis beside it,
// and only the last with the right-hand sides.
TEST(Handout, AWideTableauComesInBlocksOfColumns) {
    const std::string t = handout("wide_n129_m1.lp");
    const size_t last = t.find("\\subsection*{Итоговая таблица}");
    ASSERT_NE(last, std::string::npos) << t;
    const std::string final_table = t.substr(last);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(final_table, m, std::regex("часть 1 из ([0-9]+)"))) << t;
    const int parts = std::stoi(m[1]);
    EXPECT_GE(parts, 5);
    size_t tables = 0, with_b = 0;
    for (size_t at = final_table.find("\\begin{tabular}"); at != std::string::npos;
         at = final_table.find("\\begin{tabular}", at + 1)) {
        ++tables;
        const std::string head = final_table.substr(at, final_table.find("\\\\", at) - at);
        EXPECT_NE(head.find("Базис & $C_b$"), std::string::npos) << head;
        with_b += head.find("& $B$") != std::string::npos;
    }
    EXPECT_EQ(tables, size_t(parts));
    EXPECT_EQ(with_b, 1u);
    EXPECT_NE(final_table.find("$x_{130}$"), std::string::npos); // the slack column too
}

// The exercise form gives the first tableau without its pivot and leaves the later ones and
// the solution to be filled in.
TEST(Handout, TheExerciseFormLeavesTheLaterTableauxBlank) {
    const std::string key = handout("product_mix.lp");
    const std::string t = handout("product_mix.lp", false, false, true);
    ASSERT_NE(t, key);
    EXPECT_EQ(t.find("\\fbox{"), std::string::npos) << t;
    EXPECT_NE(t.find("\\blank"), std::string::npos) << t;
    EXPECT_NE(t.find("\\subsection*{Метод, итерация 2}"), std::string::npos) << t;
    const size_t second = t.find("\\subsection*{Метод, итерация 2}");
    const std::string later = t.substr(second);
    // No figure of the later tableaux nor of the solution; the first is given.
    EXPECT_FALSE(std::regex_search(later, std::regex("\\$-?[0-9.]+\\$"))) << later;
    EXPECT_EQ(t.find("$x_{1} = 2$"), std::string::npos) << t;
    EXPECT_EQ(t.find("$36$"), std::string::npos) << t;
    EXPECT_EQ(t.find("F = 36"), std::string::npos) << t;
    EXPECT_NE(t.find("$x_{3}$ & $0$ & $1$ & $0$ & $1$ & $0$ & $0$ & $4$ \\\\"), std::string::npos)
        << t;
    EXPECT_NE(t.find("$x_{1} = $ \\hrulefill"), std::string::npos) << t;
    EXPECT_NE(key.find("$x_{1} = 2$"), std::string::npos);
}

// The graphical method's picture, given as a PDF beside the document, is placed after the
// problem, and the document compiles with it.
TEST(Handout, PlacesThePictureOfTheGraphicalMethod) {
    const std::string t = handout("product_mix.lp", false, false, false, "graph.pdf");
    const size_t pic = t.find("keepaspectratio]{graph.pdf}");
    ASSERT_NE(pic, std::string::npos) << t;
    EXPECT_LT(pic, t.find("\\section*{Каноническая форма}"));
    EXPECT_EQ(handout("product_mix.lp").find("\\includegraphics"), std::string::npos);
#ifdef LPD_SANITIZED
    GTEST_SKIP() << "compiled in the plain build";
#endif
    if (!have("pdflatex") || !have("rsvg-convert")) GTEST_SKIP() << "no pdflatex or rsvg-convert";
    testfs::TempDir w;
    cli::SolveOptions o;
    o.file = corpus::dir() + "product_mix.lp";
    o.graph = w / "graph.svg";
    cli::Graph g;
    std::string out, err;
    ASSERT_EQ(cli::solve(o, out, err, &g), 0) << err;
    put(w / "graph.svg", g.svg);
    put(w / "h.tex", t);
    const std::string cmd = "cd '" + w.path +
                            "' && rsvg-convert -f pdf -o graph.pdf graph.svg && pdflatex "
                            "-interaction=nonstopmode -halt-on-error h.tex >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << testfs::slurp(w / "h.log");
    for (const std::string& f : faults(testfs::slurp(w / "h.log"))) ADD_FAILURE() << f;
}
