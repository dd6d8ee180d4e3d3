#pragma once
// 2D physics, as much as the game needs: circle and box colliders, triggers, the collider at a
// world point, and trigger contacts. Contacts are reported between a trigger and another
// collider when at least one of the two objects carries a Rigidbody2D, once when they begin
// to overlap (OnTriggerEnter2D) and once when they stop (OnTriggerExit2D).
#include <vector>

#include "platform/object.h"

namespace eng {

class Collider2D : public Component {
 public:
  Collider2D() : Component(EngineRole::Collider) {}
  bool isTrigger = false;
  Vec2 offset;
  // World-space test of a point; scale and z rotation of the object apply.
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // A circle bounding the collider in world space, for the broad phase and contacts.
  virtual void Bounds(Vec2& center, float& radius) const = 0;
  Vec2 WorldCenter() const;
  // The axis-aligned half size in world units (a circle's is its radius both ways).
  virtual Vec2 HalfExtents() const = 0;
  virtual bool IsCircle() const { return false; }
  // Whether the object carries a Rigidbody2D (kept current by the engine).
  bool hasBody() const { return hasBody_; }
  // Whether a component of its object hears trigger contacts (kept current by the engine).
  bool listens() const { return listens_; }
  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Engine;
  bool hasBody_ = false;
  bool listens_ = false;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
  Vec2 HalfExtents() const override;
  bool IsCircle() const override { return true; }
  void Bounds(Vec2& center, float& r) const override;
  void Reflect(Fields& f) override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  Vec2 HalfExtents() const override;
  void Bounds(Vec2& center, float& r) const override;
  void Reflect(Fields& f) override;
};

// Marks an object whose colliders take part in trigger contacts.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() : Component(EngineRole::Body) {}
  void Reflect(Fields& f) override {}
};

class Physics2D {
 public:
  // The collider at a world point (the nearest to the viewer: smallest world z, then the one
  // enabled last); nullptr when none.
  static Collider2D* OverlapPoint(Vec2 world);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
  // Objects of these two layers make no trigger contacts with each other (a crowd of enemies
  // on one road need not hear about each other). Layers are 0..31.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace eng
