#include "platform/settings.h"

#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

#include "platform/data_folder_lock.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/templates.h"
#include "platform/log.h"

namespace eng {
namespace {
struct Store {
  bool loaded = false;
  std::string path;
  std::map<std::string, std::string, std::less<>> values;
  bool unsaved = false;  // the values differ from the file: the last save failed
};
std::vector<Settings::Damage>& Found() {
  static std::vector<Settings::Damage> d;
  return d;
}

// `base` if no file has that name, else base-2, base-3...
std::string FreeName(const std::string& base) {
  std::error_code ec;
  std::string name = base;
  for (int n = 2; std::filesystem::exists(name, ec) && n < 10000; ++n) name = base + "-" + std::to_string(n);
  return name;
}

std::string JsonOf(std::string_view key, std::string_view value) {
  nlohmann::json j = nlohmann::json::object();
  j[std::string(key)] = std::string(value);
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The text under `key` in the JSON object of file `path`; false with `why` when the file is
// not such a file (missing, a folder, not JSON, a key written twice, no text under the key).
bool ReadKeyFile(const std::string& path, std::string_view key, std::string& value, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    why = "there is no file";
    return false;
  }
  std::string text;
  if (!std::filesystem::is_regular_file(path, ec) || !Files::ReadAllText(path, text)) {
    why = "it is not a readable file";
    return false;
  }
  nlohmann::json j;
  LoadError err;
  if (!ParseJsonText(text, path, j, err)) {
    why = err.ToString();
    return false;
  }
  auto it = j.is_object() ? j.find(key) : j.end();
  if (it == j.end() || !it->is_string()) {
    why = "it does not hold a text under " + std::string(key);
    return false;
  }
  value = it->get<std::string>();
  return true;
}

Store& S() {
  static Store s;
  std::string want = Files::PersistentDataPath() + "/settings.json";
  if (!s.loaded || s.path != want) {
    s.loaded = true;
    s.path = want;
    s.values.clear();
    s.unsaved = false;
    Files::RemoveLeftoverTemporaries(want);  // of a save of the settings that was cut off
    std::string text;
    if (Files::ReadAllText(want, text)) {
      nlohmann::json j;
      LoadError err;
      if (ParseJsonText(text, want, j, err) && j.is_object()) {
        for (auto& [k, v] : j.items())
          if (v.is_string()) s.values[k] = v.get<std::string>();
      } else if (DataFolderLock::MayWrite(Files::PersistentDataPath())) {
        // Keep the unreadable file for inspection, under a name of its own (an earlier damaged
        // copy is never overwritten); start from defaults.
        const std::string aside = FreeName(want + ".unreadable");
        Files::Move(want, aside);
        Log::Error("settings file " + want + " is not a JSON object (" + err.ToString() + "); moved aside to " + aside);
        Found().push_back({Settings::Damage::Kind::SettingsFile, aside});
      } else {
        Log::Error("settings file " + want + " is not a JSON object; another copy of the game has the folder, so it is left as it is");
      }
    }
  }
  return s;
}
}  // namespace

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  auto& s = S();
  auto it = s.values.find(key);
  return it == s.values.end() ? std::string(fallback) : it->second;
}
bool Settings::HasKey(std::string_view key) { return S().values.contains(key); }
void Settings::SetString(std::string_view key, std::string_view value) {
  auto& s = S();
  // The same text again (a choice restored at start) leaves the file as it is: a save costs
  // a flush to the disk.
  if (auto it = s.values.find(key); it != s.values.end() && it->second == value && !s.unsaved) return;
  s.values[std::string(key)] = std::string(value);
  Save();
}
void Settings::DeleteKey(std::string_view key) {
  auto& s = S();
  if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
  Save();
}
void Settings::DeleteAll() {
  S().values.clear();
  Save();
}
bool Settings::Save() {
  auto& s = S();
  s.unsaved = true;
  if (!DataFolderLock::MayWrite(Files::PersistentDataPath())) {
    Log::Error("settings not saved: another copy of the game has the data folder " + Files::PersistentDataPath());
    return false;
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string err;
  if (!Files::WriteAllTextAtomic(s.path, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &err)) {
    Log::Error("settings not saved: " + err);
    return false;
  }
  s.unsaved = false;
  return true;
}
void Settings::Reload() { S().loaded = false; }

std::vector<Settings::Damage> Settings::TakeDamage() {
  std::vector<Damage> out;
  out.swap(Found());
  return out;
}

std::string Settings::GetKeptApart(std::string_view key, std::string_view fallback, std::string* file,
                                   std::string* error) {
  const std::string dir = Files::PersistentDataPath();
  const std::string own = dir + "/" + std::string(key) + ".json";
  const std::string backup = dir + "/" + std::string(key) + ".backup.json";
  static std::set<std::string, std::less<>> cleaned;
  if (cleaned.insert(own).second && DataFolderLock::MayWrite(dir)) {
    Files::RemoveLeftoverTemporaries(own);
    Files::RemoveLeftoverTemporaries(backup);
  }
  if (error) error->clear();
  auto keep = [&](const std::string& path, std::string_view value) {
    std::string werr;
    if (DataFolderLock::MayWrite(dir) && !Files::WriteAllTextAtomic(path, JsonOf(key, value), &werr))
      Log::Error("setting " + std::string(key) + " not written to " + path + ": " + werr);
  };
  std::string value, why, backupValue, backupWhy;
  const bool backupReads = ReadKeyFile(backup, key, backupValue, backupWhy);
  if (ReadKeyFile(own, key, value, why)) {
    if (!backupReads || backupValue != value) keep(backup, value);  // the backup follows the file it backs
    if (file) *file = own;
    return value;
  }
  std::error_code ec;
  if (std::filesystem::exists(own, ec)) {
    // A damaged file is not "no setting": its backup stands in, else nothing does.
    Log::Error("setting file " + own + " is damaged: " + why);
    if (!backupReads) {
      if (error) *error = own + " is damaged (" + why + ") and its backup " + backup + " does not read (" + backupWhy + ")";
      if (file) *file = own;
      return std::string(fallback);
    }
    if (DataFolderLock::MayWrite(dir)) {
      const std::string aside = FreeName(own + ".damaged");
      std::error_code mv;
      std::filesystem::rename(own, aside, mv);
      if (!mv) {
        keep(own, backupValue);
        Found().push_back({Damage::Kind::KeyFileRestored, aside});
      }
      Log::Error("setting file " + own + " is restored from " + backup + "; the damaged one is kept as " + aside);
    }
    if (file) *file = backup;
    return backupValue;
  }
  if (backupReads) {
    Log::Error("setting file " + own + " is missing; restored from " + backup);
    keep(own, backupValue);
    if (file) *file = backup;
    return backupValue;
  }
  if (HasKey(key)) {
    // Written by an earlier build into settings.json: copy it where it is safe, with its backup.
    keep(own, GetString(key));
    keep(backup, GetString(key));
    if (file) *file = S().path;
    return GetString(key);
  }
  if (file) file->clear();
  return std::string(fallback);
}

}  // namespace eng
