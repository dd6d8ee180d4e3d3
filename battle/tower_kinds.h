#pragma once
// The seven attacking kinds of tower. Each delivers its attack its own way (an arrow or a volley,
// a thunder strike, a muzzle flash, a witch's bolt, a flask of poison, a rocket volley, a stone)
// and draws its levels as sprites or as bodies; the rest is the tower's (tower.h).
#include <string>
#include <vector>

#include "battle/tower.h"

class TheElectric;

class TowerArcher : public Tower {
 public:
  TowerArcher() : Tower(LevelLooks::Sprites) {}
  eng::Ref<eng::GameObject> m_StartBullet1;
  eng::Ref<eng::SpriteRenderer> m_ArcherRender;
  std::string m_sprArcher_normal, m_sprArcher_attack;

  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void Reflect(eng::Fields& f) override;

 private:
  void FireOneArrow(Enemy* _enemy);
  eng::Routine IeVolley(eng::Ref<Enemy> _enemy);
};

class TowerElectric : public Tower {
 public:
  TowerElectric() : Tower(LevelLooks::Bodies) {}
  eng::Ref<eng::GameObject> m_objThunder;
  eng::Ref<eng::GameObject> m_tranBulletPos;
  eng::Ref<TheElectric> m_MainTheElectric1, m_MainTheElectric2;
  std::vector<eng::Ref<TheElectric>> LIST_ELECTRIC_LEVEL;

  static constexpr float kThunderScale[4] = {2.0f, 2.3f, 2.6f, 3.0f};

  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void SetTowerRender(TOWER_LEVEL _level) override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine IeThunder(eng::Vec3 _at);
};

class TowerGunner : public Tower {
 public:
  TowerGunner() : Tower(LevelLooks::Sprites) {}
  eng::Ref<eng::GameObject> objFire_0, objFire_45, objFire_90, objFire_135, objFire_180;
  float fAngle = 0;

  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void Reflect(eng::Fields& f) override;

  // The muzzle flash for an enemy at `_enemy` seen from the tower at `_tower`.
  eng::GameObject* ChooseFire(eng::Vec2 _tower, eng::Vec2 _enemy) const;
};

class TowerMagic : public Tower {
 public:
  TowerMagic() : Tower(LevelLooks::Sprites) { _wait = 0.3f; }  // the witch holds her pose longer
  eng::Ref<eng::SpriteRenderer> m_WitchSpriterRenderer;
  std::string m_spriteWitch_normal, m_spriteWitch_attack;
  eng::Ref<eng::GameObject> m_tranStartBullet;

  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine IeWitch(float _angle);
};

class TowerPoision : public Tower {
 public:
  TowerPoision() : Tower(LevelLooks::Bodies) {}
  eng::Ref<eng::GameObject> m_tranBulletPos;

  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void Reflect(eng::Fields& f) override;
};

class TowerRocketLaucher : public Tower {
 public:
  TowerRocketLaucher() : Tower(LevelLooks::Bodies) {}
  eng::Ref<eng::GameObject> m_tranBulletPos1;

  static constexpr int kVolley = 3;

  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine IeVolley(eng::Ref<Enemy> _enemy);
};

class TowerStone : public Tower {
 public:
  TowerStone() : Tower(LevelLooks::Bodies) {}
  eng::Ref<eng::GameObject> m_StartBullet;

  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void Reflect(eng::Fields& f) override;
};
