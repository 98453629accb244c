#pragma once
// Ending the program on an error it cannot go on from: the text goes to the
// log and to a system notification box (standard error without a window
// system), then the process exits with status 1.
#include <string_view>

[[noreturn]] void StopWithError(std::string_view text);
