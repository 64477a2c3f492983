// --convert, and --solve on what it writes: every reference problem in each other format
// gives the same answer, and the program's own format comes back byte for byte.
#include "../common/files.h"
#include "../solver/corpus.h"
#include "cli/cli.h"
#include "json.h"
#include "run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tcli::run;

tjson::Value solved(const std::string& file) {
    cli::SolveOptions o;
    o.file = file, o.format = "json";
    std::string out, err;
    cli::solve(o, out, err);
    tjson::Value v;
    EXPECT_TRUE(tjson::parse(out, v)) << out << err;
    return v;
}

bool near(double got, double want) {
    return std::fabs(got - want) <= 1e-6 * std::max(std::fabs(got), std::fabs(want)) + 1e-9;
}

struct Formats : testing::TestWithParam<corpus::Ref> {};

} // namespace

TEST_P(Formats, EveryFormatGivesTheSameAnswer) {
    const corpus::Ref& ref = GetParam();
    testfs::TempDir w;
    const std::string in = corpus::dir() + ref.file;
    const tjson::Value want = solved(in);
    for (const char* f : {"mps", "freemps", "cplex"}) {
        SCOPED_TRACE(f);
        const std::string out = w / (std::string("p.") + f);
        ASSERT_EQ(run({"--convert", in, out, "--output-format", f}), 0);
        const tjson::Value got = solved(out);
        EXPECT_EQ(got["format"].str, f == std::string("freemps") ? "freemps" : f);
        EXPECT_EQ(got["status"].str, want["status"].str);
        if (want["status"].str != "optimal") continue;
        EXPECT_PRED2(near, got["objective"].num, want["objective"].num);
        if (!ref.x_unique) continue;
        ASSERT_EQ(got["x"].arr.size(), want["x"].arr.size());
        for (size_t j = 0; j < want["x"].arr.size(); ++j)
            EXPECT_PRED2(near, got["x"].arr[j]["value"].num, want["x"].arr[j]["value"].num);
    }
    // Into the program's own format: the bytes a save of the problem writes.
    ASSERT_EQ(run({"--convert", in, w / "same.lp"}), 0);
    EXPECT_EQ(testfs::slurp(w / "same.lp"), testfs::slurp(in));
    ASSERT_EQ(run({"--convert", w / "p.mps", w / "back.lp"}), 0);
    const tjson::Value back = solved(w / "back.lp");
    EXPECT_EQ(back["status"].str, want["status"].str);
    if (want["status"].str == "optimal") {
        EXPECT_PRED2(near, back["objective"].num, want["objective"].num);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Formats, testing::ValuesIn(corpus::all()), [](const auto& i) {
    std::string n = i.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// Names the input gives its columns go into a names file beside the program's own file, and
// the report speaks of the input's variables, whatever their bounds made of them.
TEST(Convert, NamesAndBoundsComeBackInTheInputsTerms) {
    testfs::TempDir w;
    {
        std::FILE* f = std::fopen((w / "b.lp").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(
            "Maximize\n obj: 2 chairs + 3 tables - wood\nSubject To\n c1: chairs + tables <= 4\n"
            " c2: chairs + 3 tables <= 6\nBounds\n chairs >= 1\n tables <= 1.5\n wood = 2\nEnd\n",
            f);
        std::fclose(f);
    }
    ASSERT_EQ(run({"--convert", w / "b.lp", w / "own.lp", "--input-format", "cplex"}), 0);
    EXPECT_EQ(testfs::slurp(w / "own.nam").substr(0, 2), "2 "); // wood is fixed: no column
    const tjson::Value v = solved(w / "b.lp");
    ASSERT_EQ(v["status"].str, "optimal");
    // chairs = 3, tables = 1 (c2: 3 + 3 = 6), F = 6 + 3 - 2 = 7.
    EXPECT_PRED2(near, v["objective"].num, 7);
    const auto& x = v["x"].arr;
    ASSERT_EQ(x.size(), 3u);
    const char* names[] = {"chairs", "tables", "wood"};
    const double want[] = {3, 1, 2};
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(x[j]["name"].str, names[j]);
        EXPECT_PRED2(near, x[j]["value"].num, want[j]);
    }
}

TEST(Convert, Refusals) {
    testfs::TempDir w;
    {
        std::FILE* f = std::fopen((w / "int.lp").c_str(), "w");
        std::fputs("Minimize\n obj: x\nSubject To\n c1: x >= 1\nGeneral\n x\nEnd\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(run({"--convert", w / "int.lp", w / "o.lp"}), 2);
    EXPECT_EQ(run({"--convert", w / "none.lp", w / "o.lp"}), 2);
    EXPECT_EQ(
        run({"--convert", corpus::dir() + "product_mix.lp", w / "o.x", "--output-format", "xls"}),
        2);
    cli::SolveOptions o;
    o.file = w / "int.lp";
    std::string out, err;
    EXPECT_EQ(cli::solve(o, out, err), 2);
    EXPECT_NE(err.find("integer"), std::string::npos) << err;
}
