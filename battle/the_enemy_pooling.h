#pragma once
// One pool of enemies per kind of the level, the list of enemies in play, and the nearest-enemy
// search that towers and soldiers target with.
#include <vector>

#include "battle/enemy_grid.h"
#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/live.h"

class Enemy;

class TheEnemyPooling : public eng::Component {
 public:
  class ClassUnitPool {
   public:
    ENEMY eEnemy = ENEMY::enemy_bad;
    std::vector<eng::Ref<Enemy>> LIST_ENEMY;
    int iTotalZombie = 0;
    void Init(int n);
    // The first inactive pooled enemy; the pool grows by one when all are in play.
    Enemy* GetEnemy();
    // One of this pool's enemies was switched off: the search must start at it again.
    void Returned(const Enemy* e);

   private:
    Enemy* MakeOne();
    // Every enemy listed before it is in play (a crowd of thousands is not searched each
    // time one more walks in); lowered whenever one is switched off.
    size_t firstFree_ = 0;
  };


  static inline eng::Live<TheEnemyPooling> Instance;
  static constexpr int kPoolSize = 10;
  // Enemies' collision layer: they make contacts with soldiers and traps, not with each other.
  static constexpr int kEnemyLayer = 8;

  int iTotalKindOfEnemy = 0;
  std::vector<ClassUnitPool> LIST_ENEMY_POOL;
  // The enemies in play in the order they were born. One that leaves leaves an empty handle
  // in its place until enough have left to close the gaps (in order), so a death costs the
  // same whatever the crowd.
  std::vector<eng::Ref<Enemy>> LIST_ENEMY_IN_GAMEPLAY;

  void Init(const std::vector<ENEMY>& kinds);
  ClassUnitPool* GetZombiePool(ENEMY e);
  void AddToEnemylistGameplay(Enemy* e);
  void RemoveEnemyFormListGameplay(Enemy* e);
  // An enemy's object was switched off (Enemy::OnDisable): its pool may give it out again.
  void Returned(const Enemy* e);
  // An enemy being destroyed: it is filed nowhere from now on.
  void Forget(Enemy* e);
  // The enemy in play nearest `_fromPos`, strictly within `_range`, of the kind; as a scan of
  // the list in birth order decides it (the first born of equals; an accepted enemy outside
  // the play rectangle lowers the reach and hides those behind it).
  Enemy* FindNearestEnemy(eng::Vec2 _fromPos, float _range, ENEMY_KIND eKindOfEnemy) const;
  // The same search as a plain scan of the whole list: what the grid's search must equal.
  Enemy* FindNearestEnemyByScan(eng::Vec2 _fromPos, float _range, ENEMY_KIND eKindOfEnemy) const;
  // A rocket's blast: each enemy switched on whose body point it may reach takes it
  // (Enemy::HitRocket), in the order they were switched on.
  void HitRocket(eng::Vec2 _pos, int _damage);
  const EnemyGrid& grid() const { return grid_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CloseGaps();
  size_t gaps_ = 0;  // empty handles in LIST_ENEMY_IN_GAMEPLAY left by enemies that left
  EnemyGrid grid_;   // the enemies of LIST_ENEMY_IN_GAMEPLAY, by where they stand
};
