// A sprite track shows the last key at or before the clip's time, the last of keys that share a
// time: frame after frame through a looping clip that wraps, after a restart, and over a
// sprite set from outside (the track sets it back on its next frame). A player that saves
// work between frames (the loop's time, the key, the compare) goes wrong here first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "draw_fixture.h"
#include "platform/anim/animator.h"
#include "platform/draw/renderers.h"

namespace kt {
namespace {

struct Key {
  double t;
  const char* sprite;
};
// Key times sit clear of the 1/60 s frames; the first and last keys agree, so the frame at the
// wrap shows the same sprite whichever side of it the float time falls.
constexpr Key kKeys[] = {{0, "T/box"}, {0.255, "T/dot"}, {0.255, "T/box"}, {0.505, "T/dot"}, {0.905, "T/box"}};

std::string Expected(double clipTime) {
  std::string shown = kKeys[0].sprite;
  for (const Key& k : kKeys)
    if (k.t <= clipTime) shown = k.sprite;
  return shown;
}

class SpriteTrackTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    std::string keys;
    for (const Key& k : kKeys) keys += std::string(keys.empty() ? "" : ", ") + "{\"t\": " + std::to_string(k.t) + ", \"sprite\": \"" + k.sprite + "\"}";
    WriteText(root_ / "Anim/Walk.json", R"({"name": "Walk", "length": 1, "loop": true, "tracks": [
      {"path": "", "property": "sprite", "keys": [)" + keys + "]}]}");
    Make();
    unit_ = PlaceJson("Unit", R"({"name": "Unit", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/dot"}},
      {"type": "Animator", "fields": {"clips": ["Anim/Walk"]}}]})");
    ASSERT_NE(unit_, nullptr);
    anim_ = unit_->GetComponent<eng::Animator>();
    drawer_ = unit_->GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(anim_ && drawer_);
  }
  // Steps `frames` frames, checking the sprite after each against the clip's time.
  void PlayAndCheck(int frames, int& played) {
    for (int i = 0; i < frames; ++i) {
      h_->Step(1);
      ++played;
      double t = std::fmod(played / 60.0, 1.0);
      ASSERT_EQ(drawer_->sprite, Expected(t)) << "frame " << played << ", clip time " << t;
    }
  }
  eng::GameObject* unit_ = nullptr;
  eng::Animator* anim_ = nullptr;
  eng::SpriteRenderer* drawer_ = nullptr;
};

TEST_F(SpriteTrackTest, ShowsTheLastKeyAtOrBeforeTheTimeThroughEveryLoop) {
  ASSERT_TRUE(anim_->Play("Walk"));
  EXPECT_EQ(drawer_->sprite, Expected(0));
  int played = 0;
  PlayAndCheck(150, played);  // two and a half loops
}

TEST_F(SpriteTrackTest, ARestartShowsTheFirstKeyAgain) {
  ASSERT_TRUE(anim_->Play("Walk"));
  int played = 0;
  PlayAndCheck(40, played);  // past the third key
  ASSERT_TRUE(anim_->Play("Walk"));
  EXPECT_EQ(drawer_->sprite, Expected(0));
  played = 0;
  PlayAndCheck(70, played);
}

TEST_F(SpriteTrackTest, ASpriteSetFromOutsideIsSetBackOnTheNextFrame) {
  ASSERT_TRUE(anim_->Play("Walk"));
  int played = 0;
  PlayAndCheck(20, played);  // inside the tie's span: "T/box"
  drawer_->sprite = "T/dot";
  PlayAndCheck(1, played);
}

}  // namespace
}  // namespace kt
