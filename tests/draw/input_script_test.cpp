// Input scripts: the text format (and its errors, with file and line), and the steps fed to
// the game at the frames they name, through the same routing as a real pointer.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace kt {
namespace {

TEST(InputScriptFormat, ReadsStepsAndNamesTheLineOfAMistake) {
  eng::InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("# a demo\n10 tap 960 540\n\n1.5s wheel -2  # scroll\n20 back\n30 screenshot out.png\n31 quit\n", "demo.txt", err)) << err;
  ASSERT_EQ(s.steps().size(), 5u);
  EXPECT_EQ(s.steps()[0].frame, 10);
  EXPECT_EQ(s.steps()[0].point, (eng::Vec2{960, 540}));
  EXPECT_EQ(s.steps()[1].seconds, 1.5);
  EXPECT_EQ(s.steps()[1].amount, -2);
  EXPECT_EQ(s.steps()[3].file, "out.png");
  struct Case { std::string text, expect; };
  for (const Case& c : {Case{"0 tap 1 1", "demo.txt:1: expected a frame number"},
                        Case{"\n5 tap 10", "demo.txt:2: tap needs a point"},
                        Case{"5 tap 2000 10", "outside the 1920 x 1080"},
                        Case{"5 jump", "unknown action 'jump'"},
                        Case{"5 back now", "back takes nothing more"},
                        Case{"5 hover 10", "hover needs a point"},
                        Case{"5 key", "key needs a letter, a digit or space"},
                        Case{"5 key ff", "key needs a letter, a digit or space"},
                        Case{"5 key !", "key needs a letter, a digit or space"},
                        Case{"soon tap 1 1", "not 'soon'"}}) {
    eng::InputScript bad;
    EXPECT_FALSE(bad.Parse(c.text, "demo.txt", err));
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

TEST_F(DrawTest, AScriptedTapPressesTheButtonDrawnThere) {
  Make(1440, 1080);  // a 4:3 screen: the script's reference points follow the picture
  PlaceJson("Ui", R"({"name": "U", "components": [{"type": "Canvas"}], "children": [
    {"name": "B", "position": [-660, 340], "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"sprite": "T/box"}}, {"type": "Button"}]}]})");
  auto* b = h_->Find("U/B")->GetComponent<eng::Button>();
  int presses = 0;
  b->AddListener([&] { ++presses; });
  // Script points are of the engine's whole screen (the window backend's screen is always the
  // 16:9 picture). Here the canvas is letterboxed into 1440 x 1080 at y 135..945, so the
  // button, at canvas (300, 880), is at screen (225, 795): the script's (300, 260).
  eng::InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("3 tap 300 260\n6 tap 300 600\n8 back\n", "t", err)) << err;
  eng::ScriptedBackend sb(h_->backend(), s);
  std::vector<bool> back;
  for (int i = 0; i < 9; ++i) {
    sb.PumpEvents();
    back.push_back(eng::Input::BackReleased());
    h_->engine().Frame(1.0 / 60);
  }
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(back, (std::vector<bool>{false, false, false, false, false, false, false, true, false}));
}

// A mouse resting on a button hovers it (no press); a finger's press does not. Keys are heard
// in the frame they go down only.
TEST_F(DrawTest, AScriptedMouseRestsOnAButtonAndKeysAreHeardForOneFrame) {
  Make(1920, 1080);
  PlaceJson("Ui", R"({"name": "U", "components": [{"type": "Canvas"}], "children": [
    {"name": "B", "position": [-660, 340], "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"sprite": "T/box"}}, {"type": "Button"}]}]})");
  auto* b = h_->Find("U/B")->GetComponent<eng::Button>();
  int presses = 0;
  b->AddListener([&] { ++presses; });
  eng::InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("2 hover 300 200\n4 hover 900 700\n5 key space\n6 key F\n", "t", err)) << err;
  eng::ScriptedBackend sb(h_->backend(), s);
  std::vector<bool> onButton, space, f;
  for (int i = 0; i < 7; ++i) {
    sb.PumpEvents();
    onButton.push_back(eng::UISystem::Get().HoveredButton() == b);
    space.push_back(eng::Input::KeyPressed(' '));
    f.push_back(eng::Input::KeyPressed('f'));
    h_->engine().Frame(1.0 / 60);
  }
  EXPECT_EQ(onButton, (std::vector<bool>{false, true, true, false, false, false, false}));
  EXPECT_EQ(space, (std::vector<bool>{false, false, false, false, true, false, false}));
  EXPECT_EQ(f, (std::vector<bool>{false, false, false, false, false, true, false})) << "keys are known by their lower case";
  EXPECT_EQ(presses, 0) << "resting on a button does not press it";
  // A finger: its press lands on the button, but nothing hovers.
  eng::Input::FeedHoverLeft();
  eng::Input::FeedPointerDown({300, 880});
  EXPECT_EQ(eng::UISystem::Get().HoveredButton(), nullptr);
}

}  // namespace
}  // namespace kt
