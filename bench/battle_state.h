#pragma once
// What a battle benchmark looks at to know its battle is in play: the level running, the game
// neither over, won nor paused, and enemies walking; and what the world holds. Without the
// benchmark library, so a browser page measuring the same battle uses the same test.
#include <algorithm>

#include "battle/enemy.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/tower.h"
#include "core/the_game_status_manager.h"
#include "platform/engine.h"

namespace bench {

// In play with at least `enemies` on the roads (the dying among them, a frame or two yet).
inline bool BattleInPlay(int enemies = 1) {
  TheLevel* level = TheLevel::Instance.get();
  TheEnemyPooling* pools = TheEnemyPooling::Instance.get();
  return level && pools && level->iCurrentHeart > 0 && static_cast<int>(pools->LIST_ENEMY_IN_GAMEPLAY.size()) >= std::max(1, enemies) &&
         TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing);
}

inline int EnemiesAlive() {
  int n = 0;
  if (TheEnemyPooling* pools = TheEnemyPooling::Instance.get())
    for (auto& r : pools->LIST_ENEMY_IN_GAMEPLAY) n += r && r->ALIVE;
  return n;
}

inline int TowersStanding() {
  int n = 0;
  for (auto& r : eng::Engine::Get().roots()) n += static_cast<int>(r->GetComponentsInChildren<Tower>().size());
  return n;
}

}  // namespace bench
