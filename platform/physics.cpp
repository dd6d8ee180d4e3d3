/*
 * Answers point and circle queries by walking the engine's list of live colliders and asking each
 * for its own geometry. The shapes compute that geometry from the object's transform on each call,
 * so a moved or scaled object needs no refresh here. The same bounds and half extents feed the
 * contact search. Layer ignore rules go to the engine's contact store and do not filter the
 * queries. Without a current engine the queries come back empty.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {
namespace {
// The point in the collider's own frame (unrotated, unscaled by the object).
Vec2 ToLocal(const Collider2D& c, Vec2 world) {
  Vec3 l = c.transform().InverseTransformPoint({world.x, world.y, c.transform().position().z});
  // The offset is in unscaled units, so it comes off after the inverse transform. With scale 2 and
  // size 1, a point 0.9 from the centre becomes 0.45 and is within the half size 0.5.
  return {l.x - c.offset.x, l.y - c.offset.y};
}
}  // namespace

Vec2 Collider2D::WorldCenter() const { return transform().TransformPoint({offset.x, offset.y, 0}).xy(); }

void Collider2D::Reflect(Fields& f) {
  f.Field("isTrigger", isTrigger);
  f.Field("offset", offset);
}
void Collider2D::OnEnable() {}
void Collider2D::OnDisable() {}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 c;
  float r;
  Bounds(c, r);
  float dx = world.x - c.x, dy = world.y - c.y;
  return dx * dx + dy * dy <= r * r;
}
void CircleCollider2D::Bounds(Vec2& c, float& r) const {
  c = WorldCenter();
  Vec3 s = transform().lossyScale();
  // The larger axis wins, so an uneven scale still gives a circle; abs keeps a mirrored object's
  // radius positive. Radius 0.5 at scale (-2, 1) gives 1.
  r = radius * std::max(std::abs(s.x), std::abs(s.y));
}
Vec2 CircleCollider2D::HalfExtents() const {
  Vec2 c;
  float r;
  Bounds(c, r);
  return {r, r};
}
void CircleCollider2D::Reflect(Fields& f) {
  Collider2D::Reflect(f);
  f.Field("radius", radius);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 l = ToLocal(*this, world);
  return std::abs(l.x) <= size.x / 2 && std::abs(l.y) <= size.y / 2;
}
void BoxCollider2D::Bounds(Vec2& c, float& r) const {
  c = WorldCenter();
  Vec3 s = transform().lossyScale();
  // Half the scaled diagonal, which encloses the box at any z rotation: 3 by 4 gives 2.5.
  r = std::sqrt(size.x * s.x * size.x * s.x + size.y * s.y * size.y * s.y) / 2;
}
Vec2 BoxCollider2D::HalfExtents() const {
  Vec3 s = transform().lossyScale();
  // Rotation is left out: a 4 by 2 box gives {2, 1} at any angle.
  return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2};
}
void BoxCollider2D::Reflect(Fields& f) {
  Collider2D::Reflect(f);
  f.Field("size", size);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<Collider2D*> out;
  if (Engine* e = Engine::Current())
    for (Collider2D* c : e->colliders())
      if (c->OverlapPoint(world)) out.push_back(c);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  Collider2D* best = nullptr;
  float bestZ = 0;
  // The engine's list is in the order colliders became live: a later one wins a tie.
  for (Collider2D* c : OverlapPointAll(world)) {
    float z = c->transform().position().z;
    // The first hit is taken whatever its z, so the initial bestZ is never compared. Depths 5, 2,
    // 2 end on the third.
    if (!best || z <= bestZ) { best = c; bestZ = z; }
  }
  return best;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius) {
  std::vector<Collider2D*> out;
  if (Engine* e = Engine::Current())
    for (Collider2D* c : e->colliders()) {
      Vec2 cc;
      float r;
      c->Bounds(cc, r);
      // Boxes answer by their bounding circle, so a hit near a side can precede actual contact
      // with the edge.
      float dx = cc.x - center.x, dy = cc.y - center.y, rr = r + radius;
      if (dx * dx + dy * dy <= rr * rr) out.push_back(c);
    }
  return out;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The rule is stored for both orders of the pair; layers outside 0..31 change nothing.
  if (Engine* e = Engine::Current()) e->contacts().SetLayersIgnored(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  Engine* e = Engine::Current();
  return e && e->contacts().LayersIgnored(a, b);
}

KEL_REGISTER_COMPONENT(CircleCollider2D);
KEL_REGISTER_COMPONENT(BoxCollider2D);
KEL_REGISTER_COMPONENT(Rigidbody2D);

}  // namespace eng
