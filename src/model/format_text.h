// What the readers and writers of other tools' files share: their words, numbers and names.
#pragma once
#include "model/formats.h"
#include "platform/text.h"

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lp::fmt {

inline constexpr double inf = std::numeric_limits<double>::infinity();
// A bound of this size is infinite, as the writers of such files mean it.
inline constexpr double BIG = 1e30;
// Why a value is refused: the methods take 1e30 for infinity.
inline constexpr const char* BELOW = " (values must stay below 1e30)";
inline constexpr size_t NAME_LEN = 255; // the longest name GLPK and the others take

using Row = std::vector<std::pair<int, double>>;

// The comments by which the program's own MPS files say what their readers cannot: a
// maximisation written as the minimisation of -F, and the names the format could not hold.
inline constexpr const char* MARK = "* lpdialog: ";
inline constexpr const char* LP_MARK = "\\lpdialog: ";
inline constexpr const char* NEGATED_KEY = "MAX written as MIN of -F";
inline constexpr const char* NEGATED =
    "MAX written as MIN of -F: the same x, the optimum is minus this file's";
using pc::Lines;

std::string upper(std::string_view s);
std::string lower(std::string_view s);
bool has_control(std::string_view s);
// How a text shows in a reason: quoted, cut when long, UTF-8 kept and any other byte that
// is not plain text as '?', so that the reason itself is clean UTF-8.
std::string quote(std::string_view s);
// Decimal numbers only: "inf", "nan" and hexadecimal are no numbers in these files.
bool number(std::string_view t, double& v);
double bound_value(double v);
// Shortest text that reads back as the same double.
std::string num(double v);
std::string_view trim(std::string_view s);
std::vector<std::string_view> words(std::string_view l);
std::string_view after_bom(const std::string& text);
bool one_of(const std::string& w, std::initializer_list<const char*> set);

// The characters of a CPLEX LP name: those it may begin with, and the others.
bool lp_start(unsigned char c);
bool lp_char(unsigned char c);
bool digit(char c);

// Fixed MPS: the column (1-based) that breaks the fixed layout, 0 when the record keeps to it.
int off_layout(std::string_view l);
// A fixed record without the comment that a '$' at the start of field 3 or 5 begins.
std::string_view fixed_comment_cut(std::string_view l);
// A header line that opens what recognition takes for an OBJSENSE section, whose records it
// does not hold to the fixed columns: the first word begins with OBJSENS.
bool objsense_header(std::string_view l);

// Names as a writer's format can hold them.
enum class Rule { fixed, free, lp };
bool fits(const std::string& s, Rule r);
std::string fresh(const std::string& base, std::unordered_set<std::string>& used);
// The names as the format can hold them: each wanted name that fits and is the first of its
// spelling, the others their fallback made unique.
std::vector<std::string> names_for(const std::vector<std::pair<std::string, std::string>>& want,
                                   Rule r, std::unordered_set<std::string>& used);
std::vector<std::string> names_for(const std::vector<std::string>& names, const char* prefix,
                                   Rule r, std::unordered_set<std::string>& used);
std::string printable(const std::string& s);

} // namespace lp::fmt
