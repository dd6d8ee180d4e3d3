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
  // A setting too precious to share a file with the others (the save's cipher key): kept in
  // its own small file KEY.json beside settings.json and read from there first, so damage to
  // settings.json cannot take it. A value found only in settings.json (where earlier builds
  // kept it) is still read and copied into its own file. `file` says where the value came
  // from ("" for the fallback).
  static std::string GetKeptApart(std::string_view key, std::string_view fallback, std::string* file = nullptr);
  // Drops what is in memory and reads the file again (a fresh launch, for tests).
  static void Reload();
};

}  // namespace eng
