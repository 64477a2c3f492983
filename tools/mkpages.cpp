// Build step: turns the help pages' source and the topic table (UTF-8) into the CP866 files
// the viewer reads, help.hlp and table.hlp, and a header with the offset of every page, so
// that pages, links and offsets can never disagree. A fault in the source fails the build
// with its line and page.
#include "helpsrc.h"
#include "platform/text.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: mkpages PAGES TOPICS HELP TABLE HEADER NAME\n";
        return 2;
    }
    std::string pages, topics, err;
    for (int k : {1, 2})
        if (!pc::read_file(argv[k], k == 1 ? pages : topics)) {
            std::cerr << "mkpages: cannot read " << argv[k] << "\n";
            return 1;
        }
    hs::Source s;
    if (!hs::read_pages(pages, argv[1], s, err) || !hs::read_topics(topics, argv[2], s, err)) {
        std::cerr << err << "\n";
        return 1;
    }
    for (const std::string& w : hs::mixed_words(pages, argv[1]))
        std::cerr << w << ": warning: Cyrillic and Latin letters in one word\n";
    const hs::Built b = hs::build(s);
    std::ofstream help(argv[3], std::ios::binary), table(argv[4], std::ios::binary);
    help << b.help;
    table << b.table;
    std::ofstream h(argv[5]);
    std::string src = argv[1];
    src = src.substr(src.rfind('/') + 1);
    h << "// Generated from " << src << " by mkpages: where each page of help.hlp begins.\n"
      << "#pragma once\n#include <cstdint>\n"
      << "inline constexpr uint32_t " << argv[6] << "[] = {";
    for (size_t i = 0; i < b.kl.size(); ++i) h << (i ? ", " : "") << b.kl[i];
    h << "};\n";
    return help && table && h ? 0 : 1;
}
