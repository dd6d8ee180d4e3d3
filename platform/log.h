#pragma once
// The game's log: plain lines at four levels. Lines go to standard error (debug ones only when
// asked for) and are kept in memory (bounded), so tests and tools can read what was said.
#include <deque>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Message, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Message(std::string_view text) { Write(LogLevel::Message, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  static const std::deque<LogLine>& Lines();
  static bool Contains(std::string_view fragment);
  static int Count(std::string_view fragment);
  static void Clear();
  // Echo to standard error: on by default, quiet in tests that make a lot of noise.
  static void SetEcho(bool on);
  static void SetMinimumEchoLevel(LogLevel level);
};

}  // namespace eng
