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

// The grid stops watching the enemies before they outlive it.
void TheEnemyPooling::OnDestroy() {
  grid_.Clear();
  Instance.Release(this);
}

void TheEnemyPooling::OnEnable() {
  TheEventManager::OnEnemyIsBorn.Subscribe(this, &TheEnemyPooling::AddToEnemylistGameplay);
  TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
  TheEventManager::OnEnemyCompletedRoad.Subscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
  TheEventManager::OnRocketHit.Subscribe(this, &TheEnemyPooling::HitRocket);
}

void TheEnemyPooling::OnDisable() {
  TheEventManager::OnEnemyIsBorn.Unsubscribe(this, &TheEnemyPooling::AddToEnemylistGameplay);
  TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
  TheEventManager::OnEnemyCompletedRoad.Unsubscribe(this, &TheEnemyPooling::RemoveEnemyFormListGameplay);
  TheEventManager::OnRocketHit.Unsubscribe(this, &TheEnemyPooling::HitRocket);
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

void TheEnemyPooling::AddToEnemylistGameplay(Enemy* e) {
  if (!e || Holds(LIST_ENEMY_IN_GAMEPLAY, e)) return;
  e->iIndexInGameplay = static_cast<int>(LIST_ENEMY_IN_GAMEPLAY.size());
  LIST_ENEMY_IN_GAMEPLAY.emplace_back(e);
  grid_.Add(e);
}

void TheEnemyPooling::Forget(Enemy* e) { grid_.Remove(e); }

void TheEnemyPooling::RemoveEnemyFormListGameplay(Enemy* e) {
  if (!e || !Holds(LIST_ENEMY_IN_GAMEPLAY, e)) return;
  LIST_ENEMY_IN_GAMEPLAY[static_cast<size_t>(e->iIndexInGameplay)] = nullptr;
  e->iIndexInGameplay = -1;
  grid_.Remove(e);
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

namespace {
bool Accepts(const Enemy* e, ENEMY_KIND kind) {
  switch (kind) {
    case ENEMY_KIND::All: return true;
    case ENEMY_KIND::Airforce: return e->DATA && e->DATA->bIsAirForece;
    case ENEMY_KIND::Infantry: return e->DATA && e->DATA->bIsInfantry;
  }
  return false;
}
}  // namespace

// The scan's answer without the scan. The accepted enemies strictly within the range are all
// it depends on, and the grid holds every one of them. Of those, the first born of the nearest
// is the last to lower the scan's reach, so when it is in play it is the answer; when it is
// not (just coming onto the map), the few within the range are put in birth order and scanned.
Enemy* TheEnemyPooling::FindNearestEnemy(eng::Vec2 _fromPos, float _range, ENEMY_KIND eKindOfEnemy) const {
  float nearest = _range;
  Enemy* pick = nullptr;
  constexpr double kMargin = 1.0 + 1.0 / 65536.0;
  double farSquared = static_cast<double>(_range) * _range * kMargin;
  grid_.ForEachNear(_fromPos, _range, [&](Enemy* e, eng::Vec2 at) {
    const eng::Vec2 delta = at - _fromPos;
    // Strictly beyond: one as near as the nearest so far may yet be born before it (even at 0).
    if (static_cast<double>(delta.x * delta.x + delta.y * delta.y) > farSquared) return;
    const float d = delta.Length();
    if (!(d < _range) || d > nearest || (pick && d == nearest && e->iIndexInGameplay > pick->iIndexInGameplay)) return;
    if (!Accepts(e, eKindOfEnemy)) return;
    nearest = d;
    pick = e;
    farSquared = static_cast<double>(nearest) * nearest * kMargin;
  });
  if (!pick || pick->isInGameplay()) return pick;
  struct Near {
    int order;
    float d;
    Enemy* e;
  };
  std::vector<Near> within;
  grid_.ForEachNear(_fromPos, _range, [&](Enemy* e, eng::Vec2 at) {
    const float d = (at - _fromPos).Length();
    if (d < _range && Accepts(e, eKindOfEnemy)) within.push_back({e->iIndexInGameplay, d, e});
  });
  std::sort(within.begin(), within.end(), [](const Near& a, const Near& b) { return a.order < b.order; });
  float best = _range;
  Enemy* result = nullptr;
  for (const Near& n : within) {
    if (!(n.d < best)) continue;
    best = n.d;
    if (n.e->isInGameplay()) result = n.e;
  }
  return result;
}

Enemy* TheEnemyPooling::FindNearestEnemyByScan(eng::Vec2 _fromPos, float _range, ENEMY_KIND eKindOfEnemy) const {
  size_t n = LIST_ENEMY_IN_GAMEPLAY.size();
  float best = _range;
  Enemy* result = nullptr;
  // Most of the crowd is far: a squared distance beyond the reach, with a margin wider than
  // any rounding, rules one out without the square root; the rest compare as they always have.
  constexpr double kMargin = 1.0 + 1.0 / 65536.0;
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


// Every enemy on the list whose body point the blast may reach, in the order the enemies were
// switched on; each decides for itself whether it is hit. Enemies off the list are out of play
// (dead, through, or not yet born), which no blast hurts.
void TheEnemyPooling::HitRocket(eng::Vec2 _pos, int _damage) {
  std::vector<Enemy*> reached;
  grid_.ForEachNear(_pos, Enemy::kExplosionReach + grid_.BodyReach(), [&](Enemy* e, eng::Vec2) {
    if (e->isActiveAndEnabled()) reached.push_back(e);
  });
  std::sort(reached.begin(), reached.end(), [](const Enemy* a, const Enemy* b) { return a->iEnableOrder < b->iEnableOrder; });
  for (Enemy* e : reached) e->HitRocket(_pos, _damage);
}

KEL_REGISTER_COMPONENT(TheEnemyPooling);
