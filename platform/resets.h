#pragma once
// The game's process-wide state outlives an Engine: the game status, the player record, the
// log's echo level, the clock without an engine, the resource overlay, the event hub's
// subscribers and more. Each file that keeps such a static registers here how to put it back
// as a fresh process has it; a host that runs one game after another in one process (the test
// harness, at teardown) runs them all, so no game sees what the one before it left.
//
//   KEL_RESET_AT_TEARDOWN(game_status, [] { TheGameStatusManager::CURRENT_STATUS = ...; });
//
// Resets run in no particular order, so each puts back its own state only.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Resets {
 public:
  // Registers a reset under a name; true, so that it can initialise a file-scope constant.
  static bool Add(std::string name, std::function<void()> reset);
  static void RunAll();
  // The registered names, in registration order.
  static std::vector<std::string> Names();
};

}  // namespace eng

#define KEL_RESET_AT_TEARDOWN(id, ...)                                                     \
  namespace {                                                                               \
  [[maybe_unused]] const bool kel_reset_registered_##id = ::eng::Resets::Add(#id, __VA_ARGS__); \
  }
