#include "battle/hud/battle_obstacles.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/board_layout.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_road.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"

std::vector<eng::Rect> BattleObstacles::All() const {
  std::vector<eng::Rect> all = towers;
  all.insert(all.end(), marks.begin(), marks.end());
  all.insert(all.end(), entrances.begin(), entrances.end());
  return all;
}

namespace {
eng::Rect Square(eng::Vec2 c, float side) { return {c.x - side / 2, c.y - side / 2, side, side}; }
}  // namespace

BattleObstacles ObstaclesOf(const TheLevel& _level, const eng::Canvas& _canvas, const eng::Camera& _cam) {
  BattleObstacles out;
  auto toCanvas = [&](eng::Vec2 w) { return _canvas.ScreenToCanvas(_cam.WorldToScreenPoint({w.x, w.y, 0})); };
  auto towerBox = [&](eng::Vec2 s) {
    const eng::Rect& b = board_layout::kTowerBox;
    eng::Vec2 lo = toCanvas({s.x + b.x, s.y + b.y}), hi = toCanvas({s.x + b.x + b.w, s.y + b.y + b.h});
    out.towers.push_back({std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)});
  };
  // Every build spot of the scene (a sold tower's new spot stands at the top of the scene),
  // and the towers standing where spots were.
  for (auto& r : eng::Engine::Get().roots()) {
    for (TheItems* item : r->GetComponentsInChildren<TheItems>())
      if (item->m_items == ITEMS::PointBuilding) towerBox(item->transform().position().xy());
    if (Tower* t = r->GetComponent<Tower>()) towerBox(t->transform().position().xy());
  }
  constexpr float kHalf = board_layout::kMarkHalfWidth;
  for (auto& m : _level.LIST_STARTING_MARK)
    if (TheStartingWaveMark* mark = m.get()) out.marks.push_back(Square(toCanvas(mark->transform().position().xy()), 2 * kHalf));
  const eng::Rect view = board_layout::Room::Battle().canvas;
  for (auto& ref : _level.LIST_THE_ROAD) {
    TheRoad* road = ref.get();
    if (!road || road->LIST_POS.empty()) continue;
    // Along the road in short steps until it is inside the picture.
    for (size_t i = 0; i + 1 < road->LIST_POS.size() || i == 0; ++i) {
      eng::Vec2 a = road->LIST_POS[i], b = road->LIST_POS[std::min(i + 1, road->LIST_POS.size() - 1)];
      bool found = false;
      for (int k = 0; k <= 20 && !found; ++k) {
        float t = static_cast<float>(k) / 20.0f;
        eng::Vec2 c = toCanvas({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        if (view.Contains(c)) {
          out.entrances.push_back(Square(c, kEntranceSide));
          found = true;
        }
      }
      if (found || i + 1 >= road->LIST_POS.size()) break;
    }
  }
  return out;
}
