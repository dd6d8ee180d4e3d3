#pragma once
// The game booted as a player starts it, in a headless harness: the Boot scene opened (the
// record, the tables, the sound, the popups, the scene manager), warnings only on the console.
// Every test that boots the game starts here. When the harness goes it puts back every static
// the game keeps (platform/resets.h): the status, the record, the clock, the console, ... so
// nothing one test does reaches the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/the_data_manager.h"
#include "core/the_enum_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings.h"

struct BootOptions {
  uint64_t seed = 5;
  std::string dataDir;                          // "": a fresh folder, removed afterwards
  std::map<std::string, std::string> settings;  // stored before Boot opens, as a player left them
};

// The harness, its stored settings set, before the first scene opens.
inline std::unique_ptr<eng::Harness> StartGame(const BootOptions& o = {}) {
  eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
  auto h = std::make_unique<eng::Harness>(
      eng::HarnessOptions{.seed = o.seed, .assetsRoot = KEL_TEST_ASSETS, .dataDir = o.dataDir});
  for (auto& [key, value] : o.settings) eng::Settings::SetString(key, value);
  return h;
}

// The harness on the Boot scene, or nullptr when that scene does not open.
inline std::unique_ptr<eng::Harness> BootGame(const BootOptions& o = {}) {
  auto h = StartGame(o);
  return h->OpenScene("Boot") ? std::move(h) : nullptr;
}

// From a booted game, asks for the battle of a level (0-based) in a mode, as the level map does;
// the scene opens at the end of the next frame.
inline void AskForBattle(int levelIndex, DIFFICUFT mode) {
  TheDataManager::THE_PLAYER_DATA.iCurrentLevel = levelIndex;
  TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = mode;
  eng::SceneManager::LoadScene("Gameplay");
}

// A test on a booted game: `Boot` in SetUp (or in the test), and the harness goes at teardown.
class BootedGame : public ::testing::Test {
 protected:
  std::unique_ptr<eng::Harness> h;
  // A game booted before goes first: its resets must not land on the new one. The harness stays
  // when Boot does not open, so what the test does next fails, not crashes.
  void Boot(const BootOptions& o = {}) {
    h.reset();
    h = StartGame(o);
    ASSERT_TRUE(h->OpenScene("Boot")) << "the Boot scene does not open";
  }
  void TearDown() override { h.reset(); }
};
