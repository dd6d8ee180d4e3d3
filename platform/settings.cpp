/*
 * Keeps text settings in one in-memory map backed by settings.json. The getters and setters reach
 * the map through S(), which loads the file when needed, and a change rewrites the whole file
 * through Save. GetKeptApart looks in a separate file for its key first and falls back to this
 * map.
 */
#include "platform/settings.h"

#include <map>
#include <set>
#include <nlohmann/json.hpp>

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
};
// The path is worked out again on each call, so a changed data folder, like a Reload, makes the
// next access read from disk. If the file cannot be read, the store starts empty.
Store& S() {
  static Store s;
  std::string want = Files::PersistentDataPath() + "/settings.json";
  if (!s.loaded || s.path != want) {
    s.loaded = true;
    s.path = want;
    s.values.clear();
    Files::RemoveLeftoverTemporaries(want);  // of a save of the settings that was cut off
    std::string text;
    if (Files::ReadAllText(want, text)) {
      nlohmann::json j;
      LoadError err;
      if (ParseJsonText(text, want, j, err) && j.is_object()) {
        for (auto& [k, v] : j.items())
          if (v.is_string()) s.values[k] = v.get<std::string>();
      } else {
        // Keep the unreadable file for inspection; start from defaults.
        Files::Move(want, want + ".unreadable");
        Log::Error("settings file " + want + " is not a JSON object; moved aside to settings.json.unreadable");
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
// The new value stays in memory even if the save fails; the failure is only logged.
void Settings::SetString(std::string_view key, std::string_view value) {
  S().values[std::string(key)] = std::string(value);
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
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string err;
  // The replace handler turns invalid UTF-8 into the replacement character, where the default one
  // would make dump throw.
  if (!Files::WriteAllTextAtomic(s.path, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &err)) {
    Log::Error("settings not saved: " + err);
    return false;
  }
  return true;
}
// Only marks the store stale; the next access through S() does the reading.
void Settings::Reload() { S().loaded = false; }

// The key also names the file, so it must be usable as a file name. A damaged own file is logged
// and left as it is, and the value then comes from settings.json or the fallback.
std::string Settings::GetKeptApart(std::string_view key, std::string_view fallback, std::string* file) {
  const std::string own = Files::PersistentDataPath() + "/" + std::string(key) + ".json";
  // Leftovers are cleared once per path in a run, not on every read.
  static std::set<std::string, std::less<>> cleaned;
  if (cleaned.insert(own).second) Files::RemoveLeftoverTemporaries(own);
  std::string text;
  if (Files::ReadAllText(own, text)) {
    nlohmann::json j;
    LoadError err;
    if (ParseJsonText(text, own, j, err) && j.is_object()) {
      auto it = j.find(key);
      if (it != j.end() && it->is_string()) {
        if (file) *file = own;
        return it->get<std::string>();
      }
    }
    Log::Error("setting file " + own + " does not hold a text under " + std::string(key) + "; " +
               (err.what.empty() ? std::string() : err.ToString() + "; ") + "reading settings.json instead");
  } else if (HasKey(key)) {
    // Written by an earlier build into settings.json: copy it where it is safe.
    nlohmann::json j = nlohmann::json::object();
    j[std::string(key)] = GetString(key);
    std::string werr;
    if (!Files::WriteAllTextAtomic(own, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &werr)) Log::Error("setting not copied apart: " + werr);
  }
  if (HasKey(key)) {
    // Also reached right after the copy above, so that first call still reports settings.json;
    // later calls find the own file.
    if (file) *file = S().path;
    return GetString(key);
  }
  if (file) file->clear();
  return std::string(fallback);
}

}  // namespace eng
