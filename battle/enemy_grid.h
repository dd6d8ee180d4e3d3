#pragma once
// The enemies in play filed by where they stand, in square cells, so that a tower's search or
// a rocket's blast reads the cells it reaches instead of the whole crowd.
//
// Never out of date: the grid watches each filed enemy's transform and its body point
// (Transform::Watch), so every write of their local values, from the walk, a test or anything
// else, files the enemy again at once; and a query reads each enemy's place from its transform,
// so a cell says only who may be there, never a copy of where. The watch key of an enemy's
// transform carries its cell, so a step that stays within the cell costs one comparison and no
// look anywhere else. Enemies whose place those two transforms do not settle alone (an enemy
// under a parent, a body point deeper than a child) and enemies outside the gridded square are
// kept on a short list that every query reads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

class Enemy;

class EnemyGrid final : public eng::TransformWatcher {
 public:
  static constexpr float kCell = 1.0f;  // world units: about a third of a tower's reach
  static constexpr int kSide = 64;      // cells a side, centred on the origin
  EnemyGrid() : cells_(static_cast<size_t>(kSide) * kSide) {}
  EnemyGrid(const EnemyGrid&) = delete;
  EnemyGrid& operator=(const EnemyGrid&) = delete;
  ~EnemyGrid() { Clear(); }

  void Add(Enemy* e);
  void Remove(Enemy* e);
  void Clear();  // forgets every enemy and stops watching them
  size_t size() const { return live_; }

  // Calls f(enemy, where it stands) for every filed enemy that may stand within `reach` of `at`
  // (more may come; none nearer is left out), cells in order, then the loose ones.
  template <class F>
  void ForEachNear(eng::Vec2 at, float reach, F&& f) const;
  // How far any filed enemy's body point may be from where it stands (at least).
  float BodyReach() const { return bodyReach_; }

  void TransformChanged(eng::Transform& t, int64_t key, unsigned what) override;

 private:
  struct Entry {
    Enemy* enemy;
    eng::Transform* root;
  };
  struct Slot {
    Enemy* enemy = nullptr;
    eng::Transform* root = nullptr;
    eng::Transform* body = nullptr;
    int cell = -1;   // kLoose: on the loose list
    int place = -1;  // in its cell or on the loose list; -1: nowhere yet
  };
  static constexpr int kLoose = -1;
  // A watch key: the slot, whether the body point speaks, and (for the enemy's own transform)
  // the cell it was filed in.
  static int64_t KeyOf(int slot, bool body, int cell) { return (int64_t{slot} << 14) | (int64_t{cell + 1} << 1) | (body ? 1 : 0); }
  static int SlotOf(int64_t key) { return static_cast<int>(key >> 14); }
  static int CellOfKey(int64_t key) { return static_cast<int>((key >> 1) & 0x1FFF) - 1; }
  // The cell a place is in; kLoose outside the square (or not a number).
  static int CellOf(eng::Vec2 at) {
    constexpr float kHalf = kSide * kCell / 2;
    if (!(at.x >= -kHalf && at.x < kHalf && at.y >= -kHalf && at.y < kHalf)) return kLoose;
    // Both are at least 0 here: truncation is the floor.
    const int x = std::min(static_cast<int>((at.x + kHalf) / kCell), kSide - 1);
    const int y = std::min(static_cast<int>((at.y + kHalf) / kCell), kSide - 1);
    return y * kSide + x;
  }
  void File(int slot, unsigned what);
  void Unfile(int slot);
  std::vector<Entry>& ListOf(int cell) { return cell == kLoose ? loose_ : cells_[static_cast<size_t>(cell)]; }

  std::vector<std::vector<Entry>> cells_;
  std::vector<Entry> loose_;
  std::vector<Slot> slots_;
  std::vector<int> free_;
  size_t live_ = 0;
  float bodyReach_ = 0;
};

// Defined here so that the caller's distance test inlines into the scan of a cell.
template <class F>
void EnemyGrid::ForEachNear(eng::Vec2 at, float reach, F&& f) const {
  if (live_ == 0) return;
  constexpr float kHalf = kSide * kCell / 2;
  // A margin wider than any rounding of the caller's distance.
  const float r = reach * (1.0f + 1.0f / 4096.0f) + 1.0f / 4096.0f;
  int x0 = 0, x1 = kSide - 1, y0 = 0, y1 = kSide - 1;
  if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(r)) {
    // A cell number, kept within [-1, kSide] before it becomes an int.
    auto cell = [](float v) { return static_cast<int>(std::floor(std::fmin(std::fmax((v + kHalf) / kCell, -1.0f), static_cast<float>(kSide)))); };
    x0 = std::max(cell(at.x - r), 0), x1 = std::min(cell(at.x + r), kSide - 1);
    y0 = std::max(cell(at.y - r), 0), y1 = std::min(cell(at.y + r), kSide - 1);
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (const Entry& en : cells_[static_cast<size_t>(y * kSide + x)]) f(en.enemy, en.root->position().xy());
  for (const Entry& en : loose_) f(en.enemy, en.root->position().xy());
}
