#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string& DataPath() { static std::string p; return p; }

std::string DefaultDataPath() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/keltrovia";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/keltrovia";
  return "keltrovia-data";
}
}  // namespace

const std::string& Files::PersistentDataPath() {
  auto& p = DataPath();
  static std::string made;  // the folder last created, so it is made once, not on every call
  if (p.empty()) p = DefaultDataPath();
  if (made != p) {
    MakeDirectories(p);
    made = p;
  }
  return p;
}

void Files::SetPersistentDataPath(std::string dir) { DataPath() = std::move(dir); }

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  fs::path target(path);
  if (target.has_parent_path()) MakeDirectories(target.parent_path().string());
  std::string tmp = path + ".tmp-" + std::to_string(::getpid());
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
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = std::string("cannot flush ") + tmp + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  return true;
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool Files::Move(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool Files::MakeDirectories(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return fs::is_directory(dir, ec);
}

}  // namespace eng
