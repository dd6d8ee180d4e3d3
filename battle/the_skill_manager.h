#pragma once
// The power-up manager's event that enemies listen to: a power-up used at a world point.
#include "core/game_event.h"
#include "core/the_enum_manager.h"
#include "platform/math.h"

class TheSkillManager {
 public:
  using UsedSkill = GameEvent<POWER_UP, eng::Vec2>;  // (_powerUp, _pos)
  static inline UsedSkill OnUsedPower;
  static void PostPowerUpEvent(POWER_UP _powerUp, eng::Vec2 _pos) { OnUsedPower.Post(_powerUp, _pos); }
};
