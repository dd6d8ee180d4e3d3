// The animation player: clips authored as JSON, played by name at a playback speed, in scaled
// or real time, looping or holding their last keys; broken clips fail where they are named.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/anim/animator.h"
#include "platform/draw/renderers.h"
#include "platform/time.h"

namespace kt {
namespace {

// Plays two clips, written as JSON files by SetUp, on a unit with a Body child, and compares the
// animated values with ones worked out by hand. Slide runs once and blends position, alpha and
// scale; Walk loops and swaps sprites while it turns the body. PlaceUnit() builds the unit with
// the Animator settings a test passes in, and the test then steps the harness and reads the
// transform and the drawer. Make() has to come first, since the stepping goes through the harness
// it creates.
class AnimatorTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    WriteText(root_ / "Anim/Slide.json", R"({"name": "Slide", "length": 1, "tracks": [
      {"path": "", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, -4]}]},
      {"path": "Body", "property": "alpha", "keys": [{"t": 0, "v": [0]}, {"t": 0.5, "v": [1]}]},
      {"path": "Body", "property": "scale", "keys": [{"t": 0, "v": [0, 0, 1]}, {"t": 0.25, "v": [1.2, 1.2, 1]}, {"t": 0.5, "v": [1, 1, 1]}]}]})");
    WriteText(root_ / "Anim/Walk.json", R"({"name": "Walk", "length": 0.4, "loop": true, "tracks": [
      {"path": "Body", "property": "sprite", "keys": [{"t": 0, "sprite": "T/box"}, {"t": 0.2, "sprite": "T/dot"}]},
      {"path": "Body", "property": "rotation", "keys": [{"t": 0, "v": [0]}, {"t": 0.4, "v": [40]}]}]})");
  }
  // The fields text is pasted into the template as it stands, so it must be a complete JSON
  // object. The name picks the template file; the placed object is called Unit either way.
  eng::GameObject* PlaceUnit(const std::string& fields, const std::string& name = "Unit") {
    return PlaceJson(name, R"({"name": "Unit", "components": [{"type": "Animator", "fields": )" + fields +
                                 R"(}], "children": [{"name": "Body", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box"}}]}]})");
  }
};

TEST_F(AnimatorTest, AClipPlaysByNameAtItsSpeedAndHoldsItsLastKeys) {
  Make();
  auto* u = PlaceUnit(R"({"clips": ["Anim/Slide", "Anim/Walk"], "speed": 2})");
  auto* a = u->GetComponent<eng::Animator>();
  auto* body = u->transform().Find("Body");
  ASSERT_TRUE(a->Play("Slide"));
  // Read before any step, so Play itself has to set the first keys.
  EXPECT_EQ(body->gameObject()->GetComponent<eng::SpriteRenderer>()->color.a, 0);
  h_->StepSeconds(0.15);  // clip time 0.3 at speed 2: coming back from the pop-in overshoot
  // Time 0.3 is a fifth of the way from the key at 0.25 (1.2) to the key at 0.5 (1), so the scale
  // is 1.2 - 0.2 x 0.2 = 1.16.
  EXPECT_NEAR(body->localScale.x, 1.16, 1e-4);
  EXPECT_NEAR(u->transform().localPosition.x, 3, 1e-4);
  // The alpha track ends at 0.5, so 0.3 / 0.5 gives 0.6.
  EXPECT_NEAR(body->gameObject()->GetComponent<eng::SpriteRenderer>()->color.a, 0.6, 1e-4);
  // Another second adds 2 to the clip time, well past the length of 1, so the clip stops and its
  // last keys stay set.
  h_->StepSeconds(1);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(u->transform().localPosition, (eng::Vec3{10, -4, 0}));
  EXPECT_EQ(body->localScale, (eng::Vec3{1, 1, 1}));
}

TEST_F(AnimatorTest, ALoopWrapsAndSpriteFramesHoldUntilTheNextKey) {
  Make();
  auto* u = PlaceUnit(R"({"clips": ["Anim/Walk"], "playOnStart": "Walk"})");
  auto* sr = u->transform().Find("Body")->gameObject()->GetComponent<eng::SpriteRenderer>();
  h_->Step(1);
  EXPECT_EQ(sr->sprite, "T/box");
  h_->StepSeconds(0.25);
  EXPECT_EQ(sr->sprite, "T/dot");
  h_->StepSeconds(0.2);  // past the end: wrapped to the first frame
  EXPECT_EQ(sr->sprite, "T/box");
  EXPECT_TRUE(u->GetComponent<eng::Animator>()->isPlaying());
  // About 0.45 s into a 0.4 s loop leaves about 0.05 s, or some 5 of the 40 degrees. A clip that
  // held its end instead would show 40.
  EXPECT_LT(u->transform().Find("Body")->localEulerAngles.z, 10);
}

TEST_F(AnimatorTest, ScaledClipsStopWhilePausedAndRealTimeClipsPlayOn) {
  Make();
  auto* scaled = PlaceUnit(R"({"clips": ["Anim/Slide"]})");
  // It gets a template file of its own, so the two units can differ in their time setting.
  auto* real = PlaceUnit(R"({"clips": ["Anim/Slide"], "unscaledTime": true})", "RealUnit");
  scaled->GetComponent<eng::Animator>()->Play("Slide");
  real->GetComponent<eng::Animator>()->Play("Slide");
  eng::Time::SetTimeScale(0);
  h_->StepSeconds(0.5);
  EXPECT_EQ(scaled->transform().localPosition.x, 0);
  // Half of the one-second clip is half of the way to x = 10; the tolerance leaves room for the
  // frame steps.
  EXPECT_NEAR(real->transform().localPosition.x, 5, 0.2);
}

TEST_F(AnimatorTest, BrokenClipsFailTheTemplateNamingTheClipFile) {
  Make();
  WriteText(root_ / "Anim/Bad.json", R"({"name": "Bad", "length": 1, "tracks": [
      {"property": "colour", "keys": [{"t": 0, "v": [1]}]}]})");
  WriteText(root_ / "Anim/Frames.json", R"({"name": "F", "length": 1, "tracks": [
      {"property": "sprite", "keys": [{"t": 0, "sprite": "T/missing"}]}]})");
  struct Case { std::string clip, expect; };
  for (const Case& c : {Case{"Anim/Bad", "property"}, Case{"Anim/Frames", "Art/T/missing.png"},
                        Case{"Anim/Nowhere", "Anim/Nowhere.json"}}) {
    std::string err = LoadErrorOf("Unit", R"({"components": [{"type": "Animator", "fields": {"clips": [")" + c.clip + R"("]}}]})");
    EXPECT_NE(err.find("Unit.json"), std::string::npos) << err;
    // The message has to name both the template that was being loaded and the faulty part: the
    // property, the absent picture or the absent clip file.
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    // The rounds and the unit placed below all write the same Unit.json, so what was loaded is
    // dropped before the next text is read.
    eng::Resources::ClearCache();
  }
  auto* u = PlaceUnit(R"({"clips": ["Anim/Slide"]})");
  // An unknown clip name is a soft failure: Play returns false and logs the name, and the unit
  // stays usable.
  EXPECT_FALSE(u->GetComponent<eng::Animator>()->Play("Jump"));
  EXPECT_TRUE(eng::Log::Contains("no clip named 'Jump'"));
}

}  // namespace
}  // namespace kt
