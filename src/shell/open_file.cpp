// The problem file named on the command line, read before the screen starts as an editor
// reads the file it is started on. The screen's own commands work on the program's files of
// the current directory, so a problem read from another format is saved there in the
// program's format under the file's base name, never over a file of other contents.
#include "cli/input.h"
#include "model/files.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/shell.h"

#include <memory>
#include <string>
#include <sys/stat.h>

namespace sh {

namespace {

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The names of p's columns as a names file holds them, "" when it has none of its own.
std::string names_text(const lp::Problem& p) {
    bool named = false;
    for (int j = 1; j <= p.ent.n; ++j) named = named || !p.namex[j].empty();
    if (!named) return "";
    std::string t = std::to_string(p.ent.n);
    for (int j = 1; j <= p.ent.n; ++j)
        t += " " + (p.namex[j].empty() ? "x" + std::to_string(j) : cp::to_utf8(p.namex[j]));
    return t + "\r\n";
}

} // namespace

bool open_file(const std::string& path, std::string& message, std::string& err) {
    auto q = std::make_unique<lp::Problem>();
    cli::Loaded in;
    if (!cli::load(path, "", *q, in, err)) return false;
    lp::Problem& p = *q;
    const size_t slash = path.rfind('/');
    std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    base = base.substr(0, base.find('.'));
    if (base.empty()) base = "simplex";
    const std::string shown = cp::from_utf8(path);
    if (in.format == "own") {
        p.name_task = cp::from_utf8(base);
        lp::pb = p;
        message = pc::strf(" Считана задача из файла   %s "_cp, shown.c_str());
        return true;
    }
    // The first of base.lp, base-1.lp, ... that is free, or already holds this very problem,
    // and is not the file read.
    const std::string text = lp::write_problem(p);
    std::string name;
    for (int k = 0; k < 100 && name.empty(); ++k) {
        const std::string cand = k == 0 ? base : base + "-" + std::to_string(k);
        const std::string file = cand + ".lp";
        if (same_file(file, path)) continue;
        std::string old;
        struct stat sb;
        const bool absent = lstat(file.c_str(), &sb) != 0;
        if (absent || (pc::read_regular(file, old, pc::PROBLEM_CAP) == pc::Read::ok && old == text))
            name = cand;
    }
    const std::string fmt = cp::from_utf8(in.format);
    if (name.empty()) {
        p.name_task = cp::from_utf8(base);
        lp::pb = p;
        message = pc::strf(" Считан %s (%s): имена %s.lp, %s-1..99.lp заняты"_cp, shown.c_str(),
                           fmt.c_str(), base.c_str(), base.c_str());
        return true;
    }
    p.name_task = cp::from_utf8(name);
    lp::pb = p;
    std::string why;
    const std::string file = name + ".lp";
    if (lp::save(p, file, &why) != 0) {
        message = pc::strf(" Считан %s (%s); %s не записан: %s"_cp, shown.c_str(), fmt.c_str(),
                           cp::from_utf8(file).c_str(), why.c_str());
        return true;
    }
    const std::string names = names_text(p), nam = name + ".nam";
    struct stat sb;
    if (!names.empty() && lstat(nam.c_str(), &sb) != 0) lp::save_text(names, nam);
    message = name == base
                  ? pc::strf(" Считан %s (%s), записан в %s"_cp, shown.c_str(), fmt.c_str(),
                             cp::from_utf8(file).c_str())
                  : pc::strf(" Считан %s (%s), записан в %s: %s.lp занят"_cp, shown.c_str(),
                             fmt.c_str(), cp::from_utf8(file).c_str(), cp::from_utf8(base).c_str());
    return true;
}

} // namespace sh
