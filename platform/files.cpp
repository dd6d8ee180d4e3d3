#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string& DataPath() { static std::string p; return p; }
std::function<void()>& ChangeHook() { static std::function<void()> f; return f; }
void Changed() {
  if (ChangeHook()) ChangeHook()();
}
}  // namespace

const std::string& Files::PersistentDataPath() {
  auto& p = DataPath();
  static std::string made;  // the folder last created, so it is made once, not on every call
  // The game sets the folder its backend chose; a program that never set one (a tool) keeps its
  // files in the working folder.
  if (p.empty()) p = "keltrovia-data";
  if (made != p) {
    MakeDirectories(p);
    made = p;
  }
  return p;
}

void Files::SetPersistentDataPath(std::string dir) { DataPath() = std::move(dir); }
void Files::OnChange(std::function<void()> after) { ChangeHook() = std::move(after); }

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file sets the fail bit on ss, not on in, so it still reads as success with empty
  // text.
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

bool Files::ReadAtMost(const std::string& path, std::uintmax_t maxBytes, std::string& out, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = path + " is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  out.clear();
  char buf[64 * 1024];
  while (in) {
    in.read(buf, sizeof buf);
    out.append(buf, static_cast<size_t>(in.gcount()));
    if (out.size() > maxBytes) {
      error = path + " is longer than " + std::to_string(maxBytes) + " bytes, the most such a file may hold";
      out.clear();
      return false;
    }
  }
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  fs::path target(path);
  if (target.has_parent_path()) MakeDirectories(target.parent_path().string());
  std::string tmp = path + std::string(kTemporaryInfix) + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + tmp + ": " + std::strerror(errno));
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The descriptor is closed whatever fsync says; a close that fails is a failed write too.
  const bool synced = ::fsync(fd) == 0;
  const int syncErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    std::string why = std::string("cannot flush ") + tmp + ": " + std::strerror(synced ? errno : syncErrno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  // The rename lives in the folder: sync it too, or a power cut may bring back the old file.
  // The new file is in place by now, so a folder that cannot be synced is no failed write.
  std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  if (int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  Changed();
  return true;
}

bool Files::Size(const std::string& path, std::uintmax_t& size) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  size = fs::file_size(path, ec);
  return !ec;
}

int Files::RemoveLeftoverTemporaries(const std::string& path) {
  fs::path target(path);
  const std::string prefix = target.filename().string() + std::string(kTemporaryInfix);
  std::error_code ec;
  fs::directory_iterator it(target.has_parent_path() ? target.parent_path() : fs::path("."), ec), end;
  int removed = 0;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    // A writer that is still running (another copy of the game on this folder) keeps its file.
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) ++removed;
  }
  if (removed > 0) Changed();
  return removed;
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  bool removed = fs::remove(path, ec);
  if (removed) Changed();
  return removed;
}

bool Files::Move(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) Changed();
  return !ec;
}

bool Files::MakeDirectories(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Tests the end state, since create_directories returns false for a folder that already exists.
  return fs::is_directory(dir, ec);
}

}  // namespace eng
