// Build step: turns a help text source (UTF-8, one text a line) into the CP866 file the
// program reads, with CR LF line ends, and a header with the offset of every line, so that
// the file and the table can never drift apart.
#include "platform/cp866.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: mkhelp SOURCE OUTPUT HEADER NAME\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mkhelp: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string out;
    std::vector<size_t> offs;
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string cp = cp::from_utf8(line);
        if (cp.find('?') != std::string::npos && line.find('?') == std::string::npos) {
            std::cerr << argv[1] << ":" << no << ": a character without a CP866 form\n";
            return 1;
        }
        size_t shown = 0; // the status line has 79 usable columns; stars are not shown
        for (char c : cp) shown += c != '*';
        if (shown > 79) {
            std::cerr << argv[1] << ":" << no << ": longer than 79 columns\n";
            return 1;
        }
        offs.push_back(out.size());
        out += cp;
        out += "\r\n";
    }
    std::ofstream o(argv[2], std::ios::binary);
    o << out;
    std::ofstream h(argv[3]);
    std::string src = argv[1];
    src = src.substr(src.rfind('/') + 1);
    h << "// Generated from " << src << " by mkhelp: offsets of its texts.\n#pragma once\n"
      << "inline constexpr unsigned long " << argv[4] << "[] = {";
    for (size_t i = 0; i < offs.size(); ++i) h << (i ? ", " : "") << offs[i];
    h << "};\n";
    return o && h ? 0 : 1;
}
