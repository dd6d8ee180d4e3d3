#include "battle/enemy_grid.h"

#include "battle/enemy.h"

void EnemyGrid::Add(Enemy* e) {
  if (!e || e->iGridSlot >= 0) return;
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[static_cast<size_t>(slot)];
  s = Slot{};
  s.enemy = e;
  s.root = &e->transform();
  e->iGridSlot = slot;
  ++live_;
  File(slot, eng::Transform::kReparented);
}

void EnemyGrid::Remove(Enemy* e) {
  if (!e || e->iGridSlot < 0 || static_cast<size_t>(e->iGridSlot) >= slots_.size()) return;
  const int slot = e->iGridSlot;
  Slot& s = slots_[static_cast<size_t>(slot)];
  if (s.enemy != e) return;
  Unfile(slot);
  if (s.root && s.root->watcher() == this) s.root->Watch(nullptr, -1);
  if (s.body && s.body->watcher() == this) s.body->Watch(nullptr, -1);
  s = Slot{};
  e->iGridSlot = -1;
  free_.push_back(slot);
  --live_;
}

void EnemyGrid::Clear() {
  for (Slot& s : slots_)
    if (s.enemy) Remove(s.enemy);
  for (auto& c : cells_) c.clear();
  loose_.clear();
  slots_.clear();
  free_.clear();
  live_ = 0;
  bodyReach_ = 0;
}

void EnemyGrid::TransformChanged(eng::Transform& t, int64_t key, unsigned what) {
  const bool fromBody = (key & 1) != 0;
  // The walk: the enemy's own position alone, most often within its cell. A filed enemy in a
  // cell has no parent (a parent files it loose), so its position is its local one.
  if (what == eng::Transform::kMovedPosition && !fromBody) {
    const int cell = CellOfKey(key);
    if (cell != kLoose && CellOf(t.position().xy()) == cell) return;
  }
  const int slot = SlotOf(key);
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
  Slot& s = slots_[static_cast<size_t>(slot)];
  if (!s.enemy) return;
  if (what & eng::Transform::kGone) {
    if (!fromBody) {  // the enemy itself is going: it stands nowhere
      Remove(s.enemy);
      return;
    }
    s.body = nullptr;  // its body point is going: hits then reach for where the enemy stands
    t.Watch(nullptr, -1);
    return;
  }
  // A step writes the position alone: the body point keeps its offset.
  File(slot, fromBody ? what | eng::Transform::kMovedScale : what);
}

// Files the slot where its enemy stands, and when more than the position changed, looks again
// at how the body point hangs from it.
void EnemyGrid::File(int slot, unsigned what) {
  Slot& s = slots_[static_cast<size_t>(slot)];
  eng::Transform& root = *s.root;
  if (what != eng::Transform::kMovedPosition) {
    eng::GameObject* bodyObject = s.enemy->m_tranBodyPoint.get();
    eng::Transform* body = bodyObject ? &bodyObject->transform() : nullptr;
    if (body != s.body) {
      if (s.body && s.body->watcher() == this) s.body->Watch(nullptr, -1);
      s.body = body;
    }
    if (body && body->watcher() != this) body->Watch(this, KeyOf(slot, true, kLoose));
    // The body point as the enemy's child: its offset is the child's local place scaled by the
    // enemy and turned about z, no longer than the two legs scaled.
    if (body && body->parent() == &root) {
      const eng::Vec3 l = body->localPosition, sc = root.localScale;
      const float reach = (std::fabs(l.x * sc.x) + std::fabs(l.y * sc.y)) * (1.0f + 1.0f / 4096.0f);
      if (std::isfinite(reach)) bodyReach_ = std::max(bodyReach_, reach);
    }
  }
  // Loose: under a parent, with a body point that is not its child, or outside the square.
  const bool hung = root.parent() != nullptr || (s.body && s.body->parent() != &root);
  const int cell = hung ? kLoose : CellOf(root.position().xy());
  root.Watch(this, KeyOf(slot, false, cell));
  if (s.place >= 0 && s.cell == cell) return;
  Unfile(slot);
  std::vector<Entry>& list = ListOf(cell);
  s.cell = cell;
  s.place = static_cast<int>(list.size());
  list.push_back({s.enemy, s.root});
}

void EnemyGrid::Unfile(int slot) {
  Slot& s = slots_[static_cast<size_t>(slot)];
  if (s.place < 0) return;
  std::vector<Entry>& list = ListOf(s.cell);
  const size_t at = static_cast<size_t>(s.place);
  if (at + 1 != list.size()) {
    list[at] = list.back();
    slots_[static_cast<size_t>(list[at].enemy->iGridSlot)].place = static_cast<int>(at);
  }
  list.pop_back();
  s.place = -1;
  s.cell = kLoose;
}
