// The print file redirected to a file of the test's own, read back as UTF-8.
#pragma once
#include "files.h"
#include "platform/cp866.h"
#include "report/print.h"

#include <cstdio>
#include <string>

struct PrintCapture {
    testfs::TempDir dir;
    std::string path = dir / "lpout.pri";
    void open() { // a fresh, empty print file
        rep::lpout_close();
        rep::lpout = std::fopen(path.c_str(), "w");
    }
    ~PrintCapture() { rep::lpout_close(); }
    std::string text() const {
        if (rep::lpout) std::fflush(rep::lpout);
        return cp::to_utf8(testfs::slurp(path));
    }
};
