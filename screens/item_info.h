#pragma once
// The picture buttons of the reference book: a tower at one of its levels, an enemy (numbered
// by the book in ENEMY order), a power-up.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/object.h"

namespace eng {
class Button;
}

class TowerInfo : public eng::Component {
 public:
  eng::Button* buThisButton = nullptr;
  TOWER eTower = TOWER::tower_archer;
  TOWER_LEVEL eTowerLevel = TOWER_LEVEL::level_1;

  void ShowTowerInfo();
  void Awake() override;
  void Reflect(eng::Fields& f) override;
};

class EnemyInfo : public eng::Component {
 public:
  int iIndex = 0;  // the ENEMY value it shows
  eng::Button* buThisButton = nullptr;

  // Hides the button when its index names no enemy kind.
  void Init();
  void ShowEnemyInfo();
  void Awake() override;
};

class SkillInfo : public eng::Component {
 public:
  eng::Button* buThisButton = nullptr;
  std::string sprIcon;  // the button's own picture, captured at creation
  POWER_UP eSkill = POWER_UP::guardian;

  void ShowSkillinfo();
  void Awake() override;
  void Reflect(eng::Fields& f) override;
};
