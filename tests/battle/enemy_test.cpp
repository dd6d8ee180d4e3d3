// Roads, enemy movement, hit points and damage, pools and the nearest-enemy search.
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/enemy_move.h"
#include "battle/soldier.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/the_road.h"
#include "battle/hud/the_skill_manager.h"
#include "battle/time_life.h"
#include "battle_fixture.h"
#include "core/the_data_manager.h"
#include "platform/random.h"

namespace battle_test {
namespace {

// Releases one enemy of the test level's kind onto the road, as a wave does, and runs the
// frame of its first activation (which starts it once more).
Enemy* Release(Battle& b) {
  Enemy* e = b.ReleaseOnRoad();
  b.h->Step(1);
  return e;
}

TEST_F(Battle, RoadPointsAreClampedAndJitteredWithinTheirBounds) {
  TheRoad* road = level().LIST_THE_ROAD.at(0).get();
  ASSERT_EQ(road->iTotalPos, 3);
  for (int i = 0; i < 200; ++i) {
    eng::Vec2 first = road->GetPos(-3), last = road->GetPos(99);
    EXPECT_LE(std::abs(first.x - -8), 0.4f);
    EXPECT_LE(std::abs(first.y - 0), 1.0f);
    EXPECT_LE(std::abs(last.x - 8), 0.4f);
    EXPECT_LE(std::abs(last.y - 0), 1.0f);
  }
}

TEST_F(Battle, AnEnemyWalksAtItsSpeedFacesItsWayAndArrives) {
  Enemy* e = Release(*this);
  Enemy* f = Release(*this);
  EXPECT_NE(e->GetCurrentPos(), f->GetCurrentPos()) << "two enemies on one road spread out";
  eng::Vec2 start = e->GetCurrentPos();
  h->StepSeconds(1.0);
  EXPECT_NEAR(eng::Vec2::Distance(start, e->GetCurrentPos()), e->DATA->fConfig_MoveSpeed, 0.05f);
  EXPECT_FLOAT_EQ(e->transform().position().z, e->transform().position().y) << "lower enemies are drawn nearer";
  EXPECT_EQ(e->m_EnemyMove->m_TranRender->localEulerAngles.y, 0.0f) << "walking right faces 0 degrees";
  int hearts = level().iCurrentHeart;
  h->StepSeconds(20);
  EXPECT_FALSE(e->ALIVE);
  EXPECT_FALSE(e->gameObject()->activeSelf()) << "back in its pool";
  EXPECT_EQ(e->transform().position(), (eng::Vec3{1000, 1000, 0}));
  EXPECT_EQ(level().iCurrentHeart, hearts - 2 * e->DATA->iHeart);
}

TEST_F(Battle, HitPointsFollowTheWaveTheModeAndTheLevel) {
  EnemiesData d = *TheDataManager::Instance->ENEMY_DATA_MANAGER.Get(ENEMY::enemy_bad);
  d.iConfig_BaseHp = 100;
  auto& rec = TheDataManager::THE_PLAYER_DATA;
  struct Case { DIFFICUFT mode; int level, wave, waves, hp; };
  for (const Case& c : {Case{DIFFICUFT::Normal, 0, 1, 12, 84}, Case{DIFFICUFT::Nightmate, 5, 15, 20, 250},
                        Case{DIFFICUFT::Hard, 5, 11, 20, 166}, Case{DIFFICUFT::Hard, 5, 10, 20, 160}}) {
    rec.GAME_DIFFICUFT = c.mode;
    rec.iCurrentLevel = c.level;
    EXPECT_EQ(d.GetHp(c.wave, c.waves), c.hp) << eng::EnumName(c.mode) << " level " << c.level << " wave " << c.wave;
  }
  rec.GAME_DIFFICUFT = DIFFICUFT::Normal;
  rec.iCurrentLevel = 0;
}

TEST_F(Battle, AnEnemyAtExactlyZeroKeepsWalkingAndTheNextHitDestroysIt) {
  Enemy* e = Release(*this);
  h->StepSeconds(1.0);
  int coins = level().iOriginalCoin;
  e->HEALTH.ReduceHp(e->HEALTH.iCurrentHp);
  EXPECT_EQ(e->HEALTH.iCurrentHp, 0);
  EXPECT_TRUE(e->ALIVE);
  EXPECT_FLOAT_EQ(e->HEALTH.vHpBar.x, 0.0f);
  e->HEALTH.ReduceHp(1);
  EXPECT_FALSE(e->ALIVE);
  EXPECT_EQ(level().iOriginalCoin, coins + e->DATA->iConfigCoin);
  e->HEALTH.ReduceHp(50);  // out of play: ignored
  EXPECT_EQ(level().iOriginalCoin, coins + e->DATA->iConfigCoin);
}

TEST_F(Battle, ExplosionsFreezesAndFireReachExactlyAsFarAsTheyShould) {
  Enemy* e = Release(*this);
  h->StepSeconds(1.0);
  // Tough enough to live through every hit below, whatever the shipped kind's hit points.
  e->HEALTH.iOriginalHp = e->HEALTH.iCurrentHp = 1000;
  int hp = e->HEALTH.iCurrentHp;
  eng::Vec2 body = e->BodyPoint();
  TheEventManager::PostEvent_RocketHit(body + eng::Vec2{0.65f, 0}, 5);
  EXPECT_EQ(e->HEALTH.iCurrentHp, hp);
  TheEventManager::PostEvent_RocketHit(body + eng::Vec2{0.64f, 0}, 5);
  EXPECT_EQ(e->HEALTH.iCurrentHp, hp - 5);

  eng::Vec2 at = e->GetCurrentPos();
  TheSkillManager::PostPowerUpEvent(POWER_UP::freeze, at + eng::Vec2{3.0f, 0});
  EXPECT_TRUE(e->bIsFreeze) << "a freeze 3.0 away reaches";
  h->StepSeconds(1.0);
  EXPECT_EQ(e->GetCurrentPos(), at) << "a frozen enemy stands";
  float t = TheDataManager::Instance->UPGRADE_DATA_MANAGER.Get(UPGRADE::Skill_MoreTimeForFreeze)->fValueDefaul;
  h->StepSeconds(t);
  EXPECT_FALSE(e->bIsFreeze);
  EXPECT_NE(e->GetCurrentPos(), at);

  float r = TheDataManager::Instance->UPGRADE_DATA_MANAGER.Get(UPGRADE::Skill_MoreRangeForFireFromSky)->fValueDefaul;
  hp = e->HEALTH.iCurrentHp;
  TheSkillManager::PostPowerUpEvent(POWER_UP::fire_of_lord, e->GetCurrentPos() + eng::Vec2{r, 0});
  EXPECT_EQ(e->HEALTH.iCurrentHp, hp) << "fire exactly at its range does not burn";
  TheSkillManager::PostPowerUpEvent(POWER_UP::mine_on_road, e->GetCurrentPos() + eng::Vec2{r * 0.5f, 0});
  EXPECT_LT(e->HEALTH.iCurrentHp, hp);
}

TEST_F(Battle, PoisonTicksTenTimesAndStopsWhenTheEnemyLeaves) {
  Enemy* e = Release(*this);
  e->m_EnemyMove->fMoveSpeed = 0;
  e->HEALTH.iOriginalHp = e->HEALTH.iCurrentHp = 1000;
  e->HitPondOfPoison();
  h->StepSeconds(3.0);
  int tick = 1000 * 5 / 100 + 10;
  EXPECT_EQ(e->HEALTH.iCurrentHp, 1000 - 3 * tick);
  h->StepSeconds(20.0);
  EXPECT_EQ(e->HEALTH.iCurrentHp, 1000 - 10 * tick);
}

TEST_F(Battle, BoughtSlowingUpgradesLowerTheWalkingSpeed) {
  Enemy* e = Release(*this);
  float base = e->DATA->fConfig_MoveSpeed;
  UpgradeConfig* all = TheDataManager::Instance->UPGRADE_DATA_MANAGER.Get(UPGRADE::Enemy_ReduceMovementSpeedAll);
  UpgradeConfig* walkers = TheDataManager::Instance->UPGRADE_DATA_MANAGER.Get(UPGRADE::Enemy_ReduceMovementSpeed_Infantry);
  UpgradeConfig* flyers = TheDataManager::Instance->UPGRADE_DATA_MANAGER.Get(UPGRADE::Enemy_ReduceMovementSpeed_Airforce);
  ASSERT_EQ(all->eFactorType, FACTOR_TYPE::down);
  all->ACTIVED(true);
  flyers->ACTIVED(true);
  float expected = base * (1 - static_cast<float>(all->fValueConfig) / 100);
  EXPECT_NEAR(e->WalkingSpeed(), expected, 1e-4f) << "a flyer upgrade does not slow a walker";
  walkers->ACTIVED(true);
  expected *= 1 - static_cast<float>(walkers->fValueConfig) / 100;
  EXPECT_NEAR(e->WalkingSpeed(), expected, 1e-4f);
  e->SetStatus(Enemy::STATUS::Init);
  EXPECT_NEAR(e->m_EnemyMove->fMoveSpeed, expected, 1e-4f);
  for (auto* u : {all, walkers, flyers}) u->ACTIVED(false);
}

TEST_F(Battle, PoolsGrowWhenEveryEnemyIsOut) {
  auto* pool = TheEnemyPooling::Instance->GetZombiePool(ENEMY::enemy_bad);
  std::vector<Enemy*> out;
  for (int i = 0; i < 11; ++i) out.push_back(Release(*this));
  EXPECT_EQ(pool->iTotalZombie, 11);
  EXPECT_EQ(TheEnemyPooling::Instance->GetZombiePool(ENEMY::enemy_wofl_blue), nullptr);
}

TEST_F(Battle, APoolGivesOutItsFirstEnemyNotInPlayWhicheverLeftLast) {
  auto* pool = TheEnemyPooling::Instance->GetZombiePool(ENEMY::enemy_bad);
  ASSERT_NE(pool, nullptr);
  std::vector<Enemy*> out;
  for (int i = 0; i < TheEnemyPooling::kPoolSize; ++i) out.push_back(Release(*this));
  Enemy* grown = Release(*this);  // all were out: the pool grew by one
  EXPECT_EQ(pool->iTotalZombie, TheEnemyPooling::kPoolSize + 1);
  // Leaving the road, dying: either way it is parked back in its pool.
  out[7]->SetStatus(Enemy::STATUS::CompleteMission);
  out[2]->SetStatus(Enemy::STATUS::Die);
  out[5]->SetStatus(Enemy::STATUS::Die);
  ASSERT_FALSE(out[5]->gameObject()->activeSelf());
  EXPECT_EQ(pool->GetEnemy(), out[2]);
  EXPECT_EQ(pool->GetEnemy(), out[2]) << "given out but not switched on: still the first free";
  EXPECT_EQ(Release(*this), out[2]);
  EXPECT_EQ(Release(*this), out[5]);
  grown->SetStatus(Enemy::STATUS::Die);  // the last one back, behind the one still free
  EXPECT_EQ(Release(*this), out[7]);
  out[0]->SetStatus(Enemy::STATUS::CompleteMission);  // one that left before the search's place
  EXPECT_EQ(Release(*this), out[0]);
  EXPECT_EQ(Release(*this), grown);
  Release(*this);
  EXPECT_EQ(pool->iTotalZombie, TheEnemyPooling::kPoolSize + 2);
}

TEST_F(Battle, TheNearestSearchFollowsBirthOrderAndOutOfPlayBlockers) {
  Enemy* a = Release(*this);
  Enemy* b = Release(*this);
  Enemy* c = Release(*this);
  auto place = [](Enemy* e, eng::Vec2 p) { e->transform().SetPosition({p.x, p.y, p.y}); };
  auto& pools = *TheEnemyPooling::Instance.get();
  place(a, {2, 0});
  place(b, {-2, 0});
  place(c, {0, 3});
  EXPECT_EQ(pools.FindNearestEnemy({0, 0}, 5, ENEMY_KIND::All), a) << "a tie keeps the one born first";
  EXPECT_EQ(pools.FindNearestEnemy({0, 0}, 2, ENEMY_KIND::All), nullptr) << "strictly closer than the range";
  EXPECT_EQ(pools.FindNearestEnemy({0, 0}, 5, ENEMY_KIND::Airforce), nullptr) << "goblins walk";
  // An accepted enemy alive but outside the play rectangle, listed first and nearer, hides one behind it.
  place(a, {0, -6});
  place(b, {0, 3.5f});
  place(c, {0, 9});
  EXPECT_EQ(pools.FindNearestEnemy({0, -4}, 5, ENEMY_KIND::All), nullptr);
  place(a, {0, 4.5f});
  place(b, {0, -6});
  EXPECT_EQ(pools.FindNearestEnemy({0, -4}, 10, ENEMY_KIND::Infantry), a);
}

// Enemies a hair inside, on and outside the reach, and at distances equal once rounded: the
// search keeps the rule of a plain scan (strictly nearer than the best so far, in birth order,
// an out-of-play one lowering the reach) to the last bit.
TEST_F(Battle, TheNearestSearchDecidesEdgesAndRoundedTiesAsAPlainScanDoes) {
  std::vector<Enemy*> crowd;
  for (int i = 0; i < 6; ++i) crowd.push_back(Release(*this));
  auto& pools = *TheEnemyPooling::Instance.get();
  auto plainScan = [&](eng::Vec2 from, float range) -> Enemy* {
    float best = range;
    Enemy* found = nullptr;
    for (auto& r : pools.LIST_ENEMY_IN_GAMEPLAY) {
      Enemy* e = r.get();
      if (!e) continue;
      float d = eng::Vec2::Distance(e->GetCurrentPos(), from);
      if (!(d < best)) continue;
      best = d;
      if (e->isInGameplay()) found = e;
    }
    return found;
  };
  const eng::Vec2 from{0.25f, -0.5f};
  const float range = 3.0f;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  int found = 0;
  for (int round = 0; round < 300; ++round) {
    for (Enemy* e : crowd) {
      // A radius some ulps either side of the reach (or of a neighbour's radius), at any angle.
      float radius = range;
      for (int k = static_cast<int>(next() % 7u); k > 3; --k) radius = std::nextafter(radius, 10.0f);
      for (int k = static_cast<int>(next() % 7u); k > 3; --k) radius = std::nextafter(radius, 0.0f);
      if (next() % 3u == 0) radius *= 0.75f;
      float angle = static_cast<float>(next() % 360u) * 3.14159265f / 180.0f;
      eng::Vec2 p{from.x + radius * std::cos(angle), from.y + radius * std::sin(angle)};
      e->transform().SetPosition({p.x, p.y, p.y});
    }
    Enemy* want = plainScan(from, range);
    ASSERT_EQ(pools.FindNearestEnemy(from, range, ENEMY_KIND::All), want) << "round " << round;
    found += want != nullptr;
  }
  EXPECT_GT(found, 0);
}

TEST_F(Battle, TheListInPlayKeepsBirthOrderWhileEnemiesDieAndAreReborn) {
  std::vector<Enemy*> born;
  for (int i = 0; i < 8; ++i) born.push_back(Release(*this));
  // Deaths leave gaps; once most of the list is gaps it closes them. Neither may lose or
  // reorder the enemies still in play, the first included.
  std::vector<Enemy*> expected;
  for (size_t i = 0; i < born.size(); ++i) {
    if (i % 4 == 0 || i % 4 == 3) expected.push_back(born[i]);
    else born[i]->SetStatus(Enemy::STATUS::Die);
  }
  EXPECT_EQ(InPlay(), expected);
  born[3]->SetStatus(Enemy::STATUS::Die);  // now most of it is gaps
  std::erase(expected, born[3]);
  EXPECT_EQ(InPlay(), expected);
  // A reborn enemy comes last, once, however often it is told it is born.
  Enemy* again = Release(*this);
  TheEventManager::PostEvent_OnEnemyIsBorn(again);
  expected.push_back(again);
  EXPECT_EQ(InPlay(), expected);
  // The search sees them all: the first born, alone in range, is still found.
  auto& pools = *TheEnemyPooling::Instance.get();
  for (Enemy* e : expected) e->transform().SetPosition({-3, 3, 3});
  born[0]->transform().SetPosition({1, 0, 0});
  EXPECT_EQ(pools.FindNearestEnemy({0, 0}, 2, ENEMY_KIND::All), born[0]);
}

TEST_F(Battle, ATimedLifeInRealSecondsLastsLongerAtDoubleSpeed) {
  eng::GameObject* fx = TheObjPoolingManager::Instance->GetObj(ITEMS_POOLING::Bullet_TowerStone).GetItem();
  ASSERT_NE(fx, nullptr);
  auto* life = fx->GetComponent<TimeLife>();
  life->fTimelife = 2;
  life->bUnscaleTime = true;
  eng::Time::SetTimeScale(2);
  fx->SetActive(true);
  h->StepSeconds(1.9);
  EXPECT_TRUE(fx->activeSelf());
  h->StepSeconds(0.2);
  EXPECT_FALSE(fx->activeSelf()) << "back in the pool after 2 real seconds";
  EXPECT_EQ(TheObjPoolingManager::Instance->GetObj(ITEMS_POOLING::EffEnemyText).GetItem(), nullptr)
      << "a pool that was never filled gives nothing";
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// A soldier that only stands and takes blows: the enemy's side of the fight, measured alone.
struct Dummy : Soldier {
  void Init() override {}
  void Update() override {}
};

TEST_F(Battle, AnEnemyHitsItsSoldierAndTheDamageUpgradeSoftensTheBlows) {
  Enemy* e = Release(*this);
  auto* go = h->engine().CreateObject("soldier");
  go->transform().SetPosition(e->transform().position());
  Dummy* s = go->AddComponent<Dummy>();
  s->iCurrentHP = 1000;
  e->SetSoldierAttack(s);
  h->StepSeconds(0.1);
  EXPECT_TRUE(e->isStatus(Enemy::STATUS::Attacking));
  EXPECT_EQ(s->iCurrentHP, 1000 - e->DATA->iConfig_Damage);
  UpgradeConfig* soft = TheDataManager::Instance->UPGRADE_DATA_MANAGER.Get(UPGRADE::Enemy_ReduceDamage);
  ASSERT_EQ(soft->eFactorType, FACTOR_TYPE::down);
  soft->ACTIVED(true);
  int hp = s->iCurrentHP;
  h->StepSeconds(e->DATA->fConfig_AttackSpeed);
  int expected = static_cast<int>(static_cast<float>(e->DATA->iConfig_Damage) * (1 - static_cast<float>(soft->fValueConfig) / 100));
  EXPECT_EQ(hp - s->iCurrentHP, expected);
  soft->ACTIVED(false);
  // The soldier walks away: the enemy goes back to its road.
  go->transform().SetPosition({5, 4, 0});
  h->StepSeconds(e->DATA->fConfig_AttackSpeed + 0.1f);
  EXPECT_TRUE(e->isStatus(Enemy::STATUS::Moving));
}

}  // namespace
}  // namespace battle_test
