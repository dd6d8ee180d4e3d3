#pragma once
// Where the running program's file is, so a program can find the assets installed beside it.
#include <optional>
#include <string>

namespace eng {

// The absolute path of the running executable; nothing when the system does not say.
std::optional<std::string> ExecutablePath();

// The folder `name` that the build or the installation keeps beside the program at
// `exePath`: <dir>/../<name> (a build tree, bin/ beside assets/), <dir>/<name>, or
// <dir>/../share/keltrovia/<name> (installed, the program in <prefix>/games or <prefix>/bin,
// so any prefix or DESTDIR works). The first that holds the file `marker` (a path inside it),
// canonical; empty when none does. Never the source tree: nothing here knows where that is.
std::string FolderBesideExecutable(const std::string& exePath, const std::string& name, const std::string& marker);

}  // namespace eng
