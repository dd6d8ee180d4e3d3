// The gallery scene on the real content, headless: it loads (every sprite it names exists,
// every clip and font setting reads), and a tap on its press button reaches the handler.
#include <gtest/gtest.h>

#include "platform/headless/harness.h"
#include "platform/input_script.h"
#include "platform/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

TEST(GalleryScene, LoadsAndItsPressButtonLightsTheLamp) {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  eng::Harness h(o);
  eng::LoadError err;
  ASSERT_NE(eng::Resources::LoadTemplate("Scenes/Gallery", &err), nullptr) << err.ToString();
  ASSERT_TRUE(h.OpenScene("Gallery"));
  auto* lamp = h.Find("Gallery/Canvas/Buttons/Lamp")->GetComponent<eng::Image>();
  auto* count = h.Find("Gallery/Canvas/Buttons/Count")->GetComponent<eng::Text>();
  EXPECT_EQ(lamp->sprite, "UI/lock");
  // PRESS ME is at (290, 725) of the picture, from the top left.
  h.TouchScreen(eng::ScriptedBackend::ToScreen({290, 725}));
  EXPECT_EQ(lamp->sprite, "UI/tick");
  EXPECT_EQ(count->text, "Pressed 1 time");
  h.TouchScreen(eng::ScriptedBackend::ToScreen({290, 725}));
  EXPECT_EQ(count->text, "Pressed 2 times");
  // The disabled button takes no press and changes nothing.
  h.TouchScreen(eng::ScriptedBackend::ToScreen({740, 550}));
  EXPECT_EQ(count->text, "Pressed 2 times");
}

}  // namespace
