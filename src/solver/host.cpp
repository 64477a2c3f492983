// The screen the methods run on, quiet until one is installed.
#include "solver/host.h"

namespace lp {

namespace {
Host quiet;
Host* current = &quiet;
} // namespace

Host& host() { return *current; }
void set_host(Host* h) { current = h ? h : &quiet; }

} // namespace lp
