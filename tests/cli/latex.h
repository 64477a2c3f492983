// Whether a LaTeX document the command line wrote compiles, where Debian's texlive is
// installed (the test is skipped where it is not).
#pragma once
#include "../common/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Writes the text to trace.tex in a temporary directory and runs pdflatex there, so the log and
// the PDF land beside it. Nonstop mode keeps an error from waiting for input, and halting on the
// first one gives the non-zero exit status that fails the test, with the log as its message. The
// PDF must also exceed 1000 bytes. The skip and the ASSERT return from the calling function, which
// must therefore return void, and checks placed after the macro do not run then.
#define EXPECT_LATEX_COMPILES(tex)                                                                 \
    do {                                                                                           \
        if (std::system("command -v pdflatex >/dev/null 2>&1") != 0)                               \
            GTEST_SKIP() << "no pdflatex here";                                                    \
        testfs::TempDir w_;                                                                        \
        const std::string text_ = (tex);                                                           \
        FILE* f_ = std::fopen((w_ / "trace.tex").c_str(), "w");                                    \
        ASSERT_NE(f_, nullptr);                                                                    \
        std::fwrite(text_.data(), 1, text_.size(), f_);                                            \
        std::fclose(f_);                                                                           \
        const std::string cmd_ =                                                                   \
            "cd '" + w_.path +                                                                     \
            "' && pdflatex -interaction=nonstopmode -halt-on-error trace.tex >log.txt 2>&1";       \
        EXPECT_EQ(std::system(cmd_.c_str()), 0) << testfs::slurp(w_ / "log.txt");                  \
        EXPECT_GT(testfs::slurp(w_ / "trace.pdf").size(), 1000u);                                  \
    } while (0)
