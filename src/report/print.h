// The print file "lpout.pri": created empty at start-up, open for the whole run, written in
// pages with a numbered header.
#pragma once
#include <cstdio>

namespace rep {

extern std::FILE* lpout; // null when the file could not be created

void lpout_open();
void lpout_close();
void newpage(int width, const char* title);
void fline(int count);

} // namespace rep
