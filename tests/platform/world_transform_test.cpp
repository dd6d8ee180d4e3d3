// World transforms are cached: whatever changes above a transform (an ancestor moved, turned
// or scaled by writing its fields, a new parent) must show in the child's world values the
// next time they are read, exactly as if they were worked out afresh.
#include <gtest/gtest.h>

#include "platform/headless/harness.h"

namespace {

struct WorldTransformTest : ::testing::Test {
  eng::Harness h;
  eng::Transform* Make(const char* name, eng::Transform* parent, eng::Vec3 at) {
    eng::Transform* t = &h.engine().CreateObject(name, parent)->transform();
    t->SetLocalPosition(at);
    return t;
  }
};

void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(WorldTransformTest, ChangesAboveACachedChildShowInItsWorldValues) {
  eng::Transform* top = Make("top", nullptr, {1, 0, 0});
  eng::Transform* mid = Make("mid", top, {2, 0, 0});
  eng::Transform* leaf = Make("leaf", mid, {0, 1, 0});
  ExpectNear(leaf->position(), {3, 1, 0});  // cached from here on

  struct Case {
    const char* what;
    void (*change)(eng::Transform& top, eng::Transform& mid, eng::Transform& leaf);
    eng::Vec3 position, euler, scale;
  };
  const Case cases[] = {
      {"the grandparent moved", [](auto& t, auto&, auto&) { t.SetLocalPosition({5, t.localPosition.y, t.localPosition.z}); }, {7, 1, 0}, {0, 0, 0}, {1, 1, 1}},
      {"the grandparent turned", [](auto& t, auto&, auto&) { t.SetLocalEulerAngles({t.localEulerAngles.x, t.localEulerAngles.y, 90}); }, {4, 2, 0}, {0, 0, 90}, {1, 1, 1}},
      {"the parent scaled", [](auto&, auto& m, auto&) { m.SetLocalScale({2, 3, 1}); }, {2, 2, 0}, {0, 0, 90}, {2, 3, 1}},
      {"the leaf itself moved", [](auto&, auto&, auto& l) { l.SetLocalPosition({1, 0, 2}); }, {5, 4, 2}, {0, 0, 90}, {2, 3, 1}},
      {"the parent turned about y", [](auto&, auto& m, auto&) { m.SetLocalEulerAngles({m.localEulerAngles.x, 180, m.localEulerAngles.z}); }, {5, 4, 2}, {0, 180, 90}, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    c.change(*top, *mid, *leaf);
    ExpectNear(leaf->position(), c.position);
    ExpectNear(leaf->eulerAngles(), c.euler);
    ExpectNear(leaf->lossyScale(), c.scale);
    if (HasFailure()) FAIL() << c.what;
  }
  // A point through the cached values, and back.
  ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint({0.5f, -1, 0})), {0.5f, -1, 0});
}

TEST_F(WorldTransformTest, ANewParentOrNoneIsSeenAtOnce) {
  eng::Transform* a = Make("a", nullptr, {10, 0, 0});
  eng::Transform* b = Make("b", nullptr, {-10, 0, 0});
  eng::Transform* child = Make("child", a, {1, 0, 0});
  ExpectNear(child->position(), {11, 0, 0});
  child->SetParent(b, false);  // the local values stay: the world ones follow the new parent
  ExpectNear(child->position(), {-9, 0, 0});
  b->SetLocalPosition({-20, b->localPosition.y, b->localPosition.z});
  ExpectNear(child->position(), {-19, 0, 0});
  child->SetParent(nullptr, true);
  ExpectNear(child->position(), {-19, 0, 0});
  b->SetLocalPosition({0, b->localPosition.y, b->localPosition.z});
  ExpectNear(child->position(), {-19, 0, 0});
  child->SetParent(a, true);
  ExpectNear(child->localPosition, {-29, 0, 0});
  a->SetLocalPosition({0, a->localPosition.y, a->localPosition.z});
  ExpectNear(child->position(), {-29, 0, 0});
}

}  // namespace
