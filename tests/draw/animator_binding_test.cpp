// The animation player binds a clip's tracks when the clip starts and binds them anew when the
// tree below it changes: a clip switch sets the new clip's objects only, a part destroyed is
// no longer set (nothing dangles under AddressSanitizer), a part that comes later is found.
#include <gtest/gtest.h>

#include <vector>

#include "draw_fixture.h"
#include "platform/anim/animator.h"
#include "platform/draw/renderers.h"

namespace kt {
namespace {

class AnimatorBindingTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    WriteText(root_ / "Anim/Arm.json", R"({"name": "Arm", "length": 1, "tracks": [
      {"path": "Arm", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, 0]}]},
      {"path": "Arm", "property": "alpha", "keys": [{"t": 0, "v": [0.5]}]}]})");
    WriteText(root_ / "Anim/Leg.json", R"({"name": "Leg", "length": 1, "tracks": [
      {"path": "Leg", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [0, -10]}]}]})");
  }
  eng::GameObject* PlaceUnit() {
    auto* u = PlaceJson("Unit", R"({"name": "Unit", "components": [{"type": "Animator", "fields": {"clips": ["Anim/Arm", "Anim/Leg"]}}],
      "children": [{"name": "Arm", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box"}}]}, {"name": "Leg"}]})");
    anim_ = u->GetComponent<eng::Animator>();
    return u;
  }
  eng::Animator* anim_ = nullptr;
};

TEST_F(AnimatorBindingTest, AClipSwitchSetsOnlyTheNewClipsObjects) {
  Make();
  auto* u = PlaceUnit();
  eng::Transform* arm = u->transform().Find("Arm");
  eng::Transform* leg = u->transform().Find("Leg");
  ASSERT_TRUE(anim_->Play("Arm"));
  h_->StepSeconds(0.5);
  float armAt = arm->localPosition.x;
  EXPECT_NEAR(armAt, 5, 0.1);
  ASSERT_TRUE(anim_->Play("Leg"));
  h_->StepSeconds(0.5);
  EXPECT_EQ(arm->localPosition.x, armAt);  // the old clip's track no longer runs
  EXPECT_NEAR(leg->localPosition.y, -5, 0.1);
  EXPECT_EQ(anim_->currentState(), "Leg");
}

TEST_F(AnimatorBindingTest, APartDestroyedMidClipIsLeftAloneAndAPartThatComesLaterIsSet) {
  Make();
  auto* u = PlaceUnit();
  ASSERT_TRUE(anim_->Play("Arm"));
  h_->Step(1);
  eng::Destroy(u->transform().Find("Arm")->gameObject());
  h_->StepSeconds(0.25);  // under AddressSanitizer a track still bound to it would fail here
  EXPECT_EQ(u->transform().Find("Arm"), nullptr);
  EXPECT_TRUE(anim_->isPlaying());

  // A new part of that name, made while the clip plays, is found and set from then on.
  eng::GameObject* again = h_->engine().CreateObject("Arm", &u->transform());
  auto* sr = again->AddComponent<eng::SpriteRenderer>();
  h_->StepSeconds(0.25);
  EXPECT_GT(again->transform().localPosition.x, 4);
  EXPECT_EQ(sr->color.a, 0.5f);
}

TEST_F(AnimatorBindingTest, ADrawerRemovedFromAPartIsNoLongerSetAndOneAddedIs) {
  Make();
  auto* u = PlaceUnit();
  eng::GameObject* arm = u->transform().Find("Arm")->gameObject();
  ASSERT_TRUE(anim_->Play("Arm"));
  h_->Step(1);
  eng::Destroy(arm->GetComponent<eng::SpriteRenderer>());
  h_->Step(2);
  EXPECT_EQ(arm->GetComponent<eng::SpriteRenderer>(), nullptr);
  auto* fresh = arm->AddComponent<eng::SpriteRenderer>();
  fresh->color.a = 1;
  h_->Step(1);
  EXPECT_EQ(fresh->color.a, 0.5f);
}

TEST_F(AnimatorBindingTest, APartMovedAwayIsNoLongerSet) {
  Make();
  auto* u = PlaceUnit();
  eng::Transform* arm = u->transform().Find("Arm");
  ASSERT_TRUE(anim_->Play("Arm"));
  h_->StepSeconds(0.25);
  arm->SetParent(nullptr, false);
  float at = arm->localPosition.x;
  h_->StepSeconds(0.25);
  EXPECT_EQ(arm->localPosition.x, at);
}

// In a crowd too big for the caches the frame lets each player look ahead at the drawer its
// first track sets; drawers destroyed, or taken away with their part, must neither be read
// (AddressSanitizer) nor stop the others being set.
TEST_F(AnimatorBindingTest, APlayerInACrowdLooksAheadOnlyAtADrawerThatIsStillThere) {
  WriteText(root_ / "Anim/Blink.json", R"({"name": "Blink", "length": 0.2, "loop": true, "tracks": [
    {"path": "Arm", "property": "sprite", "keys": [{"t": 0, "sprite": "T/box"}, {"t": 0.1, "sprite": "T/dot"}]}]})");
  Make();
  std::vector<eng::GameObject*> units;
  for (int i = 0; i < 2500; ++i) {  // more players than the frame's crowd of 2048
    auto* u = PlaceJson("Crowd", R"({"name": "Crowd", "components": [{"type": "Animator", "fields": {"clips": ["Anim/Blink"]}}],
      "children": [{"name": "Arm", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box"}}]}]})");
    ASSERT_TRUE(u->GetComponent<eng::Animator>()->Play("Blink"));
    units.push_back(u);
  }
  h_->Step(1);
  for (size_t i = 0; i < units.size(); i += 3) eng::Destroy(units[i]->transform().Find("Arm")->gameObject());
  for (size_t i = 1; i < units.size(); i += 3) eng::Destroy(units[i]->transform().Find("Arm")->gameObject()->GetComponent<eng::SpriteRenderer>());
  h_->Step(1);
  h_->StepSeconds(0.15);  // into the second key
  for (size_t i = 2; i < units.size(); i += 3)
    ASSERT_EQ(units[i]->transform().Find("Arm")->gameObject()->GetComponent<eng::SpriteRenderer>()->sprite, "T/dot") << "unit " << i;
}

}  // namespace
}  // namespace kt
