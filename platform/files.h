#pragma once
// Files: the persistent data folder and whole-file text operations.
#include <string>
#include <string_view>

namespace eng {

class Files {
 public:
  // The persistent data folder: the --data-dir flag, else $XDG_DATA_HOME/keltrovia, else
  // ~/.local/share/keltrovia. Created on first use.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string dir);

  static bool Exists(const std::string& path);
  static bool ReadAllText(const std::string& path, std::string& out);
  // Writes through a temporary file in the same folder, flushed to disk and renamed over the
  // target, so a crash leaves either the old file or the new one. False (and the old file
  // untouched) on any failure; `error` says why.
  static bool WriteAllTextAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
  static bool Delete(const std::string& path);
  static bool Move(const std::string& from, const std::string& to);
  static bool MakeDirectories(const std::string& dir);
};

}  // namespace eng
