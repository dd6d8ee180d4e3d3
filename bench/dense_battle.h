#pragma once
// The dense battle the drawing benchmarks draw: the battle scene of level 10 as a player sees
// it (its map, build spots and battle controls), 300 enemies spread along its roads with part
// full health bars, 40 towers of every kind at mixed levels around the map, 200 arrows and
// stones in flight (in pools grown for them) and 60 effects running, as the battle budget
// describes it. An upper bound: the real game never has this many at once (bench/in_play.h).
//
// The towers stand before the crowd comes, as in play: each shows its range circle for a moment
// when it is built, and a player does not build forty in the same two seconds. `justBuilt`
// keeps the older frame, every tower's circle still showing. KeepDense() is one frame of play
// that keeps the crowd, the volleys and the effects as dense as they started.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "battle/bullets.h"
#include "battle/enemy.h"
#include "battle/enemy_move.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/the_road.h"
#include "battle/tower.h"
#include "core/the_data_manager.h"
#include "platform/engine.h"
#include "platform/enum.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/templates.h"

namespace bench {

// The pooled kinds a tower shoots.
inline constexpr ITEMS_POOLING kProjectiles[] = {ITEMS_POOLING::Bullet_TowerStone, ITEMS_POOLING::Bullet_TowerArcher,
                                                 ITEMS_POOLING::Bullet_TowerMagic, ITEMS_POOLING::Bullet_RocketLaucher,
                                                 ITEMS_POOLING::Bullet_Posion};

inline bool IsProjectile(ITEMS_POOLING k) { return std::find(std::begin(kProjectiles), std::end(kProjectiles), k) != std::end(kProjectiles); }

inline int ProjectilesInFlight() {
  int n = 0;
  for (ITEMS_POOLING k : kProjectiles)
    for (auto& r : TheObjPoolingManager::Instance->GetObj(k).Array) n += r && r->activeInHierarchy();
  return n;
}

// The game's pools hold 20 stones and 40 arrows (about 130 projectiles of every kind in all):
// the dense battle's volleys need pools that hold `size` of a kind.
inline void GrowPool(ITEMS_POOLING k, int size) {
  auto& pool = TheObjPoolingManager::Instance->GetObj(k);
  eng::Transform* holder = !pool.Array.empty() && pool.Array.front() ? pool.Array.front()->transform().parent() : nullptr;
  while (static_cast<int>(pool.Array.size()) < size) {
    eng::GameObject* copy = eng::Instantiate(pool.objTemplate.Get(), holder);
    if (!copy) break;
    copy->SetActive(false);
    pool.Array.emplace_back(copy);
  }
}

// Arrows and stones shot from the towers at the crowd until about `target` are in flight, as a
// crowd of busy towers would keep them; how many are in flight then.
inline int TopUpProjectiles(int target) {
  std::vector<Enemy*> enemies;
  for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY)
    if (r) enemies.push_back(r.get());
  std::vector<Tower*> towers;
  for (auto& r : eng::Engine::Get().roots())
    for (Tower* t : r->GetComponentsInChildren<Tower>()) towers.push_back(t);
  int inFlight = ProjectilesInFlight();
  if (enemies.empty() || towers.empty()) return inFlight;
  for (ITEMS_POOLING k : {ITEMS_POOLING::Bullet_TowerArcher, ITEMS_POOLING::Bullet_TowerStone}) {
    auto& pool = TheObjPoolingManager::Instance->GetObj(k);
    while (inFlight < target) {
      eng::GameObject* b = pool.GetItem();
      if (!b) break;
      Tower* t = towers[static_cast<size_t>(inFlight) % towers.size()];
      Enemy* e = enemies[static_cast<size_t>(inFlight * 7) % enemies.size()];
      if (auto* bz = b->GetComponent<BulletBezier>()) bz->Shot(t->GetCurrentPos(), e, t);
      b->SetActive(true);
      ++inFlight;
    }
  }
  return inFlight;
}

struct DenseBattle {
  std::unique_ptr<eng::Harness> h;
  // Set only at the very end; it stays false when a scene does not open, or the level, its roads
  // or the enemy pools are absent.
  bool ok = false;

  int enemyTarget = 0, projectileTarget = 0, effectTarget = 60;

  explicit DenseBattle(int enemies = 300, int towers = 40, int projectiles = 200, bool justBuilt = false)
      : enemyTarget(enemies), projectileTarget(projectiles) {
    eng::Log::SetEcho(false);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS});
    if (!h->OpenScene("Boot")) return;
    h->StepSeconds(0.3);
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 9;
    if (!h->OpenScene("Gameplay")) return;
    h->StepSeconds(1.0);
    TheLevel* level = TheLevel::Instance.get();
    if (!level || level->LIST_THE_ROAD.empty() || !TheEnemyPooling::Instance.get()) return;
    level->iCurrentHeart = 1 << 29;  // the crowd getting through costs hearts, never the battle
    const TOWER kinds7[] = {TOWER::tower_archer, TOWER::tower_magic, TOWER::tower_cannonner, TOWER::tower_gunmen,
                            TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder};
    const int rows = (towers + 9) / 10;
    for (int i = 0; i < towers; ++i) {
      eng::Vec3 at{-8.0f + 16.0f * static_cast<float>(i % 10) / 9.0f,
                   -3.5f + 7.0f * static_cast<float>(i / 10) / static_cast<float>(std::max(1, rows - 1)), 0};
      eng::GameObject* t = eng::Instantiate(eng::Resources::LoadTemplate("Towers/" + eng::EnumName(kinds7[i % 7])), at);
      if (auto* tower = t ? t->GetComponent<Tower>() : nullptr) tower->eTowerLevel = static_cast<TOWER_LEVEL>(i % 4);
    }
    if (!justBuilt) h->StepSeconds(2.6);  // the circles shown at building have gone
    for (int i = 0; i < enemies; ++i) Release();
    h->Step(1);
    for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY) {
      TheRoad* road = r->m_EnemyMove->m_theRoad.get();
      int seg = eng::Random::Range(0, std::max(1, road->iTotalPos - 1));
      eng::Vec2 p = road->PointAt(seg);
      r->transform().SetPosition({p.x, p.y, p.y});
      r->m_EnemyMove->iIndexTheRoad = seg;
      r->HEALTH.iOriginalHp = 1 << 29;
      r->HEALTH.iCurrentHp = (1 << 28) + eng::Random::Range(0, 1 << 28);
    }
    TopUpEffects();
    h->StepSeconds(1.0);  // volleys under way
    GrowPool(ITEMS_POOLING::Bullet_TowerArcher, projectiles);
    GrowPool(ITEMS_POOLING::Bullet_TowerStone, projectiles / 2);
    TopUpProjectiles(projectiles);
    h->Step(2);
    ok = true;
  }

  // One frame of play, then the crowd, the volleys and the effects made whole again: enemies
  // that got through come again from a road's start, as a wave would send them.
  void KeepDense() {
    h->Step(1);
    for (int n = Enemies(); n < enemyTarget; ++n) Release();
    TopUpProjectiles(projectileTarget);
    TopUpEffects();
  }

  // One more enemy down one of the roads, in turn, that no tower can kill.
  void Release() {
    TheLevel* level = TheLevel::Instance.get();
    const auto& kinds = level->LIST_CONFIG_ENEMY_FOR_LEVEL;
    auto& roads = level->LIST_THE_ROAD;
    if (kinds.empty() || roads.empty()) return;
    auto* pool = TheEnemyPooling::Instance->GetZombiePool(kinds[released_ % kinds.size()]);
    Enemy* en = pool ? pool->GetEnemy() : nullptr;
    if (!en) return;
    en->gameObject()->SetActive(true);
    en->m_EnemyMove->SetRoad(roads[released_ % roads.size()].get());
    en->SetStatus(Enemy::STATUS::Init);
    en->HEALTH.iOriginalHp = 1 << 29;
    en->HEALTH.iCurrentHp = (1 << 28) + eng::Random::Range(0, 1 << 28);
    ++released_;
  }

  // Effects of every pooled kind at random places, until `effectTarget` run.
  void TopUpEffects() {
    auto* pools = TheObjPoolingManager::Instance.get();
    if (!pools) return;
    int running = 0;
    const int kinds = eng::EnumCount<ITEMS_POOLING>();
    for (int k = 0; k < kinds; ++k)
      if (!IsProjectile(static_cast<ITEMS_POOLING>(k)))
        for (auto& r : pools->GetObj(static_cast<ITEMS_POOLING>(k)).Array) running += r && r->activeInHierarchy();
    for (int tries = 0; running < effectTarget && tries < 4 * effectTarget; ++tries) {
      auto kind = static_cast<ITEMS_POOLING>(nextEffect_++ % static_cast<size_t>(kinds));
      if (IsProjectile(kind)) continue;
      if (eng::GameObject* fx = pools->GetObj(kind).GetItem()) {
        fx->transform().SetPosition({eng::Random::Range(-8.0f, 8.0f), eng::Random::Range(-4.0f, 4.0f), 0});
        fx->SetActive(true);
        ++running;
      }
    }
  }

  int InFlight() const { return ProjectilesInFlight(); }
  int Enemies() const { return static_cast<int>(TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY.size()); }

 private:
  size_t released_ = 0, nextEffect_ = 0;
};

}  // namespace bench
