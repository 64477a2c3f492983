// --generate: variants for a class, problems of the program's own format drawn from a seed
// as "Генерация" draws them, each with its answer.
#pragma once
#include <string>

namespace cli {

// Reads the options of --generate, draws the problems and writes them with their answers;
// the exit status (USAGE for a refusal, and then nothing is written).
int run_generate(int argc, char** argv);

// A usage error told on standard error; USAGE.
int usage(const std::string& why);

} // namespace cli
