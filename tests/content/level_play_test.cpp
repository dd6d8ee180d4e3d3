// Every shipped level, played headless on the real tables for its first wave: the marks of the
// first wave show, a touch on one reaches it through the ordinary touch route and pays the
// early-call bonus, and the wave's enemies walk in from the screen edge along the roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/enemy.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_road.h"
#include "battle/the_starting_wave_mark.h"
#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/time.h"

namespace {

// The managers a battle needs around a level: the data (tables and record), the camera the
// touches go through, and the pools with the wave-mark faces.
constexpr const char* kStage = R"({
  "name": "Stage",
  "children": [
    { "name": "TheDataManager", "components": [ { "type": "TheDataManager" } ] },
    { "name": "Main Camera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "fields": { "orthographicSize": 5.4 } } ] },
    { "name": "Pools", "components": [
      { "type": "TheObjPoolingManager",
        "fields": { "sprCallWave_Skull": "Maps/wave_mark_skull", "sprCallWave_Empty": "Maps/wave_mark_empty" } },
      { "type": "TheEnemyPooling" } ] } ] })";

float DistToRoad(eng::Vec2 p, const TheRoad& r) {
  float best = 1e9f;
  for (int i = 0; i + 1 < r.iTotalPos; ++i) {
    eng::Vec2 a = r.LIST_POS[static_cast<size_t>(i)], b = r.LIST_POS[static_cast<size_t>(i + 1)];
    float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    float t = l2 <= 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0f, 1.0f);
    best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
  }
  return best;
}

class FirstWave : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    eng::Time::SetTimeScale(1);
    TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Loading;
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 11, .assetsRoot = KEL_TEST_ASSETS});
    eng::LoadError err;
    stage = eng::Template::Parse(kStage, "content stage", "", err);
    ASSERT_NE(stage, nullptr) << err.ToString();
    ASSERT_NE(eng::Instantiate(stage.get(), nullptr), nullptr);
  }
  void TearDown() override {
    h.reset();
    eng::Time::SetTimeScale(1);
  }
  std::unique_ptr<eng::Harness> h;
  std::unique_ptr<eng::Template> stage;
};

TEST_P(FirstWave, MarksCallAndEnemiesWalkInOnTheRoads) {
  const int n = GetParam();
  ASSERT_NE(h->Place("Levels/LEVEL_" + std::to_string(n), {}, true), nullptr);
  h->StepSeconds(1.0);
  TheLevel* level = TheLevel::Instance.get();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing));
  ASSERT_FALSE(level->LIST_WAVE.empty()) << "the waves are planned";

  // The first wave's marks are showing; touch the first of them where it stands.
  TheStartingWaveMark* shown = nullptr;
  for (auto& m : level->LIST_STARTING_MARK)
    if (m && m->gameObject()->activeInHierarchy()) { shown = m.get(); break; }
  ASSERT_NE(shown, nullptr) << "no wave mark shows for the first wave";
  const int coins = level->iOriginalCoin;
  h->TouchWorld(shown->transform().position().xy());
  EXPECT_EQ(level->iOriginalCoin, coins + TheLevel::kEarlyCallBonus) << "the touch did not reach the mark";
  EXPECT_EQ(level->iCurrentWave, -1) << "the wave starts half a second after the call";

  // Within ten seconds the first enemies are on screen, walking on a road.
  h->StepSeconds(10.0);
  EXPECT_EQ(level->iCurrentWave, 0);
  int inPlay = 0;
  for (auto& e : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY) {
    if (!e || !e->isInGameplay()) continue;
    ++inPlay;
    float off = 1e9f;
    for (auto& r : level->LIST_THE_ROAD) off = std::min(off, DistToRoad(e->GetCurrentPos(), *r));
    // points are jittered by up to 0.4 across and 1.0 along y: never farther than their hypotenuse
    EXPECT_LE(off, 1.08f) << eng::EnumName(e->eEnemyID) << " left the roads";
  }
  EXPECT_GT(inPlay, 0) << "no enemy walked into the play rectangle";
  EXPECT_FALSE(h->LogContains("has no clip named")) << "an enemy's animation names a clip it does not have";
}

// The levels the game finds: LEVEL_1, LEVEL_2, ... up to the first one missing.
int ShippedLevels() {
  int n = 0;
  while (std::filesystem::exists(std::filesystem::path(KEL_TEST_ASSETS) / "Levels" / ("LEVEL_" + std::to_string(n + 1) + ".json")))
    ++n;
  return n;
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstWave, ::testing::Range(1, ShippedLevels() + 1),
                         [](const auto& info) { return "LEVEL_" + std::to_string(info.param); });

}  // namespace
