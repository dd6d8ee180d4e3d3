// With looks unseen (no picture is ever made), a clip that only changes a world drawer's sprite
// keeps its time but sets nothing; a clip that also moves its object, and a sprite track on an
// image (an empty image takes no hits), play as always. A battle effect's frames and fade wait
// too. Seen again, each shows on the next frame what its time says.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/anim/animator.h"
#include "platform/draw/renderers.h"
#include "platform/ui/image.h"
#include "platform/unseen_looks.h"

namespace kt {
namespace {

class UnseenLooksTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    WriteText(root_ / "Anim/Blink.json", R"({"name": "Blink", "length": 1, "loop": false, "tracks": [
      {"path": "", "property": "sprite", "keys": [{"t": 0, "sprite": "T/box"}, {"t": 0.5, "sprite": "T/dot"}]}]})");
    WriteText(root_ / "Anim/Hop.json", R"({"name": "Hop", "length": 1, "loop": false, "tracks": [
      {"path": "", "property": "sprite", "keys": [{"t": 0, "sprite": "T/box"}, {"t": 0.5, "sprite": "T/dot"}]},
      {"path": "", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [6, 0, 0]}]}]})");
    Make();
  }
  void TearDown() override {
    eng::SetLooksUnseen(false);
    DrawTest::TearDown();
  }
  eng::GameObject* Unit(const std::string& name, const std::string& drawer, const std::string& clip) {
    return PlaceJson(name, R"({"name": ")" + name + R"(", "components": [{"type": ")" + drawer +
                               R"(", "fields": {"sprite": "T/box"}}, {"type": "Animator", "fields": {"clips": ["Anim/)" + clip +
                               R"("], "playOnStart": ")" + clip + R"("}}]})");
  }
};

TEST_F(UnseenLooksTest, OnlyAWorldDrawersSpriteClipIsLeftUnset) {
  eng::SetLooksUnseen(true);
  eng::GameObject* blink = Unit("Blinker", "SpriteRenderer", "Blink");
  eng::GameObject* image = Unit("Icon", "Image", "Blink");
  eng::GameObject* hop = Unit("Hopper", "SpriteRenderer", "Hop");
  ASSERT_TRUE(blink && image && hop);
  h_->Step(45);  // three quarters of a second: past the second key
  auto* blinkAnim = blink->GetComponent<eng::Animator>();
  EXPECT_EQ(blink->GetComponent<eng::SpriteRenderer>()->sprite, "T/box");
  EXPECT_TRUE(blinkAnim->isPlaying());
  EXPECT_NEAR(blinkAnim->normalizedTime(), hop->GetComponent<eng::Animator>()->normalizedTime(), 1e-6);
  EXPECT_GT(blinkAnim->normalizedTime(), 0.5f);
  EXPECT_EQ(image->GetComponent<eng::Image>()->sprite, "T/dot");
  EXPECT_EQ(hop->GetComponent<eng::SpriteRenderer>()->sprite, "T/dot");
  EXPECT_GT(hop->transform().localPosition.x, 3.0f);

  eng::SetLooksUnseen(false);
  h_->Step(1);
  EXPECT_EQ(blink->GetComponent<eng::SpriteRenderer>()->sprite, "T/dot");
}

TEST_F(UnseenLooksTest, AnEffectsFramesAndFadeWaitButItsAgeRunsOn) {
  eng::SetLooksUnseen(true);
  eng::GameObject* puff = PlaceJson("Puff", R"({"name": "Puff", "components": [{"type": "EffectFrames", "fields": {
      "m_render": "Render", "LIST_SPRITE": ["T/box", "T/dot"], "fFrameTime": 0.25, "fDuration": 1, "fStartAlpha": 1, "fEndAlpha": 0}}],
    "children": [{"name": "Render", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box"}}]}]})");
  ASSERT_NE(puff, nullptr);
  auto* drawer = puff->transform().Find("Render")->gameObject()->GetComponent<eng::SpriteRenderer>();
  h_->Step(30);  // half a second: the second frame, half faded
  EXPECT_EQ(drawer->sprite, "T/box");
  EXPECT_FLOAT_EQ(drawer->color.a, 1.0f);
  eng::SetLooksUnseen(false);
  h_->Step(1);
  EXPECT_EQ(drawer->sprite, "T/dot");
  EXPECT_NEAR(drawer->color.a, 1.0f - 31.0f / 60.0f, 0.02f);
}

}  // namespace
}  // namespace kt
