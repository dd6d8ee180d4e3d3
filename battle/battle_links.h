#pragma once
// The battle's reaches into parts that are built on top of it (the HUD, the build-spot boards,
// the tower information board, the power-up manager). Each is an interface the owning
// component implements and claims (`Current`) while it is live; with none live, a reach does nothing.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/math.h"
#include "platform/live.h"
#include "platform/object.h"

class Tower;


// The battle HUD, as the level runner reaches it.
class BattleHud {
 public:
  static inline eng::Live<BattleHud> Current;
  virtual ~BattleHud() = default;
  virtual void ShowLastWave() = 0;
};

// The build-spot boards, as the battle controller reaches them.
class BuildBoards {
 public:
  static inline eng::Live<BuildBoards> Current;
  enum class Board : int { BuyTower = 0, UpgradeOfSell = 1, HideAll = 2 };
  virtual ~BuildBoards() = default;
  virtual void ShowBoard(Board _board) = 0;
  virtual void SetTowerPosToBuild(eng::GameObject* spot) = 0;
  virtual void SetSelectedTower(Tower* tower) = 0;
};

// The tower information board.
class TowerInfoBoard {
 public:
  static inline eng::Live<TowerInfoBoard> Current;
  virtual ~TowerInfoBoard() = default;
  virtual void ShowContent(Tower* _tower) = 0;
  virtual void Hide() = 0;
};

// The power-up manager: releases the armed power-up at a world point.
class PowerUpRelease {
 public:
  static inline eng::Live<PowerUpRelease> Current;
  virtual ~PowerUpRelease() = default;
  virtual void ReleaseArmedAt(eng::Vec2 _pos) = 0;
};

// The power-up manager, as the HUD reaches it: the armed power-up and the main icon.
class ArmedPowerUp {
 public:
  static inline eng::Live<ArmedPowerUp> Current;
  virtual ~ArmedPowerUp() = default;
  virtual POWER_UP Armed() const = 0;
  // Disarms: the armed power-up becomes Null.
  virtual void Disarm() = 0;
  virtual std::string MainIconSprite() const = 0;
};
