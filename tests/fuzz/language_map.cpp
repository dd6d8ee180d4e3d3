// The language map as the game reads it, then every key looked up in every language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/localization.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] { eng::Log::SetEcho(false); return true; }();
  (void)quiet;
  eng::LanguageMap map;
  if (!map.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt")) return 0;
  for (const char* key : {"menu_play", "", "KEY"})
    for (int l = 0; l < eng::EnumCount<eng::Language>(); ++l) map.Find(key, static_cast<eng::Language>(l));
  eng::Log::Clear();
  return 0;
}
