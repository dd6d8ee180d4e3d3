/*
 * Hands out enemies from one pool per kind and separately tracks those in play. Init builds the
 * pools, GetZombiePool picks one, and GetEnemy gives back an inactive enemy that the caller
 * switches on. The born event puts an enemy on LIST_ENEMY_IN_GAMEPLAY, the two leaving events take
 * it off, and Returned reopens its pool slot to the search. An enemy carries one index for its
 * pool and one for the play list, so its slot is found without searching; code that moves a handle
 * must update the matching index.
 */
#include "battle/the_enemy_pooling.h"

#include <algorithm>

#include "battle/enemy.h"
#include "battle/game_data.h"
#include "battle/the_obj_pooling_manager.h"
#include "core/config/enemies_data.h"
#include "core/the_event_manager.h"
#include "platform/physics.h"
#include "platform/templates.h"

// Returns null when there is no manager, template or Enemy component. An object without the
// component is not listed, so the pool never gives it out.
Enemy* TheEnemyPooling::ClassUnitPool::MakeOne() {
  TheObjPoolingManager* pm = TheObjPoolingManager::Instance.get();
  const eng::TemplateRef* t = pm ? pm->GetEnemyTemplate(eEnemy) : nullptr;
  eng::GameObject* go = t ? eng::Instantiate(*t, {1000, 1000, 0}) : nullptr;
  if (!go) return nullptr;
  go->SetActive(false);
  Enemy* e = go->GetComponent<Enemy>();
  if (e) {
    // Taken before the append, so it equals the new handle's position, which Returned relies on.
    e->iIndexInPool = static_cast<int>(LIST_ENEMY.size());
    LIST_ENEMY.emplace_back(e);
  }
  iTotalZombie = static_cast<int>(LIST_ENEMY.size());
  return e;
}

void TheEnemyPooling::ClassUnitPool::Init(int n) {
  for (int i = 0; i < n; ++i) MakeOne();
  iTotalZombie = static_cast<int>(LIST_ENEMY.size());
}

// Starts at firstFree_ and skips empty handles as well as active enemies. With 10 enemies all
// active, firstFree_ becomes 10, and MakeOne then puts the new enemy at exactly that index.
Enemy* TheEnemyPooling::ClassUnitPool::GetEnemy() {
  for (size_t i = firstFree_; i < LIST_ENEMY.size(); ++i)
    if (Enemy* e = LIST_ENEMY[i].get(); e && !e->gameObject()->activeSelf()) {
      firstFree_ = i;  // the caller may not switch it on: it is looked at first next time
      return e;
    }
  firstFree_ = LIST_ENEMY.size();
  return MakeOne();
}

// Only lowers the mark: with firstFree_ at 7, a return of index 3 makes it 3, and a later return
// of index 5 leaves it there. The handle comparison rejects enemies of other pools, whose indices
// overlap with this one's, and an enemy not yet listed.
void TheEnemyPooling::ClassUnitPool::Returned(const Enemy* e) {
  const auto at = static_cast<size_t>(e->iIndexInPool);
  if (e->iIndexInPool >= 0 && at < firstFree_ && at < LIST_ENEMY.size() && LIST_ENEMY[at].get() == e) firstFree_ = at;
}

void TheEnemyPooling::Returned(const Enemy* e) {
  if (!e) return;
  for (ClassUnitPool& pool : LIST_ENEMY_POOL) pool.Returned(e);
}

void TheEnemyPooling::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  eng::Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
}

void TheEnemyPooling::OnDestroy() { Instance.Release(this); }

void TheEnemyPooling::OnEnable() {
  TheEventManager::OnEnemyIsBorn.Subscribe(this, &TheEnemyPooling::AddToEnemylistGameplay);
  TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
  TheEventManager::OnEnemyCompletedRoad.Subscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
}

void TheEnemyPooling::OnDisable() {
  TheEventManager::OnEnemyIsBorn.Unsubscribe(this, &TheEnemyPooling::AddToEnemylistGameplay);
  TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
  TheEventManager::OnEnemyCompletedRoad.Unsubscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
}

// A kind listed twice gets two pools, of which GetZombiePool returns the first.
void TheEnemyPooling::Init(const std::vector<ENEMY>& kinds) {
  LIST_ENEMY_POOL.clear();
  for (ENEMY k : kinds) {
    ClassUnitPool pool;
    pool.eEnemy = k;
    LIST_ENEMY_POOL.push_back(std::move(pool));
    LIST_ENEMY_POOL.back().Init(kPoolSize);
  }
  iTotalKindOfEnemy = static_cast<int>(LIST_ENEMY_POOL.size());
}

TheEnemyPooling::ClassUnitPool* TheEnemyPooling::GetZombiePool(ENEMY e) {
  for (int i = 0; i < iTotalKindOfEnemy && i < static_cast<int>(LIST_ENEMY_POOL.size()); ++i)
    if (LIST_ENEMY_POOL[static_cast<size_t>(i)].eEnemy == e) return &LIST_ENEMY_POOL[static_cast<size_t>(i)];
  return nullptr;
}

namespace {
// Needs a non-null enemy. Comparing the handle as well as the range means a stale index left on an
// enemy is not taken for membership.
bool Holds(const std::vector<eng::Ref<Enemy>>& list, const Enemy* e) {
  return e->iIndexInGameplay >= 0 && static_cast<size_t>(e->iIndexInGameplay) < list.size() &&
         list[static_cast<size_t>(e->iIndexInGameplay)].get() == e;
}
}  // namespace

// A second born event for an enemy already listed changes nothing, so it cannot occupy two slots.
void TheEnemyPooling::AddToEnemylistGameplay(Enemy* e) {
  if (!e || Holds(LIST_ENEMY_IN_GAMEPLAY, e)) return;
  e->iIndexInGameplay = static_cast<int>(LIST_ENEMY_IN_GAMEPLAY.size());
  LIST_ENEMY_IN_GAMEPLAY.emplace_back(e);
}

void TheEnemyPooling::RemoveEnemyFormListGameplay(Enemy* e) {
  if (!e || !Holds(LIST_ENEMY_IN_GAMEPLAY, e)) return;
  LIST_ENEMY_IN_GAMEPLAY[static_cast<size_t>(e->iIndexInGameplay)] = nullptr;
  e->iIndexInGameplay = -1;
  // Closing waits until more than half the slots are gaps: in a list of 10 the fifth departure
  // gives 10 > 10 and waits, the sixth gives 12 > 10 and compacts. The cost of moving handles is
  // thus spread over many departures.
  if (++gaps_ * 2 > LIST_ENEMY_IN_GAMEPLAY.size()) CloseGaps();
}

// Also drops the handles of enemies destroyed while in play.
void TheEnemyPooling::CloseGaps() {
  size_t j = 0;
  for (size_t i = 0; i < LIST_ENEMY_IN_GAMEPLAY.size(); ++i)
    if (Enemy* e = LIST_ENEMY_IN_GAMEPLAY[i].get()) {
      e->iIndexInGameplay = static_cast<int>(j);
      if (i != j) LIST_ENEMY_IN_GAMEPLAY[j] = std::move(LIST_ENEMY_IN_GAMEPLAY[i]);  // a handle moved onto itself would empty
      ++j;
    }
  LIST_ENEMY_IN_GAMEPLAY.resize(j);
  gaps_ = 0;
}

// Returns null when nothing qualifies. Distances must be strictly below the range, so an enemy
// exactly at the limit is left out, and of two equally near ones the earlier in the list wins.
Enemy* TheEnemyPooling::FindNearestEnemy(eng::Vec2 _fromPos, float _range, ENEMY_KIND eKindOfEnemy) const {
  size_t n = LIST_ENEMY_IN_GAMEPLAY.size();
  float best = _range;
  Enemy* result = nullptr;
  // Most of the crowd is far: a squared distance beyond the reach, with a margin wider than
  // any rounding, rules one out without the square root; the rest compare as they always have.
  constexpr double kMargin = 1.0 + 1.0 / 65536.0;
  // For a range of 3 this is about 9.00014. A squared distance of 9.0001 passes this coarse test
  // but is then refused by the exact one, since its root is just above 3.
  double farSquared = static_cast<double>(best) * best * kMargin;
  for (size_t i = 0; i < n; ++i) {
    Enemy* e = LIST_ENEMY_IN_GAMEPLAY[i].get();
    if (!e) continue;
    const eng::Vec2 delta = e->GetCurrentPos() - _fromPos;
    if (static_cast<double>(delta.x * delta.x + delta.y * delta.y) >= farSquared) continue;
    float d = delta.Length();
    if (!(d < best)) continue;
    bool accepted = false;
    switch (eKindOfEnemy) {
      case ENEMY_KIND::All: accepted = true; break;
      case ENEMY_KIND::Airforce: accepted = e->DATA && e->DATA->bIsAirForece; break;
      case ENEMY_KIND::Infantry: accepted = e->DATA && e->DATA->bIsInfantry; break;
    }
    if (!accepted) continue;
    // An accepted enemy lowers the reach even when it is outside the play rectangle.
    best = d;
    farSquared = static_cast<double>(best) * best * kMargin;
    if (e->isInGameplay()) result = e;
  }
  return result;
}

KEL_REGISTER_COMPONENT(TheEnemyPooling);
