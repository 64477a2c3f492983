// --generate: the variants drawn, filtered by their pivots when asked, and written beside
// their answers only once every one of them is there and no file of a teacher's is in the way.
#include "cli/generate.h"

#include "cli/cli.h"
#include "model/files.h"
#include "model/generate.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace cli {

namespace {

enum class Rel { le, ge, mixed };

struct Options {
    int m = 0, n = 0;
    bool seeded = false;
    unsigned long seed = 0;
    long count = 1;
    std::string out = ".";
    bool force = false;
    lp::Bounds bounds = {{lp::START_LOW, lp::START_HIGH},
                         {lp::START_LOW, lp::START_HIGH},
                         {lp::START_LOW, lp::START_HIGH}};
    bool max = true;
    Rel rel = Rel::le;
    long pivots = -1; // -1: every problem drawn is kept
    long tries = 0;   // problems drawn at most with --pivots; 0: TRIES_EACH per variant
};

constexpr long MAX_COUNT = 999, MAX_SEED = 2147483647, TRIES_EACH = 1000, MAX_TRIES = 10000000;

// A whole number from lo to hi, the whole text of it.
bool whole(const char* v, long lo, long hi, long& out) {
    if (!v || !*v) return false;
    char* end = nullptr;
    errno = 0;
    const long x = std::strtol(v, &end, 10);
    if (*end || errno == ERANGE || x < lo || x > hi) return false;
    out = x;
    return true;
}

// LO:HI, both numbers a problem may hold, LO not above HI; why says what is wrong.
bool range(const std::string& opt, const char* v, double (&b)[2], std::string& why) {
    if (!v) {
        why = opt + " needs LO:HI";
        return false;
    }
    why = opt + " '" + v + "': ";
    const char* colon = std::strchr(v, ':');
    const std::string lo(v, colon ? colon : v);
    char* end = nullptr;
    const double l = std::strtod(lo.c_str(), &end);
    const bool lo_ok = !lo.empty() && !*end;
    const double h = colon ? std::strtod(colon + 1, &end) : 0;
    if (!lo_ok || !colon[1] || *end) {
        why += "not LO:HI, two numbers";
        return false;
    }
    if (!lp::storable(l) || !lp::storable(h)) {
        why += "a bound must be below 1e30 in magnitude";
        return false;
    }
    if (l > h) {
        why += "LO is above HI";
        return false;
    }
    b[0] = l, b[1] = h;
    return true;
}

// The options, or a usage error's reason in why.
bool parse(int argc, char** argv, Options& o, std::string& why) {
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a.rfind("--", 0) == 0 && !seen.insert(a == "--min" ? "--max" : a).second) {
            why = a == "--min" || a == "--max" ? "--min or --max, once" : a + " given twice";
            return false;
        }
        long x = 0;
        if (a == "--generate") {
            const char* w = i + 2 < argc ? argv[i + 2] : nullptr;
            long m = 0, n = 0;
            const bool m_ok = whole(v, 1, lp::MAXM, m);
            if (!m_ok || !whole(w, 1, lp::MAXN, n)) {
                const char* bad = m_ok ? w : v;
                why = std::string("--generate needs ") +
                      (m_ok ? "N, the variables, from 1 to " + std::to_string(lp::MAXN)
                            : "M, the rows, from 1 to " + std::to_string(lp::MAXM)) +
                      (bad ? std::string(", not '") + bad + "'" : std::string(" (M N)"));
                return false;
            }
            o.m = int(m), o.n = int(n), i += 2;
        } else if (a == "--seed") {
            if (!whole(v, 0, MAX_SEED, x)) {
                why = "--seed needs a whole number from 0 to " + std::to_string(MAX_SEED);
                return false;
            }
            o.seeded = true, o.seed = static_cast<unsigned long>(x), ++i;
        } else if (a == "--count") {
            if (!whole(v, 1, MAX_COUNT, o.count)) {
                why = "--count needs a number from 1 to " + std::to_string(MAX_COUNT);
                return false;
            }
            ++i;
        } else if (a == "--out") {
            if (!v || !*v) {
                why = "--out needs a directory";
                return false;
            }
            o.out = v, ++i;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--coef" || a == "--rhs" || a == "--cost") {
            const int k = a == "--coef" ? 0 : a == "--rhs" ? 1 : 2;
            if (!range(a, v, o.bounds[k], why)) return false;
            ++i;
        } else if (a == "--max" || a == "--min") {
            o.max = a == "--max";
        } else if (a == "--relations") {
            const std::string r = v ? v : "";
            if (r != "le" && r != "ge" && r != "mixed") {
                why = "--relations is le, ge or mixed";
                return false;
            }
            o.rel = r == "le" ? Rel::le : r == "ge" ? Rel::ge : Rel::mixed, ++i;
        } else if (a == "--pivots") {
            if (!whole(v, 0, 1000000, o.pivots)) {
                why = "--pivots needs a number of pivots, 0 or more";
                return false;
            }
            ++i;
        } else if (a == "--tries") {
            if (!whole(v, 1, MAX_TRIES, o.tries)) {
                why = "--tries needs a number from 1 to " + std::to_string(MAX_TRIES);
                return false;
            }
            ++i;
        } else {
            why = "unknown option '" + a + "' for --generate";
            return false;
        }
    }
    // Reproducibility is the point: no seed of the clock's.
    if (!o.seeded) {
        why = "--generate needs --seed S: the same seed gives the same files";
        return false;
    }
    if (o.tries && o.pivots < 0) {
        why = "--tries goes with --pivots";
        return false;
    }
    return true;
}

struct Variant {
    std::string name, problem, answer; // the answer: --solve NAME --format json
};

std::string variant_name(long k, long count) {
    const int width = std::max(2, int(std::to_string(count).size()));
    return pc::strf("variant-%0*ld", width, k);
}

// The problems drawn from the seed's one stream of numbers, each in turn: with mixed
// relations first its rows' relations, then its data in the screen's order. With --pivots
// only those the primal method solves to an optimum in exactly that many pivots are kept.
bool draw(const Options& o, std::vector<Variant>& got, std::string& why) {
    auto p = std::make_unique<lp::Problem>();
    lp::Entered& e = p->ent;
    e.m = int16_t(o.m), e.n = int16_t(o.n);
    std::strcpy(e.tip, o.max ? "max" : "min");
    e.pr = o.max ? -1 : 1;
    for (int i = 1; i <= o.m; ++i) std::strcpy(e.s[i], o.rel == Rel::ge ? ">=" : "<=");
    lp::Rand r{o.seed};
    const long tries = o.pivots < 0 ? o.count : o.tries ? o.tries : TRIES_EACH * o.count;
    for (long t = 0; t < tries && long(got.size()) < o.count; ++t) {
        if (o.rel == Rel::mixed) {
            int le = 0;
            for (int i = 1; i <= o.m; ++i) {
                const bool is_le = r() < 16384;
                std::strcpy(e.s[i], is_le ? "<=" : ">=");
                le += is_le;
            }
            // Mixed means both: a draw of one kind only gives its last row the other.
            if (o.m > 1 && (le == 0 || le == o.m)) std::strcpy(e.s[o.m], le ? ">=" : "<=");
        }
        lp::random_data(e, o.bounds, r, false);
        Variant v{variant_name(long(got.size()) + 1, o.count), lp::write_problem(*p), ""};
        SolveOptions so;
        so.file = v.name + ".lp";
        so.format = "json";
        so.text = &v.problem;
        std::string err;
        long pivots = -1;
        const int st = solve(so, v.answer, err, nullptr, &pivots);
        if (st == USAGE) {
            why = so.file + ": " + err;
            return false;
        }
        if (o.pivots >= 0 && (st != OK || pivots != o.pivots)) continue;
        got.push_back(std::move(v));
    }
    if (long(got.size()) < o.count) {
        why = "--pivots " + std::to_string(o.pivots) + ": " + std::to_string(got.size()) + " of " +
              std::to_string(o.count) + " problems found in " + std::to_string(tries) +
              " drawn from seed " + std::to_string(o.seed) +
              "; nothing is written (try another --pivots, size or bounds, or more --tries)";
        return false;
    }
    return true;
}

std::string in_dir(const std::string& dir, const std::string& file) {
    if (dir == ".") return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

// Whether the directory is there (false: it is to be created), or why it cannot be used.
bool dir_state(const std::string& dir, bool& exists, std::string& why) {
    struct stat sb;
    exists = stat(dir.c_str(), &sb) == 0;
    if (exists && !S_ISDIR(sb.st_mode)) {
        why = dir + ": not a directory";
        return false;
    }
    if (!exists && errno != ENOENT) {
        why = dir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The directory and those above it that are missing, as mkdir -p makes them; made takes
// each one made.
bool make_dir(const std::string& dir, std::vector<std::string>& made, std::string& why) {
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '/') continue;
        const std::string part = dir.substr(0, at);
        if (mkdir(part.c_str(), 0777) == 0) {
            made.push_back(part);
        } else if (errno != EEXIST) {
            why = part + ": cannot be created (" + std::strerror(errno) + ")";
            return false;
        }
    }
    struct stat sb;
    if (stat(dir.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) {
        why = dir + ": cannot be created";
        return false;
    }
    return true;
}

bool present(const std::string& path) {
    struct stat sb;
    return lstat(path.c_str(), &sb) == 0;
}

} // namespace

int run_generate(int argc, char** argv) {
    Options o;
    std::string why;
    if (!parse(argc, argv, o, why)) return usage(why);
    bool exists = false;
    if (!dir_state(o.out, exists, why)) return usage(why);
    // Every file that would be written is checked before any is: a teacher's folder loses
    // nothing unasked, and a refusal leaves it as it was.
    if (exists)
        for (long k = 1; k <= o.count; ++k) {
            const std::string base = in_dir(o.out, variant_name(k, o.count));
            // A names file there would rename the variables of the problem's --solve, and the
            // answer written beside it would no longer be that.
            if (present(base + ".nam"))
                return usage(base + ".nam is there: --solve " + base +
                             ".lp would take its names; remove it or give another --out");
            for (const char* ext : {".lp", ".json"}) {
                const std::string path = base + ext;
                if (!present(path)) continue;
                struct stat sb;
                if (!o.force)
                    return usage(path + " is there and is left as it is (--force replaces it)");
                if (stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode))
                    return usage(path + " is there and is no file --force can replace");
            }
        }
    std::vector<Variant> got;
    if (!draw(o, got, why)) return usage(why);
    // What this run put there, taken back when a write fails: a half set of variants is no
    // set.
    std::vector<std::string> made;
    auto take_back = [&] {
        for (auto at = made.rbegin(); at != made.rend(); ++at) std::remove(at->c_str());
    };
    if (!exists) {
        if (!make_dir(o.out, made, why)) {
            take_back();
            return usage(why);
        }
        std::fprintf(stderr, "lpdialog: %s: created\n", o.out.c_str());
    }
    std::string list;
    for (const Variant& v : got) {
        const std::pair<const char*, const std::string*> files[] = {{".lp", &v.problem},
                                                                    {".json", &v.answer}};
        for (const auto& [ext, text] : files) {
            const std::string path = in_dir(o.out, v.name + ext);
            const bool was = present(path);
            if (lp::save_text(*text, path, &why) != 0) {
                take_back();
                return usage(path + ": " + cp::to_utf8(why) + "; nothing of this run is left" +
                             (o.force ? " but the files --force replaced" : ""));
            }
            if (!was) made.push_back(path);
            list += path + "\n";
        }
    }
    std::fputs(list.c_str(), stdout);
    if (std::fflush(stdout) != 0) return usage("standard output cannot be written");
    return OK;
}

} // namespace cli
