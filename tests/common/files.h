// File helpers the tests share: a whole file as bytes, and a directory of a test's own that
// is removed with everything in it when the test is done.
#pragma once
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testfs {

// A file that cannot be read, or stops being readable (the /proc entry of a process that has
// just ended), gives what could be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    try {
        ss << in.rdbuf();
    } catch (const std::exception&) {}
    return ss.str();
}

struct TempDir {
    std::string path;
    TempDir() {
        std::string tmpl = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
        tmpl += "/lpd-test-XXXXXX";
        char* p = mkdtemp(tmpl.data());
        path = p ? p : "";
    }
    ~TempDir() {
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// A TempDir that is the working directory while it lives: what the program writes beside
// itself (the print file, the working copy) stays apart from other tests run at the same time.
struct WorkDir : TempDir {
    std::string old;
    WorkDir() {
        char b[4096];
        if (getcwd(b, sizeof b) && chdir(path.c_str()) == 0) old = b;
    }
    ~WorkDir() {
        if (!old.empty() && chdir(old.c_str()) != 0) old.clear();
    }
};

} // namespace testfs
