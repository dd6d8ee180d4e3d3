// A game run in a harness leaves nothing behind: when the harness goes, every static the game
// keeps is back as a fresh process has it, so one test cannot leak into the next. Each case
// spoils one static while a game runs and says how to see it is back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/player_notices.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/resets.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/unseen_looks.h"

namespace {

namespace fs = std::filesystem;

struct Hears {
  int heard = 0;
  void On() { ++heard; }
};

struct Case {
  std::string reset;             // the name it registers under
  std::function<void()> spoil;   // while the game runs
  std::function<bool()> isBack;  // after the harness went
};

std::vector<Case> Cases(const fs::path& overlay, Hears& hears) {
  return {
      {"game_status", [] { TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Playing; },
       [] { return TheGameStatusManager::CURRENT_STATUS == TheGameStatusManager::GAME_STATUS::Loading; }},
      {"player_record",
       [] {
         TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 7;
         TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Nightmate;
       },
       [] {
         return TheDataManager::THE_PLAYER_DATA.iCurrentLevel == ThePlayerData{}.iCurrentLevel &&
                TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT == ThePlayerData{}.GAME_DIFFICUFT;
       }},
      {"log",
       [] {
         eng::Log::SetMinimumEchoLevel(eng::LogLevel::Error);
         eng::Log::Warning("a line of the last game");
       },
       [] { return eng::Log::MinimumEchoLevel() == eng::LogLevel::Message && !eng::Log::Contains("of the last game"); }},
      {"resource_overlay", [overlay] { eng::Resources::SetOverlay(overlay.string()); },
       [] { return !eng::Resources::Exists("Probe/only_in_the_overlay"); }},
      {"event_hub", [&hears] { TheEventManager::OnStartWave.Subscribe(&hears, &Hears::On); },
       [&hears] {
         TheEventManager::PostGameEvent_OnStartWave();
         return hears.heard == 0;
       }},
      {"player_notices", [] { PlayerNotices::Post("notice_of_the_last_game"); }, [] { return PlayerNotices::Empty(); }},
      {"looks_unseen", [] { eng::SetLooksUnseen(true); }, [] { return !eng::LooksUnseen(); }},
  };
}

TEST(Resets, EveryStaticAGameSpoilsIsBackWhenItsHarnessGoes) {
  const fs::path overlay = fs::path(::testing::TempDir()) / ("kel-resets-" + std::to_string(::getpid()));
  fs::create_directories(overlay / "Probe");
  std::ofstream(overlay / "Probe" / "only_in_the_overlay.json") << "{}";
  Hears hears;
  const std::vector<Case> cases = Cases(overlay, hears);
  const std::vector<std::string> names = eng::Resets::Names();
  {
    eng::Harness h(eng::HarnessOptions{.seed = 1, .assetsRoot = KEL_TEST_ASSETS});
    for (const Case& c : cases) c.spoil();
    ASSERT_TRUE(eng::Resources::Exists("Probe/only_in_the_overlay")) << "the overlay was not laid";
  }
  for (const Case& c : cases) {
    EXPECT_NE(std::find(names.begin(), names.end(), c.reset), names.end()) << c.reset << " registers no reset";
    EXPECT_TRUE(c.isBack()) << c.reset << " is still as the last game left it";
  }
  fs::remove_all(overlay);
}

// The time scale set while no engine runs (before a harness starts) is a static too.
TEST(Resets, TheClockWithoutAnEngineRunsAtItsOwnSpeedAgain) {
  eng::Time::SetTimeScale(0.25f);
  ASSERT_EQ(eng::Time::timeScale(), 0.25f);
  { eng::Harness h(eng::HarnessOptions{.seed = 1, .assetsRoot = KEL_TEST_ASSETS}); }
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// A harness made while another still lives (a test replacing one by the next) keeps its game:
// the first one's going puts nothing back; the last one's does.
TEST(Resets, AHarnessGoingWhileAnotherLivesLeavesTheOthersGameAlone) {
  auto first = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 1, .assetsRoot = KEL_TEST_ASSETS});
  auto second = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 2, .assetsRoot = KEL_TEST_ASSETS});
  TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Playing;
  first.reset();
  EXPECT_EQ(TheGameStatusManager::CURRENT_STATUS, TheGameStatusManager::GAME_STATUS::Playing);
  second.reset();
  EXPECT_EQ(TheGameStatusManager::CURRENT_STATUS, TheGameStatusManager::GAME_STATUS::Loading);
}

}  // namespace
