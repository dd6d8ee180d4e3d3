/*
 * Enemy holds its Health by value, and Init must hand over the owner before damage can count.
 */
#pragma once
// An enemy's hit points and its hit-point bar.
#include "platform/math.h"
#include "platform/object.h"

class Enemy;

class Health {
 public:
  Enemy* m_Enemy = nullptr;
  eng::Transform* TranHpBar = nullptr;
  int iOriginalHp = 0;
  int iCurrentHp = 0;
  eng::Ref<eng::GameObject> objBloodMark;
  // Only x changes, carrying the fraction left.
  eng::Vec3 vHpBar{1, 0.9f, 0};

  void Init(Enemy* enemy);
  void ReduceHp(int _hp);
  void ShowMarkOfBlood();
  void ShowHpBar(float fraction);
};
