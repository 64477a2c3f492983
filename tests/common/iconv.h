// CP866 to UTF-8 by the C library's converter: a check of the program's own table that does
// not share its code.
#pragma once
#include <iconv.h>

#include <string>

inline std::string iconv_cp866_to_utf8(const std::string& in) {
    iconv_t cd = ::iconv_open("UTF-8", "CP866");
    if (cd == iconv_t(-1)) return "<no CP866 converter>";
    std::string out(in.size() * 4, '\0');
    char* src = const_cast<char*>(in.data());
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    const size_t r = ::iconv(cd, &src, &left, &dst, &room);
    ::iconv_close(cd);
    if (r == size_t(-1)) return "<not CP866>";
    out.resize(out.size() - room);
    return out;
}
