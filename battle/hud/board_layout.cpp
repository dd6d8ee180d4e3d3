#include "battle/hud/board_layout.h"

#include <algorithm>
#include <cmath>

namespace board_layout {
namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

eng::Rect Around(eng::Vec2 c, eng::Vec2 size) { return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}; }
eng::Vec2 Centre(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

eng::Rect Inside(eng::Rect r, const eng::Rect& c) {
  r.x = std::clamp(r.x, c.x, std::max(c.x, c.x + c.w - r.w));
  r.y = std::clamp(r.y, c.y, std::max(c.y, c.y + c.h - r.h));
  return r;
}

// Whole inside the canvas and off every control.
bool Clear(const eng::Rect& t, const Room& room) {
  if (!(Inside(t, room.canvas) == t)) return false;
  for (const eng::Rect& c : room.controls)
    if (Overlap(t, c)) return false;
  return true;
}

}  // namespace

Room Room::Battle() {
  Room r;
  // The top bar's boards and buttons reach 116 pixels down from the top; the power-up button
  // with its armed ring stands in the bottom-left corner, the opened bar of five power-ups
  // (660 x 150 round 530, 90, their stock badges over them) beside it.
  r.controls = {{0, 964, 1920, 116}, {0, 0, 200, 180}, {200, 0, 670, 190}};
  return r;
}

bool ClearOf(const eng::Rect& r, const std::vector<eng::Rect>& keepOff, const Room& room) {
  if (!Clear(r, room)) return false;
  for (const eng::Rect& k : keepOff)
    if (Overlap(r, k)) return false;
  return true;
}

eng::Rect NearestClear(eng::Rect want, const std::vector<eng::Rect>& keepOff, const Room& room, float reach, float step) {
  if (ClearOf(want, keepOff, room)) return want;
  struct Try {
    float d;
    eng::Rect r;
  };
  std::vector<Try> tries;
  const int n = static_cast<int>(reach / step);
  for (int i = -n; i <= n; ++i)
    for (int j = -n; j <= n; ++j) {
      float dx = static_cast<float>(i) * step, dy = static_cast<float>(j) * step;
      float d = std::hypot(dx, dy);
      if (d <= reach) tries.push_back({d, {want.x + dx, want.y + dy, want.w, want.h}});
    }
  // And every place with its left and bottom edges against an edge of the canvas, a control or
  // a rectangle kept off: a clear place, slid left and down until it meets one, is among them,
  // so no clear place between the grid's points is missed.
  std::vector<float> xs{room.canvas.x, room.canvas.x + room.canvas.w - want.w}, ys{room.canvas.y, room.canvas.y + room.canvas.h - want.h};
  auto edges = [&](const eng::Rect& o) {
    xs.push_back(o.x + o.w), xs.push_back(o.x - want.w), ys.push_back(o.y + o.h), ys.push_back(o.y - want.h);
  };
  for (const eng::Rect& o : keepOff) edges(o);
  for (const eng::Rect& o : room.controls) edges(o);
  for (float x : xs)
    for (float y : ys)
      if (float d = std::hypot(x - want.x, y - want.y); d <= reach) tries.push_back({d, {x, y, want.w, want.h}});
  std::stable_sort(tries.begin(), tries.end(), [](const Try& a, const Try& b) { return a.d < b.d; });
  const Try* least = nullptr;
  float leastArea = 1e30f;
  for (const Try& t : tries) {
    if (!Clear(t.r, room)) continue;
    float area = 0;
    for (const eng::Rect& k : keepOff) area += TowerAreaUnder(t.r, {k});
    if (area <= 0) return t.r;
    if (area < leastArea) leastArea = area, least = &t;
  }
  return least ? least->r : KeepClear(want, room);
}

eng::Rect KeepClear(eng::Rect r, const Room& room) {
  r = Inside(r, room.canvas);
  if (Clear(r, room)) return r;
  // Out of one control the shortest way, then out of a second if the first move ran into it.
  auto escapes = [&](const eng::Rect& t) {
    std::vector<eng::Rect> out;
    for (const eng::Rect& c : room.controls) {
      if (!Overlap(t, c)) continue;
      out.push_back({c.x + c.w, t.y, t.w, t.h});
      out.push_back({c.x - t.w, t.y, t.w, t.h});
      out.push_back({t.x, c.y + c.h, t.w, t.h});
      out.push_back({t.x, c.y - t.h, t.w, t.h});
    }
    return out;
  };
  eng::Rect best = r;
  float bestMove = 1e9f;
  for (const eng::Rect& once : escapes(r)) {
    std::vector<eng::Rect> tries{once};
    for (const eng::Rect& twice : escapes(once)) tries.push_back(twice);
    for (const eng::Rect& t : tries) {
      float d = std::fabs(t.x - r.x) + std::fabs(t.y - r.y);
      if (Clear(t, room) && d < bestMove) bestMove = d, best = t;
    }
  }
  return best;
}

namespace {

// `n` points on the arc of `radius` round `centre` from `from` degrees clockwise over `span`.
std::vector<eng::Vec2> OnArc(eng::Vec2 centre, float radius, float from, float span, int n, bool closed) {
  std::vector<eng::Vec2> at;
  float step = closed ? span / static_cast<float>(n) : span / static_cast<float>(std::max(1, n - 1));
  for (int i = 0; i < n; ++i) {
    float a = (from - step * static_cast<float>(i)) * eng::kDeg2Rad;
    at.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return at;
}

// The points moved as one, the least way that keeps every button's footprint clear.
std::vector<eng::Vec2> KeptClear(std::vector<eng::Vec2> at, const Room& room, eng::Vec2& moved) {
  eng::Rect box{1e9f, 1e9f, 0, 0};
  float x1 = -1e9f, y1 = -1e9f;
  for (eng::Vec2 p : at) {
    box.x = std::min(box.x, p.x - kBuyButtonSize.x / 2), box.y = std::min(box.y, p.y - kBuyButtonSize.y / 2 - kBuyButtonDrop);
    x1 = std::max(x1, p.x + kBuyButtonSize.x / 2), y1 = std::max(y1, p.y + kBuyButtonSize.y / 2 - kBuyButtonDrop);
  }
  box.w = x1 - box.x, box.h = y1 - box.y;
  eng::Rect kept = KeepClear(box, room);
  moved = {kept.x - box.x, kept.y - box.y};
  for (eng::Vec2& p : at) p = {p.x + moved.x, p.y + moved.y};
  return at;
}

}  // namespace

std::vector<eng::Vec2> BuyRing(eng::Vec2 spot, int n, const Room& room) {
  if (n <= 0) return {};
  eng::Vec2 moved;
  std::vector<eng::Vec2> ring = KeptClear(OnArc(spot, kRingRadius, 90, 360, n, true), room, moved);
  if (std::hypot(moved.x, moved.y) <= kRingSlack) return ring;
  // No room all round: two rows over the spot, or under it when the top bar is in the way.
  constexpr float kPitchX = kBuyButtonSize.x + 14, kPitchY = kBuyButtonSize.y + 12, kClearOfSpot = 75;
  const int cols = (n + 1) / 2;
  float top = room.controls.empty() ? room.canvas.y + room.canvas.h : room.controls[0].y;
  bool above = spot.y + kClearOfSpot + 2 * kPitchY <= top;
  std::vector<eng::Vec2> rows;
  for (int i = 0; i < n; ++i) {
    int row = i / cols, col = i % cols;
    int inRow = row == 0 ? cols : n - cols;
    float x = spot.x + (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * kPitchX;
    float dy = kClearOfSpot + kPitchY / 2 + static_cast<float>(row) * kPitchY;
    rows.push_back({x, above ? spot.y + dy : spot.y - dy});
  }
  return KeptClear(rows, room, moved);
}

Actions UpgradeAndSell(eng::Vec2 spot, const Room& room) {
  constexpr float kGap = 12;
  eng::Vec2 up{spot.x, spot.y + kTowerHeight + kGap + kActionSize.y / 2};
  eng::Vec2 down{spot.x, spot.y - 40 - kGap - kActionSize.y / 2};
  Actions a{Centre(KeepClear(Around(up, kActionSize), room)), Centre(KeepClear(Around(down, kActionSize), room))};
  // Held down by the top bar, the upgrade button pushes the sell button further down.
  a.sell.y = std::min(a.sell.y, a.upgrade.y - kActionSize.y - kGap);
  a.sell = Centre(KeepClear(Around(a.sell, kActionSize), room));
  // Pushed over the tower (by an edge, the top bar or the power-up bar), a button would take
  // the touch meant for the tower: it stands beside the tower instead, upgrade the higher.
  constexpr float kTowerHalfWidth = 100;
  const eng::Rect body{spot.x - kTowerHalfWidth, spot.y - 40, 2 * kTowerHalfWidth, kTowerHeight + 40};
  auto beside = [&](eng::Vec2& button, const eng::Vec2& other, std::initializer_list<float> heights) {
    if (!Overlap(Around(button, kActionSize), body)) return;
    for (float h : heights)
      for (float side : {1.0f, -1.0f}) {
        eng::Rect r = Around({spot.x + side * (kTowerHalfWidth + kGap + kActionSize.x / 2), spot.y + h}, kActionSize);
        if (Clear(r, room) && !Overlap(r, Around(other, kActionSize))) {
          button = Centre(r);
          return;
        }
      }
  };
  constexpr float kH = kTowerHeight;
  beside(a.upgrade, a.sell, {kH * 0.75f, kH * 0.5f, kH * 0.25f, 0.0f, -kH * 0.25f});
  beside(a.sell, a.upgrade, {kH * 0.25f - kGap, kH * 0.5f, 0.0f, kH * 0.75f, -kH * 0.25f});
  return a;
}

eng::Vec2 InfoBeside(eng::Vec2 spot, eng::Vec2 size, const Room& screen) {
  constexpr float kTowerHalfWidth = 100, kGap = 30;
  // The upgrade and sell buttons of the same tower stay uncovered too.
  Room room = screen;
  Actions a = UpgradeAndSell(spot, screen);
  constexpr eng::Vec2 kApart{kActionSize.x + 8, kActionSize.y + 8};
  room.controls.push_back(Around(a.upgrade, kApart));
  room.controls.push_back(Around(a.sell, kApart));
  float roomRight = room.canvas.x + room.canvas.w - spot.x, roomLeft = spot.x - room.canvas.x;
  float side = roomRight >= roomLeft ? 1.0f : -1.0f;
  eng::Vec2 c{spot.x + side * (kTowerHalfWidth + kGap + size.x / 2), spot.y + kTowerHeight / 2};
  return Centre(KeepClear(Around(c, size), room));
}

namespace {

// The panel at `place` before the edges and the controls move it.
eng::Rect PanelAt(PanelPlace place, eng::Vec2 mark, eng::Vec2 size, const Room& room) {
  constexpr float kOff = kMarkHalfWidth + kMarkGap;
  float middle = mark.x < room.canvas.x + room.canvas.w / 2 ? 1.0f : -1.0f;
  eng::Rect r{mark.x - size.x / 2, mark.y - size.y / 2, size.x, size.y};
  switch (place.side) {
    case Beside::Middle:
    case Beside::Away: {
      float s = place.side == Beside::Middle ? middle : -middle;
      r.x = s > 0 ? mark.x + kOff : mark.x - kOff - size.x;
      r.y += place.slide;
      break;
    }
    case Beside::Above: r.y = mark.y + kOff, r.x += place.slide; break;
    case Beside::Below: r.y = mark.y - kOff - size.y, r.x += place.slide; break;
  }
  return r;
}

}  // namespace

eng::Rect PanelOn(PanelPlace place, eng::Vec2 mark, eng::Vec2 size, const Room& room) {
  return KeepClear(PanelAt(place, mark, size, room), room);
}

float TowerAreaUnder(const eng::Rect& panel, const std::vector<eng::Rect>& towers) {
  float area = 0;
  for (const eng::Rect& t : towers) {
    float w = std::min(panel.x + panel.w, t.x + t.w) - std::max(panel.x, t.x);
    float h = std::min(panel.y + panel.h, t.y + t.h) - std::max(panel.y, t.y);
    if (w > 0 && h > 0) area += w * h;
  }
  return area;
}

PanelPlace PanelBeside(eng::Vec2 mark, eng::Vec2 size, const std::vector<eng::Rect>& towers, const Room& room) {
  constexpr Beside kOrder[] = {Beside::Middle, Beside::Away, Beside::Above, Beside::Below};
  const eng::Rect face = Around(mark, {2 * kMarkHalfWidth, 2 * kMarkHalfWidth});
  // Pushed back by an edge or a control, a panel may still end up over the mark or the
  // controls: such a place is taken only when no place is any better.
  auto fits = [&](const eng::Rect& r) { return Clear(r, room) && !Overlap(r, face); };
  PanelPlace best{kOrder[0], 0};
  bool bestFits = false;
  float bestArea = 1e30f;
  auto weigh = [&](PanelPlace p) {
    eng::Rect r = PanelOn(p, mark, size, room);
    bool ok = fits(r);
    float area = TowerAreaUnder(r, towers);
    if ((ok && !bestFits) || (ok == bestFits && area < bestArea)) best = p, bestFits = ok, bestArea = area;
    return ok && area <= 0;
  };
  for (Beside side : kOrder)
    if (weigh({side, 0})) return best;
  // The slides that bring an edge of the panel to an edge of a tower box, the least first.
  std::vector<PanelPlace> slid;
  for (Beside side : kOrder) {
    bool across = side == Beside::Above || side == Beside::Below;
    float reach = (across ? size.x : size.y) / 2 + kMarkHalfWidth;
    eng::Rect r = PanelAt({side, 0}, mark, size, room);
    for (const eng::Rect& t : towers) {
      float to[] = {across ? t.x - size.x - r.x : t.y - size.y - r.y, across ? t.x + t.w - r.x : t.y + t.h - r.y};
      for (float d : to)
        if (d != 0 && std::fabs(d) < reach) slid.push_back({side, d});
    }
  }
  std::stable_sort(slid.begin(), slid.end(), [](const PanelPlace& a, const PanelPlace& b) { return std::fabs(a.slide) < std::fabs(b.slide); });
  for (const PanelPlace& p : slid)
    if (weigh(p)) return p;
  return best;
}

}  // namespace board_layout
