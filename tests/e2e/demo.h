// The program's key-code screen (--keys): row 3 names the last key read and its code, rows
// 5-23 list every key as "<count>: <code>", newest at the bottom.
#pragma once
#include "tmux.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

inline constexpr std::string_view TITLE = "lpdialog: коды клавиш";

// The key-code screen's pane command (see reported); env comes before the program on its line.
std::vector<std::string> key_screen(const std::string& env = "");
// Fails the test unless the pane came up and the program drew its first screen.
void start(const Tmux& t);

// One thing typed at the pane: a tmux key name, literal UTF-8 text or raw bytes in hex.
struct Input {
    enum Kind { name, lit, raw } kind;
    std::string s;
};
inline Input key(std::string s) { return {Input::name, std::move(s)}; }
inline Input typed(std::string s) { return {Input::lit, std::move(s)}; }
inline Input bytes(std::string hex) { return {Input::raw, std::move(hex)}; }

// What is sent and the key codes the program must read from it, in order.
struct Keys {
    std::vector<Input> in;
    std::vector<int> codes;
};

std::string describe(const std::vector<Input>& in);
int shown_count(const std::string& shot); // the count on row 3; 0 before the first key
std::vector<std::pair<int, int>> listed(const std::string& shot); // (count, code), oldest first

// Sends c.in, waits until the program has read as many keys as c.codes holds and checks
// every key it read since the n-th; n is brought up to the program's own count. A fatal
// failure when the program has ended.
void expect_keys(const Tmux& t, const Keys& c, int& n);

} // namespace e2e
