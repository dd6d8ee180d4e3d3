#include "platform/physics_contacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/contact_listeners.h"
#include "platform/physics.h"

namespace eng {

void PhysicsContacts::SetLayersIgnored(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) { ignoredLayers_[x] = ignore ? ignoredLayers_[x] | (1u << y) : ignoredLayers_[x] & ~(1u << y); };
  set(a, b);
  set(b, a);
}

namespace {
struct Shape {
  Collider2D* c;
  bool body;
  bool circle;
  bool listens;  // its object hears contacts
  Vec2 center;
  float r;      // circle radius, or bounding radius of a box
  Vec2 half;    // box half extents (axis aligned)
  float minX, maxX;
};

bool Overlaps(const Shape& a, const Shape& b) {
  if (a.circle && b.circle) {
    float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y, rr = a.r + b.r;
    return dx * dx + dy * dy <= rr * rr;
  }
  if (!a.circle && !b.circle)
    return std::abs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
           std::abs(a.center.y - b.center.y) <= a.half.y + b.half.y;
  const Shape& c = a.circle ? a : b;
  const Shape& x = a.circle ? b : a;
  float px = std::clamp(c.center.x, x.center.x - x.half.x, x.center.x + x.half.x);
  float py = std::clamp(c.center.y, x.center.y - x.half.y, x.center.y + x.half.y);
  float dx = c.center.x - px, dy = c.center.y - py;
  return dx * dx + dy * dy <= c.r * c.r;
}
}  // namespace

// Broad phase: only pairs that somebody hears (contact_listeners.h). The colliders of
// listening objects are filed in a uniform grid of cells about the size of a typical collider;
// every collider looks up the cells it covers, and a pair is tested once, in the cell holding
// the corner of their common box. Colliders far larger than a cell (a map's background) are
// kept aside and tested against every listener. Narrow phase: circle/box tests. The pairs come
// out as raw keys, sorted: handles are made only for new contacts.
namespace {
struct Cell {
  int32_t x0, y0, x1, y1;  // the cells a shape covers, inclusive
};
constexpr int kMaxCellsPerShape = 64;

bool CellRange(const Shape& s, float inv, Cell& out) {
  if (!(s.half.x >= 0 && s.half.y >= 0)) return false;
  float ax = s.minX * inv, bx = s.maxX * inv, ay = (s.center.y - s.half.y) * inv, by = (s.center.y + s.half.y) * inv;
  constexpr float kLimit = 1e9f;
  if (!(std::abs(ax) < kLimit && std::abs(bx) < kLimit && std::abs(ay) < kLimit && std::abs(by) < kLimit)) return false;
  out = {static_cast<int32_t>(std::floor(ax)), static_cast<int32_t>(std::floor(ay)), static_cast<int32_t>(std::floor(bx)),
         static_cast<int32_t>(std::floor(by))};
  return static_cast<int64_t>(out.x1 - out.x0 + 1) * (out.y1 - out.y0 + 1) <= kMaxCellsPerShape;
}

uint64_t CellKey(int32_t x, int32_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) | static_cast<uint32_t>(x);
}

}  // namespace

void PhysicsContacts::FindOverlaps(const std::vector<Collider2D*>& colliders, std::vector<Pair>& now) const {
  static thread_local std::vector<Shape> shapes;
  static thread_local std::vector<Cell> cells;
  static thread_local std::vector<float> sizes;
  static thread_local std::vector<std::pair<uint64_t, uint32_t>> filed;  // (cell, listening shape)
  static thread_local std::vector<uint32_t> big;
  shapes.clear();
  sizes.clear();
  for (Collider2D* c : colliders) {
    Shape s{c, c->hasBody(), c->IsCircle(), c->listens(), {}, 0, {}, 0, 0};
    c->Bounds(s.center, s.r);
    s.half = c->HalfExtents();
    s.minX = s.center.x - s.half.x;
    s.maxX = s.center.x + s.half.x;
    shapes.push_back(s);
    sizes.push_back(2 * std::max(s.half.x, s.half.y));
  }
  now.clear();
  if (shapes.size() < 2) return;

  // The cell: the size of the collider at the third quartile, so a crowd files one or a few
  // cells each and a handful of large ones stand aside.
  auto q = sizes.begin() + static_cast<long>(sizes.size() * 3 / 4);
  std::nth_element(sizes.begin(), q, sizes.end());
  float cell = *q;
  if (!(cell > 1e-4f) || !std::isfinite(cell)) cell = 1;
  const float inv = 1 / cell;

  cells.resize(shapes.size());
  filed.clear();
  big.clear();
  for (uint32_t i = 0; i < shapes.size(); ++i) {
    Cell& r = cells[i];
    if (!CellRange(shapes[i], inv, r)) {
      big.push_back(i);
      continue;
    }
    if (!shapes[i].listens) continue;
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) filed.emplace_back(CellKey(x, y), i);
  }
  std::sort(filed.begin(), filed.end());
  auto isBig = [&](uint32_t i) { return std::binary_search(big.begin(), big.end(), i); };

  auto test = [&](const Shape& a, const Shape& b) {
    // The sweep along x asked this of a pair: the later start within the earlier one's range.
    const Shape& first = a.minX <= b.minX ? a : b;
    const Shape& second = &first == &a ? b : a;
    if (!(second.minX <= first.maxX)) return;
    if (!(a.c->isTrigger || b.c->isTrigger) || !(a.body || b.body)) return;
    if (LayersIgnored(a.c->gameObject()->layer, b.c->gameObject()->layer)) return;
    if (a.c->gameObject() == b.c->gameObject() || !Overlaps(a, b)) return;
    now.emplace_back(std::min(a.c, b.c), std::max(a.c, b.c));
  };
  // Every filed collider against the listeners filed in its cells.
  size_t nextBig = 0;
  for (uint32_t i = 0; i < shapes.size(); ++i) {
    if (nextBig < big.size() && big[nextBig] == i) {
      ++nextBig;
      continue;
    }
    const Cell& ci = cells[i];
    for (int32_t y = ci.y0; y <= ci.y1; ++y)
      for (int32_t x = ci.x0; x <= ci.x1; ++x) {
        const uint64_t key = CellKey(x, y);
        auto run = std::lower_bound(filed.begin(), filed.end(), std::pair<uint64_t, uint32_t>(key, 0));
        for (; run != filed.end() && run->first == key; ++run) {
          uint32_t j = run->second;
          if (j == i || (shapes[i].listens && j < i)) continue;  // two listeners: met from the lower one
          const Cell& cj = cells[j];
          if (CellKey(std::max(ci.x0, cj.x0), std::max(ci.y0, cj.y0)) != key) continue;  // met in another cell
          test(shapes[i], shapes[j]);
        }
      }
  }
  // The large ones: a listening one against everything, another against the listeners.
  for (uint32_t b : big)
    for (uint32_t i = 0; i < shapes.size(); ++i) {
      if (i == b || !(shapes[b].listens || shapes[i].listens)) continue;
      if (isBig(i) && i < b) continue;  // met from the other side
      test(shapes[b], shapes[i]);
    }
  std::sort(now.begin(), now.end());
}

// Merges this frame's pairs with last frame's contacts (both sorted): what is only there has
// ended, what is only here begins. A pair whose colliders were destroyed (and whose memory
// was reused) is new.
void PhysicsContacts::Merge(const std::vector<Pair>& now, std::vector<Event>& events) {
  std::vector<ContactPair> next;
  next.reserve(now.size());
  auto begin = [&](const Pair& n) {
    next.push_back({n.first, n.second, Ref<Collider2D>(n.first), Ref<Collider2D>(n.second)});
    events.push_back({next.back().ra, next.back().rb, true});
  };
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < now.size()) {
    ContactPair* o = i < contacts_.size() ? &contacts_[i] : nullptr;
    const Pair* n = j < now.size() ? &now[j] : nullptr;
    Pair ok = o ? Pair(const_cast<Collider2D*>(o->a), const_cast<Collider2D*>(o->b)) : Pair();
    if (o && (!n || ok < *n)) {  // ended
      if (o->ra && o->rb) events.push_back({o->ra, o->rb, false});
      ++i;
    } else if (n && (!o || *n < ok)) {  // begun
      begin(*n);
      ++j;
    } else {  // both: the same contact goes on, unless its colliders are not the ones we knew
      if (o->ra && o->rb) next.push_back(std::move(*o));
      else begin(*n);
      ++i;
      ++j;
    }
  }
  contacts_ = std::move(next);
}

namespace {
void Tell(Collider2D* self, Collider2D* other, bool enter) {
  std::vector<Component*> rec;
  for (auto& c : self->gameObject()->components()) rec.push_back(c.get());
  Ref<Collider2D> otherRef(other);
  for (Component* c : rec) {
    if (!c->isActiveAndEnabled() || !otherRef) continue;
    if (enter) c->OnTriggerEnter2D(other);
    else c->OnTriggerExit2D(other);
  }
}
}  // namespace

void PhysicsContacts::Update(const std::vector<Collider2D*>& colliders, bool anyListens) {
  static thread_local std::vector<Pair> now;
  now.clear();
  if (anyListens) FindOverlaps(colliders, now);
  if (now.empty() && contacts_.empty()) return;
  std::vector<Event> events;
  Merge(now, events);
  for (auto& e : events) {
    if (e.a && e.b) Tell(e.a.get(), e.b.get(), e.enter);
    if (e.a && e.b) Tell(e.b.get(), e.a.get(), e.enter);
  }
}

}  // namespace eng
