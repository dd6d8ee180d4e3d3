#pragma once
// Files: the persistent data folder and whole-file text operations.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Files {
 public:
  // The persistent data folder: the --data-dir flag, else the backend's folder (the game sets
  // it). Created on first use.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string dir);
  // Called after every file written, moved or deleted here: a device whose files live in a
  // store of their own (the browser's) writes them through to it.
  static void OnChange(std::function<void()> after);

  static bool Exists(const std::string& path);
  static bool ReadAllText(const std::string& path, std::string& out);
  // Reads at most `maxBytes` of any file (a device such as /dev/zero has no size to check
  // first); false with `error` naming the file when it cannot be read or is longer.
  static bool ReadAtMost(const std::string& path, std::uintmax_t maxBytes, std::string& out, std::string& error);
  // Writes through a temporary file in the same folder (path + ".tmp-" + process id), flushed
  // to disk and renamed over the target, the folder synced after, so a crash leaves either
  // the old file or the new one. False (and the old file
  // untouched) on any failure; `error` says why.
  static bool WriteAllTextAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
  // The size of a regular file; false when there is none.
  static bool Size(const std::string& path, std::uintmax_t& size);
  // Removes the temporary files an interrupted WriteAllTextAtomic of `path` left behind (those
  // of a process that no longer runs); the number removed.
  static int RemoveLeftoverTemporaries(const std::string& path);
  static constexpr std::string_view kTemporaryInfix = ".tmp-";
  static bool Delete(const std::string& path);
  static bool Move(const std::string& from, const std::string& to);
  static bool MakeDirectories(const std::string& dir);
};

}  // namespace eng
