// The print stream.
#include "report/print.h"

namespace rep {

std::FILE* lpout = nullptr;

void lpout_open() {
    lpout_close();
    lpout = std::fopen("lpout.pri", "w");
}

void lpout_close() {
    if (lpout) std::fclose(lpout);
    lpout = nullptr;
}

} // namespace rep
