// The print file opened in a directory of the test's own, read back as UTF-8.
#pragma once
#include "files.h"
#include "platform/cp866.h"
#include "report/print.h"

#include <string>

struct PrintCapture {
    testfs::TempDir dir;
    std::string path = dir / "lpout.pri";
    void open() { rep::lpout_open(dir.path); } // a fresh, empty print file
    ~PrintCapture() { rep::lpout_close(); }
    std::string text() const { return cp::to_utf8(testfs::slurp(path)); }
};
