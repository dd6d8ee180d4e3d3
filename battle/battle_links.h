#pragma once
// The battle's reaches into parts that are built on top of it (the HUD, the build-spot boards,
// the tower information board, the power-up manager). Each is an interface the owning
// component implements and publishes while it is live; with none live, a reach does nothing.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/math.h"
#include "platform/object.h"

class Tower;

template <class T>
class LiveLink {
 public:
  static T* Current() { return current_; }
  static void Publish(T* p) { current_ = p; }
  static void Withdraw(T* p) { if (current_ == p) current_ = nullptr; }

 private:
  static inline T* current_ = nullptr;
};

// The battle HUD, as the level runner reaches it.
class BattleHud : public LiveLink<BattleHud> {
 public:
  virtual ~BattleHud() = default;
  virtual void ShowLastWave() = 0;
};

// The build-spot boards, as the battle controller reaches them.
class BuildBoards : public LiveLink<BuildBoards> {
 public:
  enum class Board : int { BuyTower = 0, UpgradeOfSell = 1, HideAll = 2 };
  virtual ~BuildBoards() = default;
  virtual void ShowBoard(Board _board) = 0;
  virtual void SetTowerPosToBuild(eng::GameObject* spot) = 0;
  virtual void SetSelectedTower(Tower* tower) = 0;
};

// The tower information board.
class TowerInfoBoard : public LiveLink<TowerInfoBoard> {
 public:
  virtual ~TowerInfoBoard() = default;
  virtual void ShowContent(Tower* _tower) = 0;
  virtual void Hide() = 0;
};

// The power-up manager: releases the armed power-up at a world point.
class PowerUpRelease : public LiveLink<PowerUpRelease> {
 public:
  virtual ~PowerUpRelease() = default;
  virtual void ReleaseArmedAt(eng::Vec2 _pos) = 0;
};

// The power-up manager, as the HUD reaches it: the armed power-up and the main icon.
class ArmedPowerUp : public LiveLink<ArmedPowerUp> {
 public:
  virtual ~ArmedPowerUp() = default;
  virtual POWER_UP Armed() const = 0;
  // Disarms: the armed power-up becomes Null.
  virtual void Disarm() = 0;
  virtual std::string MainIconSprite() const = 0;
};
