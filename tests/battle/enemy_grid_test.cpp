// The enemy grid: the towers' search through it answers what a scan of the whole list answers,
// and a rocket's blast handed out through it hits the enemies, in the order, that hearing it one
// by one did; whatever writes the enemies' places between two questions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle_fixture.h"
#include "platform/engine.h"

namespace battle_test {
namespace {

Enemy* ReleaseOne(Battle& b) { return b.ReleaseOnRoad(); }

struct Dice {
  uint32_t seed;
  uint32_t Next() { return seed = seed * 1664525u + 1013904223u; }
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }
  bool OneIn(uint32_t n) { return Next() % n == 0; }
};

// Every way the game, a tool or a test moves an enemy, chosen at random: set its place, set
// its local place, hang it under another object or take it off again, send it off the map or
// far outside the grid, stack it on another, or walk it a frame.
void Shuffle(Battle& b, Dice& dice, std::vector<Enemy*>& crowd, eng::GameObject* holder) {
  for (Enemy* e : crowd) {
    if (!dice.OneIn(3)) continue;
    eng::Transform& t = e->transform();
    eng::Vec3 p{dice.Range(-9, 9), dice.Range(-6, 6), 0};
    switch (dice.Next() % 8) {
      case 0: t.SetPosition(p); break;
      case 1: t.SetLocalPosition(p); break;
      case 2: t.SetParent(t.parent() ? nullptr : &holder->transform()); break;
      case 3: t.SetPosition({dice.Range(-60, 60), dice.Range(-60, 60), 0}); break;  // beyond the grid
      case 4: t.SetPosition(crowd[dice.Next() % crowd.size()]->transform().position()); break;  // a tie
      case 5: t.SetPosition({p.x, 7.5f, 0}); break;  // off the play rectangle
      case 6: holder->transform().SetPosition({dice.Range(-2, 2), dice.Range(-2, 2), 0}); break;  // its holder moves
      default: t.SetLocalScale({dice.Range(0.5f, 3), dice.Range(0.5f, 3), 1}); break;  // the body point swings wider
    }
  }
  if (dice.OneIn(4)) b.h->Step(1);  // walking, dying at the road's end, released again
}

TEST_F(Battle, TheGridSearchAnswersWhatTheScanOfTheListAnswers) {
  std::vector<Enemy*> crowd;
  for (int i = 0; i < 40; ++i) crowd.push_back(ReleaseOne(*this));
  h->Step(1);
  eng::GameObject* holder = h->engine().CreateObject("Holder");
  auto& pools = *TheEnemyPooling::Instance.get();
  Dice dice{2024};
  int found = 0, compared = 0;
  for (int round = 0; round < 400; ++round) {
    Shuffle(*this, dice, crowd, holder);
    // Some die and come again (the list closes its gaps, births go to its end).
    if (dice.OneIn(5)) {
      Enemy* e = crowd[dice.Next() % crowd.size()];
      if (e->ALIVE) e->SetStatus(Enemy::STATUS::Die);
      if (!e->gameObject()->activeSelf()) {
        e->transform().SetParent(nullptr);
        ReleaseOne(*this);
      }
    }
    for (int q = 0; q < 6; ++q) {
      const eng::Vec2 from{dice.Range(-9, 9), dice.Range(-5, 5)};
      const float range = q == 5 ? 1e9f : dice.Range(0.2f, 6);
      const ENEMY_KIND kind = q % 3 == 0 ? ENEMY_KIND::Infantry : (q % 3 == 1 ? ENEMY_KIND::All : ENEMY_KIND::Airforce);
      Enemy* want = pools.FindNearestEnemyByScan(from, range, kind);
      ASSERT_EQ(pools.FindNearestEnemy(from, range, kind), want) << "round " << round << " query " << q;
      found += want != nullptr;
      ++compared;
    }
    // An exact tie at the query's own point and one just outside the range.
    Enemy* a = crowd[dice.Next() % crowd.size()];
    const eng::Vec2 at = a->GetCurrentPos();
    ASSERT_EQ(pools.FindNearestEnemy(at, 0.5f, ENEMY_KIND::All), pools.FindNearestEnemyByScan(at, 0.5f, ENEMY_KIND::All));
    ASSERT_EQ(pools.FindNearestEnemy(at + eng::Vec2{2, 0}, 2, ENEMY_KIND::All),
              pools.FindNearestEnemyByScan(at + eng::Vec2{2, 0}, 2, ENEMY_KIND::All));
  }
  EXPECT_GT(found, compared / 4) << "the worlds were too empty to prove much";
  EXPECT_EQ(pools.grid().size(), InPlay().size());
}

struct Deaths {
  std::vector<Enemy*> order;
  void On(Enemy* e) { order.push_back(e); }
};

// What hearing the blast one by one did: every enemy switched on, in the order they were, each
// hit when its body point is within the blast and it is in play.
std::vector<Enemy*> HitByHearing(eng::Vec2 at) {
  std::vector<Enemy*> on;
  for (auto& pool : TheEnemyPooling::Instance->LIST_ENEMY_POOL)
    for (auto& r : pool.LIST_ENEMY)
      if (Enemy* e = r.get(); e && e->isActiveAndEnabled()) on.push_back(e);
  std::sort(on.begin(), on.end(), [](Enemy* a, Enemy* b) { return a->iEnableOrder < b->iEnableOrder; });
  std::vector<Enemy*> hit;
  for (Enemy* e : on)
    if (e->isInGameplay() && e->m_tranBodyPoint && eng::Vec2::Distance(e->BodyPoint(), at) < Enemy::kExplosionReach) hit.push_back(e);
  return hit;
}

TEST_F(Battle, ARocketBlastHitsTheEnemiesInReachInTheOrderTheyWereSwitchedOn) {
  std::vector<Enemy*> crowd;
  for (int i = 0; i < 40; ++i) crowd.push_back(ReleaseOne(*this));
  h->Step(1);
  eng::GameObject* holder = h->engine().CreateObject("Holder");
  Deaths deaths;
  TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(&deaths, &Deaths::On);
  Dice dice{77};
  size_t hits = 0;
  for (int round = 0; round < 300; ++round) {
    Shuffle(*this, dice, crowd, holder);
    // Switched off and on again: the order they were switched on is no longer the birth order.
    Enemy* flick = crowd[dice.Next() % crowd.size()];
    if (flick->ALIVE && dice.OneIn(3)) {
      flick->gameObject()->SetActive(false);
      flick->gameObject()->SetActive(true);
    }
    // A body point moved on its own.
    if (dice.OneIn(7))
      if (eng::GameObject* body = crowd[dice.Next() % crowd.size()]->m_tranBodyPoint.get())
        body->transform().SetLocalPosition({dice.Range(-1, 1), dice.Range(0, 2), 0});
    for (auto& pool : TheEnemyPooling::Instance->LIST_ENEMY_POOL)  // a hit kills: the deaths tell the order
      for (auto& r : pool.LIST_ENEMY) r->HEALTH.iCurrentHp = 1;
    // At an enemy's body, where the crowd is thickest.
    const eng::Vec2 at = crowd[dice.Next() % crowd.size()]->BodyPoint() + eng::Vec2{dice.Range(-0.5f, 0.5f), dice.Range(-0.5f, 0.5f)};
    const std::vector<Enemy*> want = HitByHearing(at);
    deaths.order.clear();
    TheEventManager::PostEvent_RocketHit(at, 5);
    ASSERT_EQ(deaths.order, want) << "round " << round;
    hits += want.size();
    for (Enemy* e : crowd)
      if (!e->gameObject()->activeSelf()) {
        e->transform().SetParent(nullptr);
        ReleaseOne(*this);
      }
  }
  TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(&deaths, &Deaths::On);
  EXPECT_GT(hits, 60u) << "too few blasts reached anyone to prove much";
}

}  // namespace
}  // namespace battle_test
