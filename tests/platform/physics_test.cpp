// Pointer presses and trigger contacts.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "probe.h"

namespace {

struct PhysicsTest : ::testing::Test {
  eng::Harness h;
  void SetUp() override {
    auto* cam = h.engine().CreateObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = 5.4f;
  }
  test::Probe* Body(const std::string& name, eng::Vec3 at, float radius, bool trigger, bool rigid) {
    auto* go = h.engine().CreateObject(name);
    go->transform().SetLocalPosition(at);
    auto* c = go->AddComponent<eng::CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    if (rigid) go->AddComponent<eng::Rigidbody2D>();
    return go->AddComponent<test::Probe>();
  }
};

TEST_F(PhysicsTest, APressReachesThePressedColliderAndNothingElse) {
  auto* left = Body("left", {-3, 0, 0}, 0.5f, false, false);
  auto* right = Body("right", {3, 0, 0}, 0.5f, false, false);
  // The point is about 0.22 from the centre of left, sqrt(0.2² + 0.1²), and so inside its radius
  // of 0.5, but more than 6 from right.
  h.TouchWorld({-3.2f, 0.1f});
  EXPECT_EQ(left->presses, 1);
  EXPECT_EQ(right->presses, 0);
  h.TouchWorld({0, 0});  // on nothing
  // The sum still holds just the first press: (0, 0) is 3 away from both centres.
  EXPECT_EQ(left->presses + right->presses, 1);
}

TEST_F(PhysicsTest, OverlappingCollidersGiveThePressToTheNearestToTheViewer) {
  // From the camera, back is 12 away and front is 9. It is created first, so the result does not
  // come from creation order favouring the earlier object.
  auto* back = Body("back", {0, 0, 2}, 1.0f, false, false);
  auto* front = Body("front", {0, 0, -1}, 1.0f, false, false);
  h.TouchWorld({0, 0});
  EXPECT_EQ(front->presses, 1);
  EXPECT_EQ(back->presses, 0);
  // The point query follows the same rule as a press: (0.2, 0.2) lies in both circles, and the
  // nearer one is returned. Where no collider lies, the result is null.
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0.2f, 0.2f})->gameObject()->name, "front");
  EXPECT_EQ(eng::Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsTest, APressTakenByTheUserInterfaceDoesNotReachTheWorld) {
  auto* target = Body("target", {0, 0, 0}, 1.0f, false, false);
  // The hook plays the part of an interface, claiming the pointer in the routing phase of the
  // frame. The target lies right under the touch, so only this mark keeps its count at 0.
  h.engine().AddFrameHook(eng::FramePhase::PointerRouting, [] { eng::Input::MarkPointerOverUI(); });
  h.TouchWorld({0, 0});
  EXPECT_EQ(target->presses, 0);
}

TEST_F(PhysicsTest, ATriggerContactIsReportedOnceWhileItLastsAndOnceWhenItEnds) {
  auto* enemy = Body("enemy", {0, 0, 0}, 0.5f, false, true);
  auto* mine = Body("mine", {5, 0, 0}, 0.5f, true, false);
  h.Step(2);
  EXPECT_EQ(mine->enters, 0);
  enemy->transform().SetLocalPosition({4.4f, 0, 0});
  h.Step(10);
  EXPECT_EQ(mine->enters, 1);
  EXPECT_EQ(enemy->enters, 1);
  enemy->transform().SetLocalPosition({0, 0, 0});
  h.Step(3);
  EXPECT_EQ(mine->exits, 1);
  EXPECT_EQ(mine->enters, 1);
}

TEST_F(PhysicsTest, NoContactWithoutATriggerOrWithoutABody) {
  // All four circles overlap: the farthest centres, those of b and c, are about 0.71 apart while
  // the radii add up to 2. Only the rule decides, which asks for at least one trigger and at least
  // one body in a pair. That rules out a with b and c with d, and leaves two contacts for each.
  auto* a = Body("a", {0, 0, 0}, 1.0f, false, true);
  auto* b = Body("b", {0.5f, 0, 0}, 1.0f, false, true);  // neither is a trigger
  auto* c = Body("c", {0, 0.5f, 0}, 1.0f, true, false);
  auto* d = Body("d", {0.3f, 0.3f, 0}, 1.0f, true, false);  // triggers without bodies meet c only
  h.Step(2);
  EXPECT_EQ(b->enters, 2) << "b touches the triggers c and d, not the plain a";
  EXPECT_EQ(c->enters, 2) << "c meets the bodies a and b, not the body-less d";
  EXPECT_EQ(d->enters, 2);
  EXPECT_EQ(a->enters, 2);
}

TEST_F(PhysicsTest, AContactWithADestroyedObjectEndsSilently) {
  auto* enemy = Body("enemy", {0, 0, 0}, 0.5f, false, true);
  auto* pond = Body("pond", {0.2f, 0, 0}, 0.5f, true, false);
  h.Step(1);
  EXPECT_EQ(pond->enters, 1);
  // From here on only pond is read, since enemy goes away with its object at the end of the next
  // frame. The remaining frames give a late exit the chance to show up.
  eng::Destroy(enemy->gameObject());
  h.Step(3);
  EXPECT_EQ(pond->exits, 0);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, IgnoredLayersMakeNoContacts) {
  auto* a = Body("a", {0, 0, 0}, 1.0f, true, true);
  auto* b = Body("b", {0.5f, 0, 0}, 1.0f, true, true);
  auto* mine = Body("mine", {0, 0.5f, 0}, 1.0f, true, false);
  // The layers and the rule are set before the first frame, so no contact between a and b can have
  // begun. Both are triggers with bodies and would otherwise meet.
  a->gameObject()->layer = 8;
  b->gameObject()->layer = 8;
  eng::Physics2D::IgnoreLayerCollision(8, 8);
  h.Step(2);
  EXPECT_EQ(a->enters, 1) << "a meets the mine only";
  EXPECT_EQ(b->enters, 1);
  EXPECT_EQ(mine->enters, 2);
  EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(8, 8));
  // The rule covers just the pair of layers named, so layer 8 still meets layer 0.
  EXPECT_FALSE(eng::Physics2D::GetIgnoreLayerCollision(8, 0));
}

}  // namespace

namespace {

// A crowd packed tight, as on a busy road: every circle overlaps its four neighbours and not
// the diagonal ones, and a background box under all of them meets every one.
TEST_F(PhysicsTest, ACrowdMeetsItsNeighboursAndTheBackgroundOnceEach) {
  constexpr int kSide = 12;
  std::vector<test::Probe*> crowd;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      crowd.push_back(Body("e", {0.9f * static_cast<float>(x), 0.9f * static_cast<float>(y), 0}, 0.5f, true, true));
  auto* ground = h.engine().CreateObject("ground");
  ground->transform().SetLocalPosition({5, 5, 0});
  auto* box = ground->AddComponent<eng::BoxCollider2D>();
  box->size = {40, 40};
  box->isTrigger = true;
  auto* groundProbe = ground->AddComponent<test::Probe>();
  h.Step(3);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      int neighbours = (x > 0) + (x < kSide - 1) + (y > 0) + (y < kSide - 1);
      EXPECT_EQ(crowd[static_cast<size_t>(y * kSide + x)]->enters, neighbours + 1) << "at " << x << "," << y;
    }
  EXPECT_EQ(groundProbe->enters, kSide * kSide);
}

// Two large boxes overlapping over many cells of a crowd's size still meet once.
TEST_F(PhysicsTest, LargeOverlappingBoxesMeetOnce) {
  for (int i = 0; i < 8; ++i) Body("small", {static_cast<float>(i) * 3, -20, 0}, 0.5f, true, true);
  test::Probe* boxes[2];
  for (int i = 0; i < 2; ++i) {
    auto* go = h.engine().CreateObject("box");
    go->transform().SetLocalPosition({50 + 2.5f * static_cast<float>(i), 1.5f * static_cast<float>(i), 0});
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->size = {5, 5};
    box->isTrigger = true;
    if (i == 0) go->AddComponent<eng::Rigidbody2D>();
    boxes[i] = go->AddComponent<test::Probe>();
  }
  h.Step(3);
  EXPECT_EQ(boxes[0]->enters, 1);
  EXPECT_EQ(boxes[1]->enters, 1);
  boxes[1]->transform().SetLocalPosition({56, 0, 0});  // apart, edges 0.5 away
  h.Step(2);
  EXPECT_EQ(boxes[0]->exits, 1);
  EXPECT_EQ(boxes[1]->exits, 1);
}

}  // namespace

namespace {

// Silent objects (no component hears contacts) still meet the ones that listen.
TEST_F(PhysicsTest, ASilentCrowdMeetsTheListenersAmongIt) {
  constexpr int kSide = 12;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      auto* go = h.engine().CreateObject("silent");
      go->transform().SetLocalPosition({0.9f * static_cast<float>(x), 0.9f * static_cast<float>(y), 0});
      auto* c = go->AddComponent<eng::CircleCollider2D>();
      c->radius = 0.5f;
      c->isTrigger = true;
      go->AddComponent<eng::Rigidbody2D>();
    }
  auto* onePoint = Body("listener", {0.9f * 5, 0.9f * 7, 0}, 0.5f, true, false);  // on a crowd member
  auto* ground = h.engine().CreateObject("ground");
  ground->transform().SetLocalPosition({5, 5, 0});
  auto* box = ground->AddComponent<eng::BoxCollider2D>();
  box->size = {40, 40};
  box->isTrigger = true;
  auto* groundProbe = ground->AddComponent<test::Probe>();
  h.Step(3);
  EXPECT_EQ(onePoint->enters, 5) << "the one it sits on and that one's four neighbours";
  EXPECT_EQ(groundProbe->enters, kSide * kSide) << "a background without a body meets the bodies only";
}

}  // namespace
