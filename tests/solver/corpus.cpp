// Reads the manifest and the few fields of the answers that the tests compare.
#include "corpus.h"

#include "../common/files.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace corpus {

namespace {

using testfs::slurp;

// The text after "key": in a JSON object, up to the next delimiter at its level.
std::string field(const std::string& js, const std::string& key, size_t from = 0) {
    // Takes the first match anywhere in the text, nested objects included, so a key that recurs
    // has to be sought inside the text of its own parent object.
    size_t p = js.find("\"" + key + "\":", from);
    if (p == std::string::npos) return "";
    p = js.find(':', p) + 1;
    while (js[p] == ' ') ++p;
    int depth = 0;
    size_t e = p;
    for (; e < js.size(); ++e) {
        char c = js[e];
        if (c == '[' || c == '{')
            ++depth;
        else if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the enclosing object and stays out of the
            // value. One that brings the depth back to 0 closes the value itself and is kept, so
            // "x": [1, 2], gives [1, 2].
            if (depth == 0) break;
            if (--depth == 0) {
                ++e;
                break;
            }
        } else if (c == ',' && depth == 0)
            break;
    }
    return js.substr(p, e - p);
}

std::vector<double> numbers(const std::string& s) {
    std::vector<double> v;
    const char* p = s.c_str();
    while (*p) {
        if (*p == '-' || (*p >= '0' && *p <= '9')) {
            char* e;
            // strtod moves past the whole number, exponent included, so -2e3 gives the single
            // value -2000 and not -2 and 3.
            v.push_back(std::strtod(p, &e));
            p = e;
        } else {
            ++p;
        }
    }
    return v;
}

// [[lo, hi], ...] with "-inf" and "+inf" for open sides.
std::vector<std::pair<double, double>> ranges(const std::string& s) {
    // Brackets are skipped and the values gathered flat, then paired in order: [["-inf", 4], [1,
    // "+inf"]] gives -inf, 4, 1, inf, and from them (-inf, 4) and (1, inf).
    std::vector<double> v;
    for (size_t p = 0; p < s.size();) {
        if (s.compare(p, 6, "\"+inf\"") == 0) {
            v.push_back(INFINITY), p += 6;
        } else if (s.compare(p, 6, "\"-inf\"") == 0) {
            v.push_back(-INFINITY), p += 6;
        } else if (s[p] == '-' || (s[p] >= '0' && s[p] <= '9')) {
            char* e;
            v.push_back(std::strtod(s.c_str() + p, &e));
            p = size_t(e - s.c_str());
        } else {
            ++p;
        }
    }
    std::vector<std::pair<double, double>> out;
    for (size_t k = 0; k + 1 < v.size(); k += 2) out.emplace_back(v[k], v[k + 1]);
    return out;
}

} // namespace

std::string dir() { return std::string(LPD_TEST_DATA) + "/corpus/"; }

std::vector<Ref> all() {
    std::vector<Ref> out;
    std::ifstream in(dir() + "manifest.tsv");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        Ref r;
        std::string m, n, obj;
        // The columns are read by position, so this order must match the manifest's; anything
        // after the seventh is ignored.
        std::getline(ls, r.file, '\t');
        std::getline(ls, m, '\t');
        std::getline(ls, n, '\t');
        std::getline(ls, r.sense, '\t');
        std::getline(ls, r.category, '\t');
        std::getline(ls, r.status, '\t');
        std::getline(ls, obj, '\t');
        r.m = std::atoi(m.c_str()), r.n = std::atoi(n.c_str());
        r.objective = std::atof(obj.c_str());
        // Cut at the first dot, the name also locates the answers: p1.lp has them in p1.json.
        r.name = r.file.substr(0, r.file.find('.'));
        std::string js = slurp(dir() + r.name + ".json");
        r.x = numbers(field(js, "x"));
        r.x_unique = field(js, "x_unique") == "true";
        r.duals_unique = field(js, "duals_unique") == "true";
        r.primal_degenerate = field(js, "primal_degenerate") == "true";
        r.dual_degenerate = field(js, "dual_degenerate") == "true";
        r.duals = numbers(field(js, "duals"));
        r.row_activity = numbers(field(js, "row_activity"));
        r.rhs_range = ranges(field(js, "rhs_range"));
        r.cost_range = ranges(field(js, "cost_range"));
        // Without this object start is empty, both lookups below give empty text and dual_friendly
        // comes out false.
        std::string start = field(js, "dual_method_start");
        r.dual_friendly =
            field(start, "pseudo_optimal") == "true" && field(start, "equations") == "0";
        // Drops the first and last characters, which are the quotes; the empty text of an absent
        // field passes through unchanged.
        auto unquote = [](std::string s) { return s.size() >= 2 ? s.substr(1, s.size() - 2) : s; };
        const std::string rule = field(js, "textbook_rule");
        // The key "result" is read under single, double and exact alike, so each of these objects
        // is cut out before the lookup.
        r.single_rule = unquote(field(field(rule, "single"), "result"));
        const std::string dbl = field(rule, "double");
        r.double_rule = unquote(field(dbl, "result"));
        // Tested first because atoi of empty text gives 0, which would read as a real count; an
        // absent one has to stay -1.
        if (!field(dbl, "pivots").empty())
            r.double_pivots = std::atoi(field(dbl, "pivots").c_str());
        if (!field(dbl, "first_phase_pivots").empty())
            r.double_phase1 = std::atoi(field(dbl, "first_phase_pivots").c_str());
        const std::string exact = field(rule, "exact");
        r.exact_rule = unquote(field(exact, "result"));
        if (!field(exact, "pivots").empty())
            r.exact_pivots = std::atoi(field(exact, "pivots").c_str());
        if (!field(exact, "first_phase_pivots").empty())
            r.exact_phase1 = std::atoi(field(exact, "first_phase_pivots").c_str());
        out.push_back(r);
    }
    return out;
}

std::optional<Ref> get(const std::string& name) {
    // Each call rereads the manifest and the answers of all its problems, then returns a copy of
    // the first match.
    for (auto& r : all())
        if (r.name == name) return r;
    return std::nullopt;
}

} // namespace corpus
