#pragma once
// What a projectile keeps of the tower that fired it: the tower while it stands, and its
// record and level at the shot, so a tower sold while the shot is in flight still sets the
// damage. The tower fills it (tower.cpp), so projectiles need not know the tower.
#include "core/the_enum_manager.h"
#include "platform/object.h"

class Tower;
class TowerData;

struct FiringTower {
  eng::Ref<Tower> tower;
  TowerData* record = nullptr;
  TOWER_LEVEL level = TOWER_LEVEL::level_1;
  // A shot without a tower keeps the record and level of the last one.
  void Remember(Tower* _tower);
  // The damage of the tower now, or of what it was when it fired once it is gone.
  int Damage() const;
};
