// Fuzz target for the key decoder, the reader of what a terminal sends: whatever the bytes,
// it must make progress, never read past what it was given, and end every sequence.
#include "platform/keys.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (pc::Family f : {pc::Family::xterm, pc::Family::rxvt, pc::Family::linux}) {
        pc::Decoder d(f);
        size_t at = 0;
        while (at < size) {
            pc::KeyEv k;
            size_t used = 0;
            auto r = d.next(data + at, size - at, false, k, used);
            if (r == pc::Decoder::more) r = d.next(data + at, size - at, true, k, used);
            if (r == pc::Decoder::more || r == pc::Decoder::none) std::abort();
            if (used == 0 || used > size - at) std::abort();
            if (r == pc::Decoder::key) {
                int code = pc::key_code(k);
                if (code < 0 || code > 656 + 255) std::abort();
            }
            at += used;
        }
    }
    return 0;
}
