#pragma once
// The numbers a player weighs before paying: what a kind would be if built on a spot now, or
// what a tower would become at its next level. Shown while a mouse rests on a buy or upgrade
// button (BuildPreview); worked out here from the same records the boards and towers use, so a
// preview never promises other numbers than the tower will have.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/math.h"

class Tower;

struct TowerPreview {
  TOWER eTower = TOWER::tower_archer;
  TOWER_LEVEL eLevel = TOWER_LEVEL::level_1;  // the level the numbers are of
  std::string strName;
  float fRange = 0;     // world units
  int iDamage = 0;      // of one full attack (every bullet)
  float fFireRate = 0;  // seconds between attacks
  int iPrice = 0;       // to build, or to upgrade to this level
  bool bLocked = false; // a kind the player has not unlocked: no price, cannot be built
  bool bAffordable = false;
  eng::Vec3 vAt;        // where the range circle stands
};

// The kind built on a spot at `_at` with `_coins` in the purse; false without a record.
bool BuyPreviewOf(TOWER _kind, eng::Vec3 _at, int _coins, TowerPreview& _out);
// The tower at its next level; false at the top level or without a record.
bool UpgradePreviewOf(const Tower& _tower, int _coins, TowerPreview& _out);
