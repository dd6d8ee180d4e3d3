#pragma once
// A tower on a build spot: it looks for the nearest enemy in range twice a second, attacks at
// its configured interval, and is upgraded through four levels or sold. The seven attacking
// kinds (tower_kinds.h) differ only in how an attack is delivered and how each level looks.
#include <string>
#include <vector>

#include "services/sfx.h"
#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/routine.h"

namespace eng {
class SpriteRenderer;
}
class Enemy;
class TowerData;

class Tower : public eng::Component {
 public:
  TOWER eTower = TOWER::tower_archer;
  TOWER_LEVEL eTowerLevel = TOWER_LEVEL::level_1;
  TowerData* TOWER_DATA = nullptr;
  eng::Transform* m_tranform = nullptr;
  eng::Vec3 vCurrentPos;
  eng::Ref<Enemy> CURRENT_ENEMY;
  eng::Ref<Enemy> NearestEnemy;         // reserved
  float fDistanceOfNearestEnemy = 0;    // reserved
  int iCurrentDamage = 0;
  float fCurrentFireRate = 1;
  float fCurrentRange = 0;

  // What the kinds share. A kind draws its levels either as sprites on one drawer (with a glow
  // at the top level) or as one body object per level; its template fills only the fields of
  // its own way.
  eng::Ref<eng::GameObject> m_objCricleRange;
  std::vector<std::string> LIST_TOWER_SPRITE;              // drawn: a sprite per level
  eng::Ref<eng::SpriteRenderer> sprTowerRender;
  eng::Ref<eng::GameObject> objEffMagicCircle;
  std::vector<eng::Ref<eng::GameObject>> LIST_TOWER_LEVEL;  // built: a body per level
  eng::Ref<eng::GameObject> _bullet;                       // the last projectile fired
  float _wait = 0.2f;                                      // between the steps of an attack

  static constexpr float kFirstAttack = 0.5f;   // seconds from (re)start to the first attack
  static constexpr float kSearchEvery = 0.5f;   // seconds between two target searches

  virtual void Init();
  // Scales the range circle to the range and restarts its appearance.
  void ShowCircle();
  virtual void Attack(Enemy* _enemy) {}
  virtual void FindCurrentEnemy();
  // Shows the looks of `_level`: its sprite or its body, and the glow at the top level.
  virtual void SetTowerRender(TOWER_LEVEL _level);

  // The repeating attack: attacks the current target when it still exists.
  void Attack();
  // Pays and raises the level, or shows the not-enough-coins note.
  void UpgradeTower();
  // Refunds the sell price and removes the tower.
  void SellTower();
  bool CheckEnemyInsideRange(const Enemy* _enemy) const;
  eng::Vec2 GetCurrentPos() const;

  // The record's numbers at the current level (0 without a record).
  int DamageNow() const;
  static int DamageOf(const TowerData* _record, TOWER_LEVEL _level);
  int NumberOfBulletNow() const;
  int PriceToUpgradeNow() const;
  int PriceToSellNow() const;
  // The picture of the tower's body at `_level` (its level sprite, or the sprite of that level's
  // body object): what a board shows as the icon of this tower. Empty when the template has none.
  std::string BodySpriteAt(TOWER_LEVEL _level) const;

  void Awake() override;
  void Start() override;
  void Reflect(eng::Fields& f) override;

 protected:
  enum class LevelLooks { Sprites, Bodies };
  explicit Tower(LevelLooks _looks) : looks_(_looks) {}

  static bool IsPlaying();
  // The kind and level, the fields every kind's template carries.
  void ReflectKind(eng::Fields& f);
  // Takes a projectile from its pool and fires it from `_from` at the target; nullptr when
  // the pool has none free (the shot is skipped).
  eng::GameObject* FireBezier(ITEMS_POOLING _pool, const eng::Ref<eng::GameObject>& _from, Enemy* _enemy, SFX _sound,
                              bool _placeAndTurn);
  // Shows entry `_level` of a per-level list of bodies and hides the others.
  static void ShowLevelBody(const std::vector<eng::Ref<eng::GameObject>>& _list, TOWER_LEVEL _level);
  // Shows entry `_level` of the level sprites on the tower's sprite drawer.
  static void ShowLevelSprite(const eng::Ref<eng::SpriteRenderer>& _render, const std::vector<std::string>& _list,
                              TOWER_LEVEL _level);
  static void SetActive(const eng::Ref<eng::GameObject>& _obj, bool _on);
  // Where an object of the template stands, or `_fallback` when the template has none.
  static eng::Vec2 PosOf(const eng::Ref<eng::GameObject>& _obj, eng::Vec2 _fallback);

 private:
  LevelLooks looks_;
};
