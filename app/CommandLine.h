#pragma once

#include <optional>

// The program reads no arguments but --help and --version, which it answers on
// the standard output without a screen; any other is refused, named on the
// standard error. Called first in main(), before the application exists: an
// exit status when the program is to end at once, nothing when it is to start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

namespace ExitStatus {
inline constexpr int BadArguments = 64;
}
