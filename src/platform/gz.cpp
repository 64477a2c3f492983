// gzip-compressed files, as problem files are often kept and mailed.
#include "platform/text.h"

#include <zlib.h>

namespace pc {

bool is_gzip(std::string_view text) { return text.size() >= 2 && text.substr(0, 2) == "\x1f\x8b"; }

Read gunzip(std::string& text, size_t cap) {
    if (!is_gzip(text)) return Read::ok;
    std::string out;
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return Read::failed;
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = uInt(text.size());
    char buf[65536];
    Read r = Read::ok;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        const int st = inflate(&z, Z_NO_FLUSH);
        if (st != Z_OK && st != Z_STREAM_END) {
            r = Read::failed; // corrupt, or cut off (Z_BUF_ERROR: no input left)
            break;
        }
        const size_t k = sizeof buf - z.avail_out;
        if (out.size() + k > cap) {
            r = Read::too_large;
            break;
        }
        out.append(buf, k);
        if (st == Z_STREAM_END) {
            // gzip lets members follow one another; whatever else follows is no gzip file.
            if (z.avail_in == 0) break;
            if (z.avail_in < 2 || z.next_in[0] != 0x1f || z.next_in[1] != 0x8b ||
                inflateReset(&z) != Z_OK) {
                r = Read::failed;
                break;
            }
        }
    }
    inflateEnd(&z);
    if (r == Read::ok) text.swap(out);
    return r;
}

} // namespace pc
