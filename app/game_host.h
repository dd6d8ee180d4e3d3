#pragma once
// The device the game runs on, chosen in this one place: the desktop's window, the browser's
// page or none (headless); around it the timed input of a script and the milestones for a
// driving test; and the sound device that goes with it.
#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/input_script.h"

class GameHost {
 public:
  // nullptr with `error` and the process's `exitCode` when the device does not open.
  static std::unique_ptr<GameHost> Open(const CommandLine& cl, eng::InputScript script, std::string& error, int& exitCode);
  virtual ~GameHost() = default;
  // The outermost backend: the one the engine runs on.
  virtual eng::Backend& backend() = 0;
  // The device's sound (a headless run records what it would play).
  virtual void StartAudio() = 0;
  // From the next picture on, the scene asked for is on the screen.
  virtual void Arm() = 0;
  // Runs frames until the game ends (or `frames` have run) and gives the process's exit code;
  // in the browser, hands the engine to the page's animation loop and never comes back.
  virtual int Run(std::unique_ptr<eng::Engine> engine, long long frames) = 0;
};
