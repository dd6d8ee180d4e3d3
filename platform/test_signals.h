#pragma once
// What the game says to, and hears from, a script that drives the real window from outside
// (end-to-end tests, demos). Such a script cannot see inside the game, so without these it
// could only sleep and hope that a slow start is over.
//
// Out: with --signal-file F the game appends one line per milestone to F, flushed at once:
//   ready              the first frame of the scene asked for is on the screen
//   popup shown KIND   a popup was opened (and "popup hidden KIND" when closed)
//   pressed PATH       a button's handlers ran (PATH: the button's object path in its scene)
//   wave N             the battle's wave N (from 1) has started
//   status STATUS      the battle's status changed (Loading, Playing, Victory, ...)
//   scene shown NAME   a scene change is over (the loading cover starts to lift)
//   cover lifted       and the loading cover is fully up
//   advertisement shown card|clip, victory shown N stars (its star animation is over)
//   screenshot saved FILE
//   clock GAME REAL    once a real second: game time and real time since the start, in seconds
//   button PATH X Y    a battle board's button stands there (window pixels, top-left origin)
//   preview KIND LEVEL X Y R affordable|short L T R B   a tower preview: its circle, its panel
//   wave preview N KINDxCOUNT... [open]   what the panel beside the N-th showing mark says
//   showcase ready     (--showcase) every spot holds a top-level tower, every mark shows
// Without the flag nothing is written and the cost is one test of a flag.
// In: SIGTERM asks the game to save the screenshot it was given (--screenshot), if any, at the
// next frame and then to quit as if the window were closed; SIGUSR1 asks for a picture of the
// next frame beside it (FILE-1.png, FILE-2.png, ... for --screenshot FILE.png) and goes on.
#include <functional>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace eng {

class GameObject;

class TestSignals {
 public:
  // False with `error` when the file cannot be made.
  static bool Open(const std::string& file, std::string& error);
  static void Close();
  static bool Enabled();
  static void Emit(std::string_view line);
  // Whether a milestone could not be written (a full disk): the run's exit status says so.
  static bool Failed();
  // "Canvas/Board/BuyArcher": the object's names from its scene root.
  static std::string PathOf(const GameObject* obj);
};

// Wraps the backend: announces "ready" at the first present after Arm(), and turns the quit
// request of a signal into a screenshot (through onScreenshot) and a clean quit.
class SignallingBackend : public Backend {
 public:
  explicit SignallingBackend(Backend& inner);  // hears the quit signals from here on
  ~SignallingBackend() override;              // and no longer
  std::function<void()> onScreenshot;  // asks the window for the --screenshot picture
  std::function<void(const std::string& file)> onSnapshot;  // and for another picture
  // Called once, when the scene asked for is first on the screen (with or without a signal
  // file): the work that must not delay that picture starts here.
  std::function<void()> onReady;
  // From the next present on, the scene asked for is the one on the screen.
  void Arm() { armed_ = true; }
  std::string snapshotBase;  // "shot" for --screenshot shot.png

  bool PumpEvents() override;
  double NextFrameDelta() override { return inner_.NextFrameDelta(); }
  void Present(Engine& e) override;
  void OpenURL(const std::string& url) override { inner_.OpenURL(url); }
  const char* Name() const override { return inner_.Name(); }
  std::string DataFolder() const override { return inner_.DataFolder(); }

 private:
  Backend& inner_;
  bool armed_ = false;
  bool announced_ = false;
  enum class Quit { No, ShotAsked, ShotTaken } quit_ = Quit::No;
  int snapshots_ = 0;
  double nextClock_ = 1.0;
  std::string snapshotPending_;  // asked of this frame, said once it is drawn
};

}  // namespace eng
