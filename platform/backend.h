#pragma once
// What a backend (the real window, or headless) provides to the engine's run loop.
#include <string>

namespace eng {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  // Reads the device's events into Input; false when the user closed the application.
  virtual bool PumpEvents() = 0;
  // Real seconds that the next frame covers (a fixed step when headless).
  virtual double NextFrameDelta() = 0;
  // Draws the current picture (nothing when headless).
  virtual void Present(Engine& engine) {}
  virtual void OpenURL(const std::string& url) = 0;
  virtual const char* Name() const = 0;
  // Where this device keeps the player's files when no folder is given: the desktop user's
  // data folder, or the browser's stored folder. A backend of no device (a test's) keeps them
  // in the working folder.
  virtual std::string DataFolder() const { return "keltrovia-data"; }
};

}  // namespace eng
