// The user-interface kit on the headless backend: layout on the reference canvas, the
// letterbox, pointer routing to buttons (and not to the world below), looks, scroll views and
// dropdowns.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "platform/camera.h"
#include "platform/draw/picture.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace kt {
namespace {

struct Clicked : eng::Component {
  int n = 0;
  void OnMouseDown() override { ++n; }
};

const char* kScene = R"({"name": "Root", "children": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [800, 600]}},
                                     {"type": "Image", "fields": {"sprite": "T/box"}}],
     "children": [
      {"name": "Ok", "position": [0, -200],
       "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
                      {"type": "Image", "fields": {"sprite": "T/box"}}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "OK"}}]}]}]}]}]})";

class UiTest : public DrawTest {
 protected:
  void Build(int w = 1920, int h = 1080) {
    Make(w, h);
    root = PlaceJson("Scenes/UiTest", kScene);
    ASSERT_NE(root, nullptr);
    ok = root->transform().Find("UI/Panel/Ok")->gameObject()->GetComponent<eng::Button>();
    ok->AddListener([this] { ++presses; });
    // A world collider right under the button, and one off to the side.
    auto* under = h_->engine().CreateObject("Under");
    under->transform().SetLocalPosition({0, -2, 0});
    under->AddComponent<eng::BoxCollider2D>()->size = {4, 4};
    underHits = under->AddComponent<Clicked>();
    h_->Step(1);
  }
  // The screen point of a reference-canvas point.
  eng::Vec2 Screen(eng::Vec2 ref) {
    auto* c = root->transform().Find("UI")->gameObject()->GetComponent<eng::Canvas>();
    return c->CanvasToScreen(ref);
  }
  eng::GameObject* root = nullptr;
  eng::Button* ok = nullptr;
  Clicked* underHits = nullptr;
  int presses = 0;
};

TEST_F(UiTest, ATapOnAButtonRunsItsHandlerAndTheWorldBelowDoesNotHearIt) {
  Build();
  h_->TouchScreen(Screen({960, 340}));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(underHits->n, 0);
  // The panel is no button but still covers the world: a tap on it reaches nothing.
  h_->TouchScreen(Screen({700, 600}));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(underHits->n, 0);
  // Outside the panel the world gets the press (the collider spans world y -4..0).
  h_->TouchScreen(Screen({960, 200}));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(underHits->n, 1);
}

TEST_F(UiTest, TheLetterboxKeepsButtonsWhereTheyAreDrawn) {
  struct Case { int w, h; eng::Rect canvas; };
  for (Case c : {Case{1920, 1080, {0, 0, 1920, 1080}}, Case{1440, 1080, {0, 135, 1440, 810}},
                 Case{2520, 1080, {300, 0, 1920, 1080}}, Case{1280, 720, {0, 0, 1280, 720}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Build(c.w, c.h);
    auto* canvas = root->transform().Find("UI")->gameObject()->GetComponent<eng::Canvas>();
    EXPECT_EQ(canvas->ScreenRect(), c.canvas);
    float k = c.canvas.h / 1080;
    eng::Vec2 centre{c.canvas.x + 960 * k, c.canvas.y + 340 * k};
    // The button's picture is centred there, at its size scaled evenly.
    eng::Picture pic;
    eng::BuildPicture(h_->engine(), pic);
    bool drawn = false;
    for (auto& cmd : pic.commands)
      if (cmd.kind == eng::DrawCommand::Kind::Sprite && std::abs(cmd.size.x - 200 * k) < 0.01f &&
          std::abs(cmd.center.x - centre.x) < 0.01f && std::abs(cmd.center.y - centre.y) < 0.01f)
        drawn = true;
    EXPECT_TRUE(drawn);
    presses = 0;
    h_->TouchScreen({centre.x + 90 * k, centre.y + 45 * k});  // near its corner: still on it
    h_->TouchScreen({centre.x + 110 * k, centre.y});          // just off it: on the panel
    EXPECT_EQ(presses, 1);
    h_.reset();
  }
}

TEST_F(UiTest, PressedAndDisabledLooksTintEverythingUnderTheButton) {
  Build();
  auto tintsOf = [&] {
    eng::Picture pic;
    eng::BuildPicture(h_->engine(), pic);
    std::vector<eng::DrawCommand> out;
    for (auto& c : pic.commands)
      if ((c.kind == eng::DrawCommand::Kind::Sprite && c.size.y < 150) || c.kind == eng::DrawCommand::Kind::Text)
        out.push_back(c);
    return out;  // the button's image and its label
  };
  auto normal = tintsOf();
  ASSERT_EQ(normal.size(), 2u);
  EXPECT_EQ(normal[0].color, (eng::Color{1, 1, 1, 1}));
  eng::Input::FeedPointerDown(Screen({960, 340}));
  h_->Step(1);
  auto held = tintsOf();
  EXPECT_EQ(held[0].color, ok->pressedColor);
  EXPECT_NEAR(held[0].size.x, 200 * ok->pressedScale, 0.01);
  EXPECT_EQ(held[1].color, ok->pressedColor);  // the white label darkens with it
  // Released away from the button: no press, back to normal.
  eng::Input::FeedPointerMove(Screen({100, 100}));
  eng::Input::FeedPointerUp(Screen({100, 100}));
  h_->Step(1);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(tintsOf()[0].color, (eng::Color{1, 1, 1, 1}));
  ok->interactable = false;
  EXPECT_EQ(tintsOf()[0].color, ok->disabledColor);
  h_->TouchScreen(Screen({960, 340}));
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(underHits->n, 0);  // a disabled button still covers the world
}

TEST_F(UiTest, AnInactiveButtonNeitherDrawsNorTakesPresses) {
  Build();
  ok->gameObject()->SetActive(false);
  h_->TouchScreen(Screen({960, 340}));
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(h_->PressButton("Root/UI/Panel/Ok"));
}

const char* kScroll = R"({"name": "S", "components": [{"type": "Canvas"}], "children": [
  {"name": "View", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}},
                                  {"type": "Image", "fields": {"sprite": "T/box"}},
                                  {"type": "ScrollView", "fields": {"content": "View/Content"}}],
   "children": [{"name": "Content", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1400]}}],
     "children": [{"name": "Item", "position": [0, -100], "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [300, 120]}},
       {"type": "Image", "fields": {"sprite": "T/box"}}, {"type": "Button"}]}]}]}]})";

TEST_F(UiTest, AScrollViewFollowsDragsAndTheWheelWithinItsEnds) {
  Make();
  auto* s = PlaceJson("Scroll", kScroll);
  h_->Step(1);
  auto* sv = s->transform().Find("View")->gameObject()->GetComponent<eng::ScrollView>();
  auto* item = s->transform().Find("View/Content/Item")->gameObject()->GetComponent<eng::Button>();
  int itemPresses = 0;
  item->AddListener([&] { ++itemPresses; });
  EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-4);  // shows the top
  // The item sits at the view's top, 100 below its edge: canvas y = 740 - 100 = 640.
  eng::Input::FeedPointerDown({960, 640});
  h_->Step(1);
  for (int i = 1; i <= 5; ++i) {
    eng::Input::FeedPointerMove({960, 640 + 40.0f * i});
    h_->Step(1);
  }
  eng::Input::FeedPointerUp({960, 840});
  h_->Step(1);
  EXPECT_EQ(itemPresses, 0);  // a drag is not a tap
  EXPECT_NEAR(sv->normalizedPosition().y, 1 - 200.0 / 1000, 1e-3);
  // The wheel towards the user scrolls further down; far enough, it stops at the bottom.
  eng::Input::FeedPointerMove({960, 540});
  eng::Input::FeedWheel(-1);
  h_->Step(1);
  EXPECT_NEAR(sv->normalizedPosition().y, 1 - 320.0 / 1000, 1e-3);
  eng::Input::FeedWheel(-50);
  h_->Step(1);
  EXPECT_NEAR(sv->normalizedPosition().y, 0, 1e-4);
  sv->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-4);
  h_->TouchScreen({960, 640});
  EXPECT_EQ(itemPresses, 1);
  // Scrolled away, the item is clipped by the view: a tap where it would be misses it.
  sv->SetNormalizedPosition({0, 0});
  h_->TouchScreen({960, 640});
  EXPECT_EQ(itemPresses, 1);
}

const char* kDropdown = R"({"name": "D", "components": [{"type": "Canvas"}], "children": [
  {"name": "Pick", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 80]}},
      {"type": "Image", "fields": {"sprite": "T/box"}},
      {"type": "Dropdown", "fields": {"options": ["English", "Spanish", "Vietnamese"], "captionText": "Pick/Label",
                                      "listSprite": "T/box", "itemSprite": "T/dot", "itemHeight": 60}}],
   "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})";

TEST_F(UiTest, ADropdownOpensOnATapAndPicksTheOptionTapped) {
  Make();
  auto* d = PlaceJson("Drop", kDropdown)->transform().Find("Pick")->gameObject()->GetComponent<eng::Dropdown>();
  auto* label = d->captionText.get();
  std::vector<int> heard;
  d->AddValueChangedListener([&](int v) { heard.push_back(v); });
  h_->Step(1);
  EXPECT_EQ(label->text, "English");
  h_->TouchScreen({960, 540});
  ASSERT_TRUE(d->isOpen());
  // The list hangs below the control: 8 of padding, then 60 per option, from y = 500 down.
  h_->TouchScreen({960, 500 - 8 - 60 * 2 - 30});
  EXPECT_FALSE(d->isOpen());
  EXPECT_EQ(heard, std::vector<int>{2});
  EXPECT_EQ(label->text, "Vietnamese");
  // Opened again, a tap elsewhere only closes it.
  h_->TouchScreen({960, 540});
  h_->TouchScreen({100, 1000});
  EXPECT_FALSE(d->isOpen());
  EXPECT_EQ(heard, std::vector<int>{2});
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

const char* kLayers = R"({"name": "L", "children": [
  {"name": "Popup Camera", "components": [{"type": "Camera", "fields": {"viewportPosition": [0, 0.125], "viewportSize": [1, 0.75]}}]},
  {"name": "Game", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}], "children": [
    {"name": "Go", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}},
                                  {"type": "Image", "fields": {"sprite": "T/box"}}, {"type": "Button"}]}]},
  {"name": "Popups", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera",
                                     "worldCamera": "Popup Camera", "sortingOrder": 200}}], "children": [
    {"name": "Cover", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
                                     {"type": "Image", "fields": {"sprite": "T/box"}}]}]}]})";

TEST_F(DrawTest, TheCanvasDrawnOnTopTakesThePressAndACameraCanvasFitsItsViewport) {
  Make(1440, 1080);
  auto* root = PlaceJson("Layers", kLayers);
  h_->Step(1);
  auto* popups = root->transform().Find("Popups")->gameObject()->GetComponent<eng::Canvas>();
  auto* game = root->transform().Find("Game")->gameObject()->GetComponent<eng::Canvas>();
  // The popup camera's band is already 16:9; the game canvas letterboxes the whole screen.
  EXPECT_EQ(popups->ScreenRect(), (eng::Rect{0, 135, 1440, 810}));
  EXPECT_EQ(game->ScreenRect(), (eng::Rect{0, 135, 1440, 810}));
  auto* go = root->transform().Find("Game/Go")->gameObject()->GetComponent<eng::Button>();
  int presses = 0;
  go->AddListener([&] { ++presses; });
  h_->TouchScreen({720, 540});  // on both: the popup's cover is on top
  EXPECT_EQ(presses, 0);
  h_->TouchScreen({720 + 90, 540});  // beside the cover, still on the button
  EXPECT_EQ(presses, 1);
  root->transform().Find("Popups/Cover")->gameObject()->SetActive(false);
  h_->TouchScreen({720, 540});
  EXPECT_EQ(presses, 2);
}

// Overlapping siblings, a child reaching over the next sibling, a control that lets presses
// through, a scaled child, a scroll view's clipped content and an inactive cover.
const char* kOverlaps = R"({"name": "Stack", "components": [{"type": "Canvas"}], "children": [
  {"name": "Back", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1200, 800]}},
                                  {"type": "Image", "fields": {"sprite": "T/box"}}],
   "children": [{"name": "Wide", "position": [300, 0], "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [600, 200]}}, {"type": "Image", "fields": {"sprite": "T/box"}}]}]},
  {"name": "Front", "position": [400, 0], "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [500, 500]}}, {"type": "Image", "fields": {"sprite": "T/box"}},
      {"type": "Button"}],
   "children": [
     {"name": "Ghost", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
                                      {"type": "Image", "fields": {"sprite": "T/box", "raycastTarget": false}}]},
     {"name": "Small", "position": [0, 150], "scale": [0.5, 0.5, 1], "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}}, {"type": "Image", "fields": {"sprite": "T/box"}}]}]},
  {"name": "View", "position": [-450, 0], "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}}, {"type": "Image", "fields": {"sprite": "T/box"}},
      {"type": "ScrollView", "fields": {"content": "View/Content"}}],
   "children": [{"name": "Content", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1400]}}],
     "children": [
       {"name": "Item", "position": [0, -100], "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [280, 120]}},
         {"type": "Image", "fields": {"sprite": "T/box"}}]},
       {"name": "Below", "position": [0, -600], "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [280, 120]}},
         {"type": "Image", "fields": {"sprite": "T/box"}}]}]}]},
  {"name": "Cover", "active": false, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1920, 1080]}},
                                                    {"type": "Image", "fields": {"sprite": "T/box"}}]}]})";

TEST_F(DrawTest, APressLandsOnTheTopmostControlDrawnThereAndNowhereElse) {
  Make();
  eng::GameObject* root = PlaceJson("Stack", kOverlaps);
  ASSERT_NE(root, nullptr);
  h_->Step(1);
  auto* canvas = root->GetComponent<eng::Canvas>();
  std::vector<eng::UiNode> drawn;
  eng::LayoutCanvas(*canvas, drawn);
  // What is drawn last at a point, among controls that take presses.
  auto drawnOnTop = [&](eng::Vec2 p) -> eng::GameObject* {
    for (auto n = drawn.rbegin(); n != drawn.rend(); ++n) {
      auto* im = n->go->GetComponent<eng::Image>();
      if (im && im->raycastTarget && n->rect.Contains(p) && (!n->clipped || n->clip.Contains(p))) return n->go;
    }
    return nullptr;
  };
  std::map<std::string, int> hits;
  for (float x = 10; x < 1920; x += 20)
    for (float y = 10; y < 1080; y += 20) {
      eng::UiHit hit = eng::UISystem::Get().HitTest(canvas->CanvasToScreen({x, y}));
      ASSERT_EQ(hit.target, drawnOnTop({x, y})) << "at " << x << ", " << y;
      if (hit.target) ++hits[hit.target->name];
    }
  for (const char* name : {"Back", "Wide", "Front", "Small", "View", "Item"}) EXPECT_GT(hits[name], 0) << name;
  for (const char* name : {"Ghost", "Below", "Cover", "Stack"}) EXPECT_EQ(hits.count(name), 0u) << name;
  // Where the wide child of the back panel runs under the front panel, the front one takes it.
  EXPECT_EQ(eng::UISystem::Get().HitTest(canvas->CanvasToScreen({960 + 500, 540})).target->name, "Front");
}

}  // namespace
}  // namespace kt
