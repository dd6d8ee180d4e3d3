#include "app/command_line.h"

#include <algorithm>
#include <cctype>

#include <charconv>
#include <cstdlib>

#include "core/popup_kind.h"
#include "platform/executable.h"

namespace {
// The whole string must be one decimal number: from_chars stops at the x of "12x", so p falls
// short of the end and the result is false. Empty text, a leading space or plus sign, and a value
// too big for long long fail too. A minus sign is accepted, so callers check the range themselves.
bool ParseNumber(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string UsageText() {
  return "usage: keltrovia [flags]\n"
         "  --help               show this text\n"
         "  --version            show the game's version\n"
         "  --headless           run without a window (fixed 1/60 s steps)\n"
         "  --frames N           run N frames, then exit\n"
         "  --scene NAME         open the scene NAME (after the managers of Boot)\n"
         "  --level N            open the battle of level N\n"
         "  --mode MODE          with --level: Normal, Hard or Nightmate (default Normal)\n"
         "  --popup KIND         show a popup over the first scene (Victory, Gameover, RewardedVideo, ...)\n"
         "  --showcase           with --level: a top-level tower on every build spot and every wave mark\n"
         "                       shown, to look at the whole level (make level-shots)\n"
         "  --assets DIR         load the game's assets from DIR\n"
         "  --data-dir DIR       keep the save file and the settings in DIR\n"
         "  --seed S             seed the random generator with S\n"
         "  --fullscreen         start in full screen (F11 toggles it)\n"
         "  --window WxH         the window's size when windowed (default 1280x720)\n"
         "  --no-vsync           do not wait for the display's refresh\n"
         "  --fixed-step         every frame is 1/60 s of game time and none is waited for\n"
         "  --draw-every N       with --fixed-step: draw one frame in N (a test's long battle, fast)\n"
         "  --screenshot FILE    save the window's picture after the last of --frames as PNG\n"
         "  --input-script FILE  feed the timed presses and keys of FILE to the game\n"
         "  --signal-file FILE   append milestones to FILE (\"ready\", \"popup shown KIND\", \"pressed PATH\");\n"
         "                       SIGTERM then saves --screenshot, if given, and quits\n";
}

std::string VersionText() { return std::string("keltrovia ") + KEL_VERSION + "\n"; }

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
      dst = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--version") out.version = true;
    else if (a == "--headless") out.headless = true;
    else if (a == "--frames") {
      long long n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) { error = "--frames needs a whole number of at least 0, not '" + v + "'"; return false; }
      out.frames = n;
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) { error = "--seed needs a whole number of at least 0, not '" + v + "'"; return false; }
      out.seed = static_cast<uint64_t>(n);
      out.seedGiven = true;
    } else if (a == "--scene") {
      if (!value(out.scene)) return false;
    } else if (a == "--assets") {
      if (!value(out.assetsDir)) return false;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
      if (out.dataDir.empty()) { error = "--data-dir needs a folder, not an empty name"; return false; }
    } else if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--no-vsync") {
      out.vsync = false;
    } else if (a == "--fixed-step") {
      out.fixedStep = true;
    } else if (a == "--draw-every") {
      long long n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 1 || n > 1000) { error = "--draw-every needs a whole number from 1 to 1000, not '" + v + "'"; return false; }
      out.drawEvery = static_cast<int>(n);
    } else if (a == "--window") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 320 ||
          h < 180 || w > 16384 || h > 16384) {
        error = "--window needs a size such as 1280x720 (at least 320x180), not '" + v + "'";
        return false;
      }
      out.windowWidth = static_cast<int>(w);
      out.windowHeight = static_cast<int>(h);
    } else if (a == "--level") {
      long long n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 1 || n > 999) { error = "--level needs a level number from 1, not '" + v + "'"; return false; }
      out.level = static_cast<int>(n);
    } else if (a == "--mode") {
      if (!value(out.mode)) return false;
      // Any letter case: "hard" and "HARD" name the mode Hard.
      std::string found;
      for (const char* name : {"Normal", "Hard", "Nightmate"})
        if (std::equal(out.mode.begin(), out.mode.end(), name, name + std::char_traits<char>::length(name),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
          found = name;
      if (found.empty()) {
        error = "--mode needs Normal, Hard or Nightmate, not '" + out.mode + "'";
        return false;
      }
      out.mode = found;
    } else if (a == "--popup") {
      if (!value(out.popup)) return false;
      POP_UP kind{};
      if (!eng::ParseEnum(out.popup, kind)) {
        error = "--popup needs a popup kind such as Victory, Gameover or RewardedVideo, not '" + out.popup + "'";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--input-script") {
      if (!value(out.inputScript)) return false;
    } else if (a == "--signal-file") {
      if (!value(out.signalFile)) return false;
    } else if (a == "--showcase") {
      out.showcase = true;
    } else {
      error = "unknown flag '" + a + "'";
      return false;
    }
  }
  if (!out.mode.empty() && out.level == 0) { error = "--mode goes with --level N"; return false; }
  if (out.showcase && out.level == 0) { error = "--showcase goes with --level N"; return false; }
  if (out.drawEvery > 1 && !out.fixedStep) { error = "--draw-every goes with --fixed-step"; return false; }
  if (out.level > 0 && !out.scene.empty() && out.scene != "Gameplay") {
    error = "--level opens the battle; it cannot go with --scene " + out.scene;
    return false;
  }
  if (!out.screenshot.empty() && out.headless) { error = "--screenshot needs the window; leave out --headless"; return false; }
  if (!out.screenshot.empty() && out.frames < 1 && out.signalFile.empty()) {
    error = "--screenshot needs --frames N (1 or more), or --signal-file to take it when asked";
    return false;
  }
  return true;
}

std::string FindAssets(const std::string& flag, const std::string& exePath) {
  if (!flag.empty()) return flag;
  if (const char* env = std::getenv("KELTROVIA_ASSETS"); env && *env) return env;
  return eng::FolderBesideExecutable(exePath, "assets", "Scenes/Boot.json");
}
