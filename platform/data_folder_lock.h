#pragma once
// One writer per data folder: whoever writes there (the game, the bot's games, the save tool,
// the tests) first takes an advisory flock on the folder's lock file. The kernel drops it when
// the process ends, however it ends, so a killed game never leaves a stale lock. A process
// takes each folder's lock once and keeps it for its life (or until Release). In the browser
// the tabs of the page share its storage folder, and the page's lock on it says which tab writes.
#include <string>
#include <string_view>

namespace eng {

class DataFolderLock {
 public:
  enum class State {
    Held,       // this process holds it: write freely
    Elsewhere,  // another process holds it: write nothing there
    Unlockable  // no lock file can be made (a read-only folder): writes will fail on their own
  };
  static constexpr std::string_view kFileName = "keltrovia.lock";
  // In the browser whoever else holds the folder is another tab of the page, not another copy.
#ifdef __EMSCRIPTEN__
  static constexpr bool kHoldersAreTabs = true;
#else
  static constexpr bool kHoldersAreTabs = false;
#endif

  // Takes the folder's lock if this process does not hold it yet; never waits.
  static State Acquire(const std::string& dir);
  // Whether writing to `dir` is allowed: true unless another process holds its lock.
  static bool MayWrite(const std::string& dir) { return Acquire(dir) != State::Elsewhere; }
  // Gives the lock back (a test's folder that goes away).
  static void Release(const std::string& dir);
};

}  // namespace eng
