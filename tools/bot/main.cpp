// keltrovia-bot --level N --mode Normal|Hard|Nightmate --seed S [--powerups]
// Plays the level headless and prints the result as its last line, starting with "victory"
// or "defeat".
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/executable.h"
#include "platform/log.h"
#include "tools/bot/bot.h"

namespace {
bool Number(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
std::string AssetsBesideMe() {
  auto exe = eng::ExecutablePath();
  if (!exe) return "assets";
  return (std::filesystem::path(*exe).parent_path() / ".." / "assets").lexically_normal().string();
}
// "hard" and "HARD" name the mode Hard, as the game's own --mode takes them.
bool ModeInAnyCase(const std::string& v, DIFFICUFT& out) {
  for (int i = 0; i < eng::EnumCount<DIFFICUFT>(); ++i) {
    std::string name = eng::EnumName(static_cast<DIFFICUFT>(i));
    if (name.size() == v.size() && std::equal(name.begin(), name.end(), v.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      out = static_cast<DIFFICUFT>(i);
      return true;
    }
  }
  return false;
}
int Usage(const std::string& why) {
  std::fprintf(stderr, "keltrovia-bot: %s\nusage: keltrovia-bot --level N [--mode Normal|Hard|Nightmate] [--seed S] "
               "[--assets DIR] [--powerups] [--verbose]\n", why.c_str());
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  BotOptions opt;
  opt.assetsDir = AssetsBesideMe();
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--level") {
      if (!value(v) || !Number(v, n) || n < 1) return Usage("--level needs a level number from 1");
      opt.level = static_cast<int>(n);
    } else if (a == "--mode") {
      if (!value(v) || !ModeInAnyCase(v, opt.mode)) return Usage("--mode needs Normal, Hard or Nightmate");
    } else if (a == "--seed") {
      if (!value(v) || !Number(v, n) || n < 0) return Usage("--seed needs a whole number");
      opt.seed = static_cast<uint64_t>(n);
    } else if (a == "--assets") {
      if (!value(opt.assetsDir)) return Usage("--assets needs a folder");
    } else if (a == "--powerups") {
      opt.powerups = true;  // also uses its power-ups; without the flag it plays as it always did
    } else if (a == "--verbose") {
      verbose = true;
    } else {
      return Usage("unknown flag '" + a + "'");
    }
  }
  if (!verbose) eng::Log::SetMinimumEchoLevel(eng::LogLevel::Error);
  BotResult r = PlayLevel(opt);
  if (!r.error.empty()) {
    std::fprintf(stderr, "keltrovia-bot: %s\n", r.error.c_str());
    return 3;
  }
  std::printf("%s\n", r.Line().c_str());
  return 0;
}
