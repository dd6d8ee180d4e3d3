// The level runner on a small test level: coins and hearts at the start, the wave plan, the
// marks and their bonus, releasing waves, and the end of the battle.
#include "battle_fixture.h"

namespace battle_test {
namespace {

TEST_F(Battle, ALevelStartsWithItsCoinsAndHeartsAndPlansItsWavesHalfASecondLater) {
  EXPECT_EQ(level().iOriginalCoin, 25 * 3);
  EXPECT_EQ(level().iCurrentHeart, 5);
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(Status::Playing));
  EXPECT_TRUE(level().LIST_WAVE.empty());
  h->StepSeconds(0.5);
  ASSERT_EQ(level().LIST_WAVE.size(), 3u);
  for (auto& w : level().LIST_WAVE) EXPECT_EQ(w.GetTotalZombieInWave(), 20);
  EXPECT_EQ(level().LIST_WAVE[0].LIST_UNIT_WAVE[0].m_WaveMark.get(), mark()) << "the mark near the road's start";
  EXPECT_TRUE(mark()->gameObject()->activeSelf()) << "the first wave's mark is shown";
  ASSERT_EQ(TheEnemyPooling::Instance->LIST_ENEMY_POOL.size(), 1u);
  EXPECT_EQ(TheEnemyPooling::Instance->LIST_ENEMY_POOL[0].iTotalZombie, 10);
}

TEST_F(Battle, TheFirstMarkWaitsForATouchAndPaysTheEarlyCallBonus) {
  h->StepSeconds(0.5);
  h->StepSeconds(20);
  EXPECT_EQ(level().iCurrentWave, -1) << "no countdown before the first wave";
  int coins = level().iOriginalCoin;
  TouchMark();
  EXPECT_EQ(level().iOriginalCoin, coins + 30);
  EXPECT_FALSE(mark()->gameObject()->activeSelf());
  h->StepSeconds(0.5);
  EXPECT_EQ(level().iCurrentWave, 0);
  EXPECT_EQ(level().iTotalNumberEnemyOfWave, 20);
}

TEST_F(Battle, AWaveReleasesExactlyItsPlannedCount) {
  h->StepSeconds(0.5);
  TouchMark();
  h->StepSeconds(0.5);
  int killed = 0;
  // At most a minute: 4 groups of 5, 0.5-2 s apart, 4 s between groups.
  for (int i = 0; i < 60 * 60 && level().iTotalNumberEnemyOfWave > 0; ++i) {
    h->Step(1);
    killed += static_cast<int>(InPlay().size());
    KillAllInPlay();
  }
  EXPECT_EQ(killed, 20);
  EXPECT_EQ(level().iTotalNumberEnemyOfWave, 0);
  EXPECT_EQ(level().iCurrentWave, 0);
  EXPECT_TRUE(mark()->gameObject()->activeSelf()) << "the next wave's mark comes when the wave is cleared";
}

TEST_F(Battle, EnemiesThatArriveCostTheirHeartsUntilTheBattleIsLost) {
  h->StepSeconds(0.5);
  TouchMark();
  int heart = TheDataManager::Instance->ENEMY_DATA_MANAGER.Get(ENEMY::enemy_bad)->iHeart;
  for (int i = 0; i < 120 * 60 && !TheGameStatusManager::CurrentStatus(Status::Gameover); ++i) h->Step(1);
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(Status::Gameover));
  EXPECT_EQ(level().iCurrentHeart, 0);
  EXPECT_GE(heart, 1);
}

TEST_F(Battle, KilledEnemiesPayTheirCoinsAndAClearedLevelIsWon) {
  const EnemiesData* d = TheDataManager::Instance->ENEMY_DATA_MANAGER.Get(ENEMY::enemy_bad);
  ASSERT_NE(d, nullptr);
  h->StepSeconds(0.5);
  long long expected = level().iOriginalCoin;
  for (int wave = 0; wave < 3; ++wave) {
    ASSERT_TRUE(mark()->gameObject()->activeSelf()) << "wave " << wave;
    if (wave == 0) {
      TouchMark();
      expected += 30;
    } else {
      h->StepSeconds(10.5);  // a later mark counts down and calls its wave itself: no bonus
    }
    h->StepSeconds(0.5);
    EXPECT_EQ(level().iCurrentWave, wave);
    for (int i = 0; i < 60 * 60 && level().iTotalNumberEnemyOfWave > 0; ++i) {
      h->Step(1);
      for (Enemy* e : InPlay()) {
        e->HEALTH.ReduceHp(e->HEALTH.iCurrentHp + 1);
        expected += d->iConfigCoin;
      }
    }
    h->Step(1);
  }
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(Status::Victory));
  EXPECT_EQ(level().iOriginalCoin, expected);
  EXPECT_EQ(level().iCurrentHeart, 5);
}

TEST_F(Battle, DoubleSpeedHalvesTheWaitsAndAFrozenClockStopsEverything) {
  h->StepSeconds(0.5);
  TouchMark();
  eng::Time::SetTimeScale(2);
  h->StepSeconds(0.25);  // the 0.5 s before the wave starts, at double speed
  EXPECT_EQ(level().iCurrentWave, 0);
  h->StepSeconds(1.0);
  ASSERT_FALSE(InPlay().empty());
  Enemy* first = InPlay()[0];
  eng::Vec2 before = first->GetCurrentPos();
  eng::Time::SetTimeScale(0);
  size_t released = InPlay().size();
  h->StepSeconds(10);
  EXPECT_EQ(first->GetCurrentPos(), before) << "walking stops";
  EXPECT_EQ(InPlay().size(), released) << "and so do the wave's routines";
  eng::Time::SetTimeScale(2);
  h->StepSeconds(0.5);
  float covered = eng::Vec2::Distance(first->GetCurrentPos(), before);
  EXPECT_NEAR(covered, first->DATA->fConfig_MoveSpeed * 1.0f, 0.1f) << "half a real second at double speed";
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// The test scene places the record's level: this one opens the single-wave boss level.
struct BossBattle : Battle {
  void SetUp() override {
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 1;
    Battle::SetUp();
  }
  void TearDown() override {
    Battle::TearDown();
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
  }
};

TEST_F(BossBattle, TheLastWaveAddsTheBossToItsCount) {
  h->StepSeconds(0.5);
  ASSERT_EQ(level().LIST_WAVE.size(), 1u);
  TouchMark();
  h->StepSeconds(0.5);
  EXPECT_EQ(level().iTotalNumberEnemyOfWave, 20 + 1);
  h->Step(2);
  int bosses = 0;
  for (Enemy* e : InPlay()) bosses += e->DATA && e->DATA->bIsBoss;
  EXPECT_EQ(bosses, 1) << "the boss walks the first unit's road from the start";
  // Every enemy of the wave, the boss included, must be gone before the battle ends.
  for (int i = 0; i < 90 * 60 && level().iTotalNumberEnemyOfWave > 0; ++i) {
    h->Step(1);
    KillAllInPlay();
  }
  h->Step(1);
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(Status::Victory));
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// The roads register at their own first frame, after the runner's: a level with a road plans
// its waves without a word, and only one whose ROADS group holds none says so, naming itself.
struct RoadCheck : Battle, ::testing::WithParamInterface<int> {
  void SetUp() override {
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = GetParam();
    eng::Log::Clear();
    Battle::SetUp();
  }
  void TearDown() override {
    Battle::TearDown();
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
  }
};

TEST_P(RoadCheck, OnlyALevelWithoutARoadIsAnError) {
  const bool roadless = GetParam() == 2;  // the fixture's LEVEL_3 has an empty ROADS group
  h->StepSeconds(0.6);
  EXPECT_EQ(level().LIST_THE_ROAD.empty(), roadless);
  const std::string error = "the level '" + level().gameObject()->name + "' has no road";
  EXPECT_EQ(eng::Log::Contains(error), roadless) << error;
  EXPECT_EQ(eng::Log::Contains("has no road"), roadless);
}

INSTANTIATE_TEST_SUITE_P(Levels, RoadCheck, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace battle_test
