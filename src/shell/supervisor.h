// Supervisor passwords: only crypt(3) hashes are configured, one a line in a file of the
// user's; the typed password is checked against them and wiped at once.
#pragma once
#include <string>

namespace sh {

std::string supervisor_file(); // $LPDIALOG_SUPERVISOR_FILE, else the user's config folder
bool supervisor_ok(const char* password);
// "supervisor" on the command line: prompt, read without echo, check. True when accepted.
bool ask_password();
// lpdialog --hash-password: reads a password twice and prints its hash line.
int hash_password();

} // namespace sh
