#include "platform/executable.h"

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <climits>
#include <cstdlib>
#include <vector>
#else
#include <unistd.h>
#endif

namespace eng {

std::optional<std::string> ExecutablePath() {
#if defined(_WIN32)
  wchar_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  if (n == 0 || n == MAX_PATH) return std::nullopt;
  // This first call only measures the UTF-8 length; the second fills a string of that size.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), out.data(), bytes, nullptr, nullptr);
  return out;
#elif defined(__APPLE__)
  uint32_t size = 0;
  // With no buffer this only stores the needed size.
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> buf(size);
  if (_NSGetExecutablePath(buf.data(), &size) != 0) return std::nullopt;
  char real[PATH_MAX];
  // Resolves symbolic links and relative parts.
  if (!realpath(buf.data(), real)) return std::nullopt;
  return std::string(real);
#else
  // Linux and the BSDs that mount a Linux-style /proc.
  char buf[4096];
  // readlink adds no ending zero, so the returned length bounds the string.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0 || n >= static_cast<ssize_t>(sizeof buf - 1)) return std::nullopt;  // none, or cut short
  return std::string(buf, static_cast<size_t>(n));
#endif
}

std::string FolderBesideExecutable(const std::string& exePath, const std::string& name, const std::string& marker) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::weakly_canonical(fs::path(exePath), ec).parent_path();
  for (const fs::path& cand : {dir / ".." / name, dir / name, dir / ".." / "share" / "keltrovia" / name})
    if (fs::is_regular_file(cand / marker, ec)) return fs::weakly_canonical(cand, ec).string();
  return "";
}

}  // namespace eng
