// The layout reads an object's rect, button, canvas and scroll view, each the first of its kind
// on the object, wherever it sits among the other components: a second rect or button on the
// same object changes nothing, a scroll view listed last still clips, a canvas inside another
// keeps its own scale out. Drawing and presses read the same layout.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace kt {
namespace {

constexpr const char* kParts = R"({"name": "Parts", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "Twin", "position": [-400, 0], "scale": [1, 1, 1], "components": [
        {"type": "Image", "fields": {"sprite": "T/box"}},
        {"type": "Button", "fields": {"pressedScale": 0.5}},
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100], "pivot": [0, 0]}},
        {"type": "RectTransform", "fields": {"sizeDelta": [800, 800]}},
        {"type": "Button", "fields": {"pressedScale": 2}}]},
    {"name": "View", "position": [400, 0], "components": [
        {"type": "Image", "fields": {"sprite": "T/box"}},
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}},
        {"type": "ScrollView", "fields": {"content": "View/Content"}}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}],
       "children": [{"name": "Tall", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [100, 1000]}}, {"type": "Image", "fields": {"sprite": "T/box"}}]}]}]}]})";

const eng::UiNode* NodeOf(const std::vector<eng::UiNode>& nodes, const std::string& name) {
  for (const eng::UiNode& n : nodes)
    if (n.go->name == name) return &n;
  return nullptr;
}

TEST_F(DrawTest, TheLayoutReadsTheFirstOfEachPartWhereverItSits) {
  Make();
  eng::GameObject* root = PlaceJson("Parts", kParts);
  ASSERT_NE(root, nullptr);
  h_->Step(1);
  auto* canvas = root->GetComponent<eng::Canvas>();
  eng::GameObject* twin = root->transform().Find("Twin")->gameObject();
  // Held, the first button shrinks its object about the first rect's pivot (its lower left).
  twin->GetComponent<eng::Button>()->SetHeld(true);
  std::vector<eng::UiNode> drawn;
  eng::LayoutCanvas(*canvas, drawn);
  const eng::UiNode* t = NodeOf(drawn, "Twin");
  ASSERT_NE(t, nullptr);
  const float left = 960 - 400, bottom = 540;  // the first rect's pivot, at the object's place
  EXPECT_FLOAT_EQ(t->rect.x, left);
  EXPECT_FLOAT_EQ(t->rect.y, bottom);
  EXPECT_FLOAT_EQ(t->rect.w, 100);  // 200 x 100 at half size
  EXPECT_FLOAT_EQ(t->rect.h, 50);
  // The scroll view, listed last, clips its content to itself.
  const eng::UiNode* tall = NodeOf(drawn, "Tall");
  ASSERT_NE(tall, nullptr);
  EXPECT_TRUE(tall->clipped);
  EXPECT_FLOAT_EQ(tall->clip.h, 300);
  // A press reads the same layout: inside the shrunk rect it lands, in what was cut off it does not.
  auto pressAt = [&](float x, float y) { return eng::UISystem::Get().HitTest(canvas->CanvasToScreen({x, y})).target; };
  EXPECT_EQ(pressAt(left + 90, bottom + 40), twin);
  EXPECT_NE(pressAt(left + 150, bottom + 80), twin);
  eng::GameObject* tallObject = root->transform().Find("View/Content/Tall")->gameObject();
  EXPECT_EQ(pressAt(960 + 400, 540 + 100), tallObject);
  EXPECT_NE(pressAt(960 + 400, 540 + 400), tallObject) << "past the view's clip";
}

}  // namespace
}  // namespace kt
