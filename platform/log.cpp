#include "platform/log.h"

#include <cstdio>

namespace eng {
namespace {
constexpr size_t kKeep = 4000;
std::deque<LogLine>& Store() { static std::deque<LogLine> s; return s; }
bool g_echo = true;
LogLevel g_min = LogLevel::Message;
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Message: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = Store();
  s.push_back({level, std::string(text)});
  if (s.size() > kKeep) s.pop_front();
  if (g_echo && level >= g_min) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}
const std::deque<LogLine>& Log::Lines() { return Store(); }
bool Log::Contains(std::string_view f) { return Count(f) > 0; }
// Counts lines, not occurrences: a fragment found twice in one line adds 1.
int Log::Count(std::string_view f) {
  int n = 0;
  for (auto& l : Store()) n += l.text.find(f) != std::string::npos;
  return n;
}
void Log::Clear() { Store().clear(); }
void Log::SetEcho(bool on) { g_echo = on; }
void Log::SetMinimumEchoLevel(LogLevel level) { g_min = level; }

}  // namespace eng
