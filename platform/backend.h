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
};

}  // namespace eng
