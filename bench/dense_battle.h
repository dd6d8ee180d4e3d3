/*
 * The constructor does all the building, in a fixed order: Boot, then the Gameplay scene, the
 * crowd, the towers, the effects, and last the projectiles, which need both towers and enemies to
 * exist. It reports failure only through a flag, so a caller checks that before using the battle.
 * The counting and topping-up methods work on the live pools and scene, not on copies, so their
 * results change as the harness steps.
 */
#pragma once
// The dense battle the drawing benchmarks draw: the battle scene of level 10 as a player sees
// it (its map, build spots and battle controls), 300 enemies spread along its roads with part
// full health bars, 40 towers of every kind at mixed levels around the map, about 200 arrows
// and stones in flight and 60 effects running, as the battle budget describes it.
#include <algorithm>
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
#include "platform/enum.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/templates.h"

namespace bench {

struct DenseBattle {
  std::unique_ptr<eng::Harness> h;
  // Set only at the very end; it stays false when a scene does not open, or the level, its roads
  // or the enemy pools are absent.
  bool ok = false;

  explicit DenseBattle(int enemies = 300, int towers = 40, int projectiles = 200) {
    eng::Log::SetEcho(false);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS});
    if (!h->OpenScene("Boot")) return;
    h->StepSeconds(0.3);
    // The index counts from zero, so 9 is level 10. It is set before Gameplay opens so that the
    // scene starts on that level.
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 9;
    if (!h->OpenScene("Gameplay")) return;
    h->StepSeconds(1.0);
    TheLevel* level = TheLevel::Instance.get();
    if (!level || level->LIST_THE_ROAD.empty() || !TheEnemyPooling::Instance.get()) return;
    auto& roads = level->LIST_THE_ROAD;
    const auto& kinds = level->LIST_CONFIG_ENEMY_FOR_LEVEL;
    for (int i = 0; i < enemies; ++i) {
      auto* pool = TheEnemyPooling::Instance->GetZombiePool(kinds[static_cast<size_t>(i) % kinds.size()]);
      Enemy* en = pool ? pool->GetEnemy() : nullptr;
      // A pool that gives no enemy is skipped, so the crowd can be smaller than asked.
      if (!en) continue;
      en->gameObject()->SetActive(true);
      en->m_EnemyMove->SetRoad(roads[static_cast<size_t>(i) % roads.size()].get());
      en->SetStatus(Enemy::STATUS::Init);
    }
    h->Step(1);
    for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY) {
      TheRoad* road = r->m_EnemyMove->m_theRoad.get();
      // The max keeps the range's upper bound at 1 or more, even for a road of one or two points.
      int seg = eng::Random::Range(0, std::max(1, road->iTotalPos - 1));
      eng::Vec2 p = road->PointAt(seg);
      r->transform().SetPosition({p.x, p.y, p.y});
      // The road index must match the new position, or the enemy would walk on from a different
      // point of its road.
      r->m_EnemyMove->iIndexTheRoad = seg;
      r->HEALTH.iOriginalHp = 1 << 29;
      // Between half and full health, as 1 << 28 is half of 1 << 29.
      r->HEALTH.iCurrentHp = (1 << 28) + eng::Random::Range(0, 1 << 28);
    }
    const TOWER kinds7[] = {TOWER::tower_archer, TOWER::tower_magic, TOWER::tower_cannonner, TOWER::tower_gunmen,
                            TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder};
    const int rows = (towers + 9) / 10;
    for (int i = 0; i < towers; ++i) {
      // Ten columns span x -8 to 8, and the rows span y -3.5 to 3.5. Of 40 towers, number 13 is in
      // column 3, row 1, at about (-2.67, -1.17). With ten towers or fewer, the max avoids a
      // division by zero and the single row lies at -3.5.
      eng::Vec3 at{-8.0f + 16.0f * static_cast<float>(i % 10) / 9.0f,
                   -3.5f + 7.0f * static_cast<float>(i / 10) / static_cast<float>(std::max(1, rows - 1)), 0};
      eng::GameObject* t = eng::Instantiate(eng::Resources::LoadTemplate("Towers/" + eng::EnumName(kinds7[i % 7])), at);
      // Seven kinds against four levels repeat only after 28 towers, so 40 cover every pairing.
      if (auto* tower = t ? t->GetComponent<Tower>() : nullptr) tower->eTowerLevel = static_cast<TOWER_LEVEL>(i % 4);
    }
    auto* pools = TheObjPoolingManager::Instance.get();
    for (int i = 0; pools && i < 60; ++i) {
      auto kind = static_cast<ITEMS_POOLING>(i % eng::EnumCount<ITEMS_POOLING>());
      if (eng::GameObject* fx = pools->GetObj(kind).GetItem()) {
        fx->transform().SetPosition({eng::Random::Range(-8.0f, 8.0f), eng::Random::Range(-4.0f, 4.0f), 0});
        fx->SetActive(true);
      }
    }
    h->StepSeconds(1.0);  // volleys under way
    // Comes after the towers have had a second to fire, so it adds only what is lacking.
    TopUpProjectiles(projectiles);
    h->Step(2);
    ok = true;
  }

  int InFlight() const {
    int n = 0;
    for (ITEMS_POOLING k : {ITEMS_POOLING::Bullet_TowerStone, ITEMS_POOLING::Bullet_TowerArcher, ITEMS_POOLING::Bullet_TowerMagic,
                            ITEMS_POOLING::Bullet_RocketLaucher, ITEMS_POOLING::Bullet_Posion})
      for (auto& r : TheObjPoolingManager::Instance->GetObj(k).Array) n += r && r->activeInHierarchy();
    return n;
  }
  // Counts the list's entries without checking whether each is alive.
  int Enemies() const { return static_cast<int>(TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY.size()); }

  // Arrows and stones shot from the towers at the crowd until about `target` are in flight.
  void TopUpProjectiles(int target) {
    auto& enemies = TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY;
    std::vector<Tower*> towers;
    for (auto& r : h->engine().roots())
      for (Tower* t : r->GetComponentsInChildren<Tower>()) towers.push_back(t);
    if (enemies.empty() || towers.empty()) return;
    int inFlight = InFlight();
    // Arrows go first; stones are used only if the arrow pool runs out below the target.
    for (ITEMS_POOLING k : {ITEMS_POOLING::Bullet_TowerArcher, ITEMS_POOLING::Bullet_TowerStone}) {
      auto& pool = TheObjPoolingManager::Instance->GetObj(k);
      while (inFlight < target) {
        eng::GameObject* b = pool.GetItem();
        if (!b) break;
        Tower* t = towers[static_cast<size_t>(inFlight) % towers.size()];
        // Stepping by 7 spreads the targets: at 150 in flight, with 40 towers and 300 enemies,
        // tower 30 shoots at enemy 1050 % 300 = 150.
        Enemy* e = enemies[static_cast<size_t>(inFlight * 7) % enemies.size()].get();
        if (auto* bz = b->GetComponent<BulletBezier>()) bz->Shot(t->GetCurrentPos(), e, t);
        b->SetActive(true);
        ++inFlight;
      }
    }
  }
};

}  // namespace bench
