// A small JSON reader for the tests of the command line's output: it refuses what is not
// JSON, so a test of a field also tests that the whole object parses.
#pragma once
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tjson {

// Turns a JSON text into a tree of values by recursive descent. One cursor moves forward through
// the text, shared by the functions that skip blanks, match words and read strings and values. A
// string or value that cannot be read makes its callers return false in turn, leaving the tree
// partly filled. Strings, arrays and keys are appended to what the target holds, so a parse needs
// a fresh Value.
struct Value {
    enum Kind { null, boolean, number, string, array, object } kind = null;
    bool b = false;
    double num = 0;
    std::string str;
    std::vector<Value> arr;
    std::map<std::string, Value> obj;
    std::vector<std::string> keys; // in their order
    const Value& operator[](const std::string& k) const {
        // One shared null stands for every absent key, so lookups chain: with no "a",
        // v["a"]["b"].str is just empty. Only has() tells an absent key from a null one.
        static const Value none;
        auto it = obj.find(k);
        return it == obj.end() ? none : it->second;
    }
    bool has(const std::string& k) const { return obj.count(k) != 0; }
};

class Parser {
  public:
    explicit Parser(const std::string& s) : s_(s) {}
    bool parse(Value& v) {
        if (!value(v)) return false;
        ws();
        // Anything after the value but blanks fails the parse, as the 2 in "1 2" does.
        return i_ == s_.size();
    }

  private:
    void ws() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r'))
            ++i_;
    }
    bool lit(const char* t) {
        const std::string w = t;
        if (s_.compare(i_, w.size(), w) != 0) return false;
        i_ += w.size();
        return true;
    }
    bool str(std::string& out) {
        // At the end of the text s_[i_] reads as '\0', so this test fails there without a bounds
        // check.
        if (s_[i_] != '"') return false;
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] == '\\') {
                if (++i_ >= s_.size()) return false;
                if (s_[i_] == 'u') {
                    if (i_ + 4 >= s_.size()) return false;
                    out += char(std::strtol(s_.substr(i_ + 1, 4).c_str(), nullptr, 16));
                    i_ += 5;
                    continue;
                }
                out += s_[i_] == 'n' ? '\n' : s_[i_];
                ++i_;
                continue;
            }
            out += s_[i_++];
        }
        if (i_ >= s_.size()) return false;
        ++i_;
        return true;
    }
    bool value(Value& v) {
        ws();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{') {
            v.kind = Value::object;
            ++i_;
            ws();
            // The loop below demands a key, so an empty object ends here, and {"a":1,} is refused
            // after its comma.
            if (s_[i_] == '}') return ++i_, true;
            for (;;) {
                ws();
                std::string k;
                if (!str(k)) return false;
                ws();
                if (s_[i_++] != ':') return false;
                Value e;
                if (!value(e)) return false;
                // A repeated key is listed twice here, while obj keeps its last value.
                v.keys.push_back(k);
                v.obj[k] = std::move(e);
                ws();
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                return s_[i_++] == '}';
            }
        }
        if (c == '[') {
            v.kind = Value::array;
            ++i_;
            ws();
            if (s_[i_] == ']') return ++i_, true;
            for (;;) {
                Value e;
                if (!value(e)) return false;
                v.arr.push_back(std::move(e));
                ws();
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                return s_[i_++] == ']';
            }
        }
        if (c == '"') return v.kind = Value::string, str(v.str);
        if (lit("null")) return v.kind = Value::null, true;
        if (lit("true")) return v.kind = Value::boolean, v.b = true, true;
        if (lit("false")) return v.kind = Value::boolean, v.b = false, true;
        char* end = nullptr;
        v.num = std::strtod(s_.c_str() + i_, &end);
        // strtod stops at the first character that cannot continue the number: "12," moves i_ by
        // two, and no movement means no value.
        if (end == s_.c_str() + i_) return false;
        v.kind = Value::number;
        i_ = size_t(end - s_.c_str());
        return true;
    }
    // Held by reference: the text must outlive the parser.
    const std::string& s_;
    size_t i_ = 0;
};

inline bool parse(const std::string& s, Value& v) { return Parser(s).parse(v); }

} // namespace tjson
