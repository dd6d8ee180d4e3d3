#pragma once
// Where the running program's file is, so a program can find the assets installed beside it.
#include <optional>
#include <string>

namespace eng {

// The absolute path of the running executable; nothing when the system does not say.
std::optional<std::string> ExecutablePath();

}  // namespace eng
