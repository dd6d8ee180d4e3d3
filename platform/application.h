#pragma once
// The application: version text, quit, links, and the pause notification.
#include <string>
#include <vector>

namespace eng {

class Application {
 public:
  static std::string version();
  // Asks the run loop to end after this frame; components hear OnApplicationQuit first.
  static void Quit();
  static bool isQuitting();
  // Hands a web or "mailto:" link to the device's opener, as one argument, never via a shell.
  static void OpenURL(const std::string& url);
  // The pause notification (the window was minimised or restored); components hear
  // OnApplicationPause.
  static void NotifyPause(bool paused);
  static bool isPaused();
};

}  // namespace eng
