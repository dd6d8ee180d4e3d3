#pragma once
// Stored key-value settings: text under a key, kept in settings.json in the persistent data
// folder, saved atomically on Save() (and by SetString, which saves at once).
#include <string>
#include <string_view>
#include <vector>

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
  //
  // The file has a backup beside it (KEY.backup.json, written with it). A damaged file (not
  // JSON, empty, a folder, the key written twice) is never taken for "no setting": its backup
  // stands in and rewrites it (the damaged one kept aside, reported by TakeDamage); when the
  // backup does not read either, `error` says so and the fallback is returned.
  static std::string GetKeptApart(std::string_view key, std::string_view fallback, std::string* file = nullptr,
                                  std::string* error = nullptr);

  // Damage found in the stored settings since the last call, for the player to be told.
  struct Damage {
    enum class Kind { SettingsFile, KeyFileRestored } kind;
    std::string keptAs;  // where the damaged file is now
  };
  static std::vector<Damage> TakeDamage();
  // Drops what is in memory and reads the file again (a fresh launch, for tests).
  static void Reload();
};

}  // namespace eng
