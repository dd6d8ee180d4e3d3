#pragma once
// Input scripts: timed pointer presses and keys fed to the game, for demos and tests.
//
//   # one step per line: <when> <action> [arguments]; '#' starts a comment
//   # <when>: a frame number (fed just before that frame runs) or real seconds ("1.5s")
//   # points are pixels of the 1920 x 1080 reference picture, origin at the top left
//   30  tap 960 540        # press, and release on the next frame
//   40  down 200 300
//   41  move 260 300
//   42  up 260 300
//   45  hover 700 400      # a mouse comes to rest there (no press)
//   50  wheel -1           # a notch towards the user
//   55  key f              # a key: a letter, a digit or "space"
//   60  back               # the back key (Escape)
//   70  screenshot a.png   # the picture of this frame, saved (window backend only)
//   80  quit
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/math.h"

namespace eng {

struct ScriptStep {
  long long frame = -1;   // when >= 0
  double seconds = -1;    // when >= 0
  std::string action;     // tap down move up hover wheel key back screenshot quit
  Vec2 point;             // reference pixels, top-left origin
  float amount = 0;       // wheel notches
  std::string file;       // screenshot; the key of "key"
  int line = 0;
};

class InputScript {
 public:
  // False with `error` naming the file and line.
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  // A script longer than kMaxBytes (a real one is a few hundred lines) is refused unread.
  static constexpr std::uintmax_t kMaxBytes = 1u << 20;
  bool Load(const std::string& file, std::string& error);
  void Add(ScriptStep s) { steps_.push_back(std::move(s)); }
  const std::vector<ScriptStep>& steps() const { return steps_; }

 private:
  std::vector<ScriptStep> steps_;
};

// Wraps a backend and feeds a script's steps before the frames they name.
class ScriptedBackend : public Backend {
 public:
  ScriptedBackend(Backend& inner, InputScript script) : inner_(inner), script_(std::move(script)) {}
  std::function<void(const std::string& file)> onScreenshot;

  bool PumpEvents() override;
  double NextFrameDelta() override { return inner_.NextFrameDelta(); }
  void Present(Engine& e) override { inner_.Present(e); }
  void OpenURL(const std::string& url) override { inner_.OpenURL(url); }
  const char* Name() const override { return inner_.Name(); }
  std::string DataFolder() const override { return inner_.DataFolder(); }
  // The reference point on the engine's screen (pixels, bottom-left origin).
  static Vec2 ToScreen(Vec2 ref);

 private:
  Backend& inner_;
  InputScript script_;
  std::vector<bool> done_;
  long long frame_ = 0;
  bool releasePending_ = false;
  Vec2 releaseAt_;
};

}  // namespace eng
