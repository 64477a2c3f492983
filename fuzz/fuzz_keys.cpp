// Fuzz target for the key decoder, the reader of what a terminal sends: whatever the bytes,
// it must make progress, never read past what it was given, end every sequence, and give the
// same events however the bytes are split across reads. Bytes 0xF8 to 0xFF of the input
// stand for the pieces of mouse reports, so that whole and broken reports come often.
#include "platform/keys.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(const pc::Event& e) {
    if (e.type == pc::Event::key) {
        int code = pc::key_code(e.k);
        if (code < 0 || code > 656 + 255) std::abort();
        return;
    }
    const pc::MouseEv& m = e.m;
    if (m.x < 1 || m.y < 1 || m.kind > pc::MouseEv::wheel || m.button > pc::MouseEv::none)
        std::abort();
    if ((m.kind == pc::MouseEv::wheel) != (m.delta == -1 || m.delta == 1)) std::abort();
    if ((m.kind == pc::MouseEv::wheel) != (m.button == pc::MouseEv::none) &&
        m.kind != pc::MouseEv::release)
        std::abort();
}

// The events of the bytes, read in pieces of the given sizes (cycled) as a terminal reads
// them: a sequence that may go on waits for the next piece, and is resolved at the end.
std::vector<pc::Event> decode(const pc::Decoder& d, const std::string& s,
                              const std::vector<size_t>& pieces) {
    std::vector<pc::Event> out;
    size_t have = 0, at = 0, k = 0;
    auto p = reinterpret_cast<const uint8_t*>(s.data());
    while (at < s.size()) {
        if (have < s.size())
            have = std::min(s.size(),
                            have + (pieces.empty() ? s.size() : pieces[k++ % pieces.size()]));
        const bool all = have == s.size();
        while (at < have) {
            pc::Event e;
            size_t used = 0;
            auto r = d.next(p + at, have - at, false, e, used);
            if (r == pc::Decoder::more) {
                if (!all) break; // wait for the next piece
                r = d.next(p + at, have - at, true, e, used);
            }
            if (r == pc::Decoder::more || r == pc::Decoder::none) std::abort();
            if (used == 0 || used > have - at) std::abort();
            if (r == pc::Decoder::key || r == pc::Decoder::mouse) {
                if ((r == pc::Decoder::mouse) != (e.type == pc::Event::mouse)) std::abort();
                check(e);
                out.push_back(e);
            }
            at += used;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const piece[8] = {"\033[<", "\033[M", ";", "M", "m", "\033", "12", "\x20"};
    std::string raw(reinterpret_cast<const char*>(data), size), rich;
    for (uint8_t b : raw)
        rich += b >= 0xF8 ? std::string(piece[b - 0xF8]) : std::string(1, char(b));
    // Read sizes from the input's first bytes, so that splits land everywhere.
    std::vector<size_t> pieces;
    for (size_t i = 0; i < size && i < 4; ++i) pieces.push_back(size_t(data[i] % 7) + 1);
    for (pc::Family f : {pc::Family::xterm, pc::Family::rxvt, pc::Family::linux}) {
        pc::Decoder d(f);
        for (const std::string* s : {&raw, &rich}) {
            auto whole = decode(d, *s, {});
            auto split = decode(d, *s, pieces);
            if (whole != split) std::abort();
            // The key-only reader gives the keys of the same events, reports dropped.
            size_t at = 0, n = 0;
            auto p = reinterpret_cast<const uint8_t*>(s->data());
            while (at < s->size()) {
                pc::KeyEv k;
                size_t used = 0;
                auto r = d.next(p + at, s->size() - at, false, k, used);
                if (r == pc::Decoder::more) r = d.next(p + at, s->size() - at, true, k, used);
                if (r == pc::Decoder::more || r == pc::Decoder::none || r == pc::Decoder::mouse)
                    std::abort();
                if (used == 0 || used > s->size() - at) std::abort();
                if (r == pc::Decoder::key) {
                    while (n < whole.size() && whole[n].type != pc::Event::key) ++n;
                    if (n == whole.size() || !(whole[n].k == k)) std::abort();
                    ++n;
                }
                at += used;
            }
        }
    }
    return 0;
}
