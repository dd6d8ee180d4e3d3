#pragma once
// A battle on a small test level (one straight road, one mark, three waves of goblins), run
// headless on the real configuration tables.
#include <gtest/gtest.h>

#include "battle/enemy.h"
#include "battle/enemy_move.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_starting_wave_mark.h"
#include "core/config/enemies_data.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/time.h"

namespace battle_test {

using Status = TheGameStatusManager::GAME_STATUS;

struct Battle : ::testing::Test {
  std::unique_ptr<eng::Harness> h;

  void SetUp() override {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    eng::Resources::SetOverlay(KEL_TEST_FIXTURES "/battle");
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 7, .assetsRoot = KEL_TEST_ASSETS});
    eng::Time::SetTimeScale(1);
    TheGameStatusManager::CURRENT_STATUS = Status::Loading;
    ASSERT_TRUE(h->OpenScene("BattleTest"));
  }
  void TearDown() override {
    h.reset();
    eng::Resources::SetOverlay("");
    eng::Time::SetTimeScale(1);
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }

  TheLevel& level() { return *TheLevel::Instance.get(); }
  TheStartingWaveMark* mark() { return level().LIST_STARTING_MARK.at(0).get(); }
  std::vector<Enemy*> InPlay() {
    std::vector<Enemy*> out;
    for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY)
      if (r) out.push_back(r.get());
    return out;
  }
  int Released() {  // enemies of the pools that are out (active)
    int n = 0;
    for (auto& pool : TheEnemyPooling::Instance->LIST_ENEMY_POOL)
      for (auto& e : pool.LIST_ENEMY) n += e && e->gameObject()->activeSelf();
    return n;
  }
  // One enemy of the test level's kind onto the road, as a wave releases it.
  Enemy* ReleaseOnRoad() {
    Enemy* e = TheEnemyPooling::Instance->GetZombiePool(ENEMY::enemy_bad)->GetEnemy();
    e->gameObject()->SetActive(true);
    e->m_EnemyMove->SetRoad(level().LIST_THE_ROAD.at(0).get());
    e->SetStatus(Enemy::STATUS::Init);
    return e;
  }
  void TouchMark() { h->TouchWorld(mark()->transform().position().xy()); }
  // Kills every enemy in play with direct damage, as towers do.
  void KillAllInPlay() {
    for (Enemy* e : InPlay()) e->HEALTH.ReduceHp(e->HEALTH.iCurrentHp + 1);
  }
};

}  // namespace battle_test
