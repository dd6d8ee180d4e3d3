// A level's own numbers on its enemies: the midway boss who comes with the middle wave, and the
// hit-point scale of the mode being played.
#include "battle/hud/coming_wave.h"
#include "battle_fixture.h"

namespace battle_test {
namespace {

// Plays the waves of the three-wave test level in turn, killing everything, and counts the
// bosses each wave sends (the midway boss is Enemies/boss_bear).
TEST_F(Battle, TheMidwayBossComesWithTheMiddleWaveOnlyAndIsOnItsMarksPanel) {
  level().OBJ_MIDWAY_BOSS.path = "Enemies/boss_bear";
  h->StepSeconds(0.5);
  ASSERT_EQ(level().LIST_WAVE.size(), 3u);
  ASSERT_EQ(level().MidwayWave(), 1);
  for (int w = 0; w < 3; ++w) {
    bool onPanel = false;
    for (const ComingEnemies& e : ComingWaveOf(level(), mark())) onPanel |= e.bBoss && e.eEnemy == ENEMY::boss_bear && e.iCount == 1;
    EXPECT_EQ(onPanel, w == 1) << "wave " << w + 1;
    TouchMark();
    h->StepSeconds(0.5);
    ASSERT_EQ(level().iCurrentWave, w);
    EXPECT_EQ(level().iTotalNumberEnemyOfWave, 20 + (w == 1)) << "wave " << w + 1;
    int bosses = 0;
    for (int i = 0; i < 90 * 60 && level().iTotalNumberEnemyOfWave > 0; ++i) {
      h->Step(1);
      for (Enemy* e : InPlay()) bosses += e->DATA && e->DATA->bIsBoss;
      KillAllInPlay();
    }
    EXPECT_EQ(bosses, w == 1 ? 1 : 0) << "wave " << w + 1;
    ASSERT_EQ(level().iTotalNumberEnemyOfWave, 0) << "wave " << w + 1 << " never ends";
    h->Step(1);
  }
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(Status::Victory));
}

// The enemy of the first wave released in each mode, with the level's scales 1, 2 and 3.5: its
// hit points are the table's times the scale of the mode played, rounded.
TEST_F(Battle, HitPointsAreTheTablesTimesTheLevelsScaleOfTheModePlayed) {
  level().fHpScaleNormal = 1.0f;
  level().fHpScaleHard = 2.0f;
  level().fHpScaleNightmate = 3.5f;
  auto& rec = TheDataManager::THE_PLAYER_DATA;
  h->StepSeconds(0.5);
  TouchMark();
  h->StepSeconds(0.5);
  h->Step(2);
  ASSERT_FALSE(InPlay().empty());
  Enemy* e = InPlay().front();
  struct Case { DIFFICUFT mode; float scale; };
  for (const Case& c : {Case{DIFFICUFT::Normal, 1.0f}, Case{DIFFICUFT::Hard, 2.0f}, Case{DIFFICUFT::Nightmate, 3.5f}}) {
    rec.GAME_DIFFICUFT = c.mode;
    e->HEALTH.Init(e);
    const int table = e->DATA->GetHp(level().iCurrentWave + 1, level().iMAX_WAVE_CONFIG);
    EXPECT_EQ(e->HEALTH.iOriginalHp, static_cast<int>(std::lround(static_cast<float>(table) * c.scale))) << eng::EnumName(c.mode);
    EXPECT_EQ(e->HEALTH.iCurrentHp, e->HEALTH.iOriginalHp);
  }
  rec.GAME_DIFFICUFT = DIFFICUFT::Normal;
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Kills pay the table's coins times the level's coin scale of the mode played, the fractions
// carried to the next kill: two kills in Normal (scale 1), three in Hard (0.5), two in
// Nightmate (0.3) of a five-coin kind pay 5 5 | 2 3 2 | 2 1 (the half coin Hard left over comes first).
TEST_F(Battle, KillsPayTheTablesCoinsTimesTheLevelsCoinScaleOfTheModeCarryingFractions) {
  const int table = TheDataManager::Instance->ENEMY_DATA_MANAGER.Get(ENEMY::enemy_bad)->iConfigCoin;
  ASSERT_EQ(table, 5) << "the cases below are worked out for a five-coin kind";
  level().fCoinScaleNormal = 1.0f;
  level().fCoinScaleHard = 0.5f;
  level().fCoinScaleNightmate = 0.3f;
  auto& rec = TheDataManager::THE_PLAYER_DATA;
  h->StepSeconds(0.5);
  TouchMark();
  h->StepSeconds(0.5);
  struct Case { DIFFICUFT mode; int pay; };
  const Case cases[] = {{DIFFICUFT::Normal, 5}, {DIFFICUFT::Normal, 5}, {DIFFICUFT::Hard, 2}, {DIFFICUFT::Hard, 3},
                        {DIFFICUFT::Hard, 2}, {DIFFICUFT::Nightmate, 2}, {DIFFICUFT::Nightmate, 1}};
  for (const Case& c : cases) {
    std::vector<Enemy*> out;
    for (int i = 0; i < 20 * 60 && out.empty(); ++i) {
      h->Step(1);
      out = InPlay();
    }
    ASSERT_FALSE(out.empty()) << "no enemy came";
    rec.GAME_DIFFICUFT = c.mode;
    const int coins = level().iOriginalCoin;
    out.front()->HEALTH.ReduceHp(out.front()->HEALTH.iCurrentHp + 1);
    EXPECT_EQ(level().iOriginalCoin - coins, c.pay) << eng::EnumName(c.mode);
  }
  rec.GAME_DIFFICUFT = DIFFICUFT::Normal;
}

}  // namespace
}  // namespace battle_test
