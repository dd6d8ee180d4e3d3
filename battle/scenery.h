#pragma once
// Small moving pieces of the battle's scenery, each set on an object by its template: a light
// that fades out, an object that spins, a group whose children draw in depth order.
#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng

// A light that fades out once (a full fade from alpha 1 takes 4 s).
class CircleLight : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> m_spriteRenderer;
  float _a = 1;

  static constexpr float kFadePerSecond = 0.25f;

  void Update() override;
  void Reflect(eng::Fields& f) override;
};

// Spins an object about z at a steady speed.
class Rotation : public eng::Component {
 public:
  eng::Ref<eng::GameObject> m_trannRotation;
  float fSpeed = 90;
  bool bRightToLeft = true;
  eng::Vec3 vEuler;

  void Update() override;
  void Reflect(eng::Fields& f) override;
};

// Orders the depth of a group: every child's z follows its y, so lower ones draw in front.
class ObjPos : public eng::Component {
 public:
  eng::Transform* m_tranform = nullptr;
  eng::Transform* m_tranChild = nullptr;
  eng::Vec3 vPosChild;

  void Start() override;
};
