#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "platform/files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// In the browser the one folder other tabs share is the page's storage, and the page's own
// lock guards it (platform/web/storage.js): whether another tab holds `dir`.
EM_JS(int, kel_page_storage_held_elsewhere, (const char* dir), {
  return Module.kelStorageHeldElsewhere && Module.kelStorageHeldElsewhere(UTF8ToString(dir)) ? 1 : 0;
});
#endif

namespace eng {
namespace {
// The open lock file of each folder this process holds, by the folder's canonical name (two
// spellings of one folder are one lock).
std::map<std::string, int>& Held() {
  static std::map<std::string, int> held;
  return held;
}

std::string Canonical(const std::string& dir) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(dir, ec);
  return ec ? dir : p.string();
}
}  // namespace

DataFolderLock::State DataFolderLock::Acquire(const std::string& dir) {
  const std::string key = Canonical(dir);
  auto& held = Held();
  if (held.contains(key)) return State::Held;
#ifdef __EMSCRIPTEN__
  if (kel_page_storage_held_elsewhere(key.c_str())) return State::Elsewhere;
#endif
  Files::MakeDirectories(dir);
  const std::string path = dir + "/" + std::string(kFileName);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return State::Unlockable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    return why == EWOULDBLOCK ? State::Elsewhere : State::Unlockable;
  }
  held[key] = fd;
  return State::Held;
}

void DataFolderLock::Release(const std::string& dir) {
  auto& held = Held();
  auto it = held.find(Canonical(dir));
  if (it == held.end()) return;
  ::close(it->second);
  held.erase(it);
}

}  // namespace eng
