// The command line run in this process, as `lpdialog ARGS...` would run it.
#pragma once
#include "cli/cli.h"

#include <string>
#include <vector>

namespace tcli {

inline int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    static std::string name = "lpdialog";
    argv.push_back(name.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return cli::run(int(argv.size()) - 1, argv.data());
}

} // namespace tcli
