#include "platform/headless/headless_backend.h"

#include <cstdlib>

namespace eng {

// The XDG rule that SDL_GetPrefPath follows, so a headless run and the window share one folder.
std::string HeadlessBackend::DataFolder() const {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/keltrovia";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/keltrovia";
  return "keltrovia-data";
}

}  // namespace eng
