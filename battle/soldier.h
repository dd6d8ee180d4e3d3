#pragma once
// A reinforcement soldier, as the enemies it fights see it: a position and hit points that
// blows reduce. The soldier's own walking, searching and fighting arrive with the power-ups.
#include "platform/object.h"

class Soldier : public eng::Component {
 public:
  int iCurrentHP = 0;
  // A blow received from an enemy.
  virtual void ReduceHP(int _damage) { iCurrentHP -= _damage; }
  eng::Vec2 GetCurrentPos() const { return transform().position().xy(); }
};
