#pragma once
// How the battle-comfort tests begin and end: warnings only on the console, the clock at its own
// speed, the game status back to loading (a battle before may have left it playing), and a
// harness with a fixed seed on the Boot scene, from which a test opens its battle; after, the
// clock and the console as they were.
#include <memory>

#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/time.h"

// The harness on the Boot scene, or nullptr when that scene does not open.
inline std::unique_ptr<eng::Harness> HarnessOnBoot() {
  eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
  eng::Time::SetTimeScale(1);
  TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Loading;
  auto h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 5, .assetsRoot = KEL_TEST_ASSETS});
  if (!h->OpenScene("Boot")) return nullptr;
  return h;
}

inline void PutBackAfterBattle() {
  eng::Time::SetTimeScale(1);
  eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
}
