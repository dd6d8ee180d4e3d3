#include "platform/physics_contacts.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// Broad phase: sweep along x. Narrow phase: circle/box tests. The pairs come out as raw keys,
// sorted: handles are made only for new contacts.
void PhysicsContacts::FindOverlaps(const std::vector<Collider2D*>& colliders, std::vector<Pair>& now) const {
  static thread_local std::vector<Shape> shapes;
  shapes.clear();
  for (Collider2D* c : colliders) {
    Shape s{c, c->hasBody(), c->IsCircle(), {}, 0, {}, 0, 0};
    c->Bounds(s.center, s.r);
    s.half = c->HalfExtents();
    s.minX = s.center.x - s.half.x;
    s.maxX = s.center.x + s.half.x;
    shapes.push_back(s);
  }
  std::sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.minX < b.minX; });

  now.clear();
  for (size_t i = 0; i < shapes.size(); ++i)
    for (size_t j = i + 1; j < shapes.size() && shapes[j].minX <= shapes[i].maxX; ++j) {
      const Shape &a = shapes[i], &b = shapes[j];
      if (!(a.c->isTrigger || b.c->isTrigger) || !(a.body || b.body)) continue;
      if (LayersIgnored(a.c->gameObject()->layer, b.c->gameObject()->layer)) continue;
      if (a.c->gameObject() == b.c->gameObject() || !Overlaps(a, b)) continue;
      now.emplace_back(std::min(a.c, b.c), std::max(a.c, b.c));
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

void PhysicsContacts::Update(const std::vector<Collider2D*>& colliders) {
  static thread_local std::vector<Pair> now;
  FindOverlaps(colliders, now);
  std::vector<Event> events;
  Merge(now, events);
  for (auto& e : events) {
    if (e.a && e.b) Tell(e.a.get(), e.b.get(), e.enter);
    if (e.a && e.b) Tell(e.b.get(), e.a.get(), e.enter);
  }
}

}  // namespace eng
