#pragma once
// Stored key-value settings: text under a key, kept in settings.json in the persistent data
// folder, saved atomically on Save() (and by SetString, which saves at once).
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  // Drops what is in memory and reads the file again (a fresh launch, for tests).
  static void Reload();
};

}  // namespace eng
