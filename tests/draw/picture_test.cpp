// What the picture of a frame holds: world drawers placed through the camera and sorted by
// layer, order and depth; sliced and radially filled images; text sizes; and the load-time
// errors for art that no file provides.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/camera.h"
#include "platform/draw/fonts.h"
#include "platform/draw/picture.h"
#include "platform/localization.h"
#include "platform/draw/renderers.h"

namespace kt {
namespace {

// Expected values are screen pixels with y counted upwards from the bottom. At 1920 x 1080 with a
// camera size of 5.4, 1080 / (2 * 5.4) gives 100 pixels per world unit, and the world origin lands
// on (960, 540) when the camera stands at x and y zero.
class PictureTest : public DrawTest {
 protected:
  // Builds a new picture from the engine as it stands, without stepping a frame, and keeps one
  // kind of command. The order of the commands is preserved, so an index in a test is a place in
  // the drawing order among commands of that kind.
  std::vector<eng::DrawCommand> Draw(eng::DrawCommand::Kind kind) {
    eng::Picture pic;
    eng::BuildPicture(h_->engine(), pic);
    std::vector<eng::DrawCommand> out;
    for (auto& c : pic.commands)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

TEST_F(PictureTest, WorldSpritesAreSortedByLayerThenOrderThenDepthFartherFirst) {
  Make();
  // The children are listed in a different order from the expected one, so drawing in hierarchy
  // order would fail. Body's world z is 1 + 50 = 51; sorted alone it would come before Far at 3.
  PlaceJson("World", R"({"name": "W", "children": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Top", "position": [0, 0, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box", "sortingLayer": 1}}]},
    {"name": "Near", "position": [1, -2, -2], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box"}}]},
    {"name": "Far", "position": [2, 3, 3], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box"}}]},
    {"name": "Ordered", "position": [3, 0, 9], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box", "sortingOrder": 5}}]},
    {"name": "Unit", "position": [4, 0, 1], "components": [{"type": "SortingGroup"}], "children": [
      {"name": "Shadow", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/dot", "sortingOrder": -1}}]},
      {"name": "Body", "position": [0, 0, 50], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/box", "sortingOrder": 2}}]}]}]})");
  h_->Step(1);
  auto cmds = Draw(eng::DrawCommand::Kind::Sprite);
  std::vector<float> xs;
  // Undoes the camera's projection: a centre at 1160 pixels becomes x = 2, which names Far,
  // because the sprites outside the unit all have different x positions.
  for (auto& c : cmds) xs.push_back((c.center.x - 960) / 100);
  // Far (z 3), the unit as one at z 1 (its shadow under its body, though the body's own z is
  // far behind), Near (z -2), then order 5, then layer 1.
  EXPECT_EQ(xs, (std::vector<float>{2, 4, 4, 1, 3, 0}));
  // Shadow and Body share x = 4, so the width tells them apart: the dot is 50 pixels wide here and
  // the box 200.
  EXPECT_EQ(cmds[1].size.x, 50);
}

TEST_F(PictureTest, ASpriteLandsWhereTheCameraShowsItsPosition) {
  struct Case { int w, h; float camSize; eng::Vec3 pos, scale, rot; eng::Vec2 centre, size; bool flipX; };
  for (const Case& c : {
           Case{1920, 1080, 5.4f, {1, 0.5f, 0}, {1, 1, 1}, {0, 0, 0}, {1060, 590}, {200, 100}, false},
           Case{1920, 1080, 5.4f, {0, 0, 0}, {2, 0.5f, 1}, {0, 180, 30}, {960, 540}, {400, 50}, true},
           Case{960, 540, 5.4f, {-1, 0, 0}, {-1, 1, 1}, {0, 0, 0}, {430, 270}, {100, 50}, true},
           Case{1920, 1080, 2.7f, {1, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1160, 540}, {400, 200}, false}}) {
    Make(c.w, c.h);
    auto* cam = h_->engine().CreateObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = c.camSize;
    auto* go = h_->engine().CreateObject("S");
    go->transform().SetLocalPosition(c.pos);
    go->transform().SetLocalScale(c.scale);
    go->transform().SetLocalEulerAngles(c.rot);
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = "T/box";
    sr->color = {1, 0, 0, 0.5f};
    auto cmds = Draw(eng::DrawCommand::Kind::Sprite);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NEAR(cmds[0].center.x, c.centre.x, 0.01);
    EXPECT_NEAR(cmds[0].center.y, c.centre.y, 0.01);
    EXPECT_NEAR(cmds[0].size.x, c.size.x, 0.01);
    EXPECT_NEAR(cmds[0].size.y, c.size.y, 0.01);
    EXPECT_EQ(cmds[0].flipX, c.flipX);
    EXPECT_EQ(cmds[0].rotation, c.rot.z);
    EXPECT_EQ(cmds[0].color, (eng::Color{1, 0, 0, 0.5f}));
    h_.reset();
  }
}

TEST_F(PictureTest, ACameraClearsItsViewportAndAMarginCameraDrawsNoWorld) {
  Make();
  PlaceJson("Cams", R"({"name": "C", "children": [
    {"name": "Black", "components": [{"type": "Camera", "fields": {"depth": -1, "drawsWorld": false}}]},
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera",
       "fields": {"viewportPosition": [0, 0.125], "viewportSize": [1, 0.75], "backgroundColor": [0.2, 0.4, 0.6, 1]}}]},
    {"name": "S", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/dot"}}]}]})");
  h_->Step(1);
  auto fills = Draw(eng::DrawCommand::Kind::Fill);
  // One fill per camera, the black one first. In the other order it would paint over the main
  // camera's background.
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].box, (eng::Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(fills[0].color, (eng::Color{0, 0, 0, 1}));
  // The band starts at 0.125 * 1080 = 135 and is 0.75 * 1080 = 810 high, which leaves 135 black
  // pixels above and below.
  EXPECT_EQ(fills[1].box, (eng::Rect{0, 135, 1920, 810}));
  auto sprites = Draw(eng::DrawCommand::Kind::Sprite);
  ASSERT_EQ(sprites.size(), 1u);  // once, by the main camera
  EXPECT_TRUE(sprites[0].clipped);
  // The clip equals the camera's viewport, so a world sprite that reaches past the band cannot
  // spill onto the black bars.
  EXPECT_EQ(sprites[0].clip, (eng::Rect{0, 135, 1920, 810}));
}

TEST_F(PictureTest, SlicedPanelsKeepTheirBorderAndRadialFillsCarryTheirAmount) {
  Make();
  const char* kImgs = R"({"name": "U", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1000, 500]}},
        {"type": "Image", "fields": {"sprite": "T/box", "type": "Sliced", "sliceBorder": 40}}]},
    {"name": "Cool", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
        {"type": "Image", "fields": {"sprite": "T/dot", "type": "Filled", "fillAmount": 0.25, "fillOrigin": "Right"}}]},
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "A\nB", "fontSize": 40}}]}]})";
  PlaceJson("Imgs", kImgs);
  h_->Step(1);
  auto sprites = Draw(eng::DrawCommand::Kind::Sprite);
  // The nine are the 3 x 3 pieces of the sliced panel, with the top-left corner at index 0 and the
  // middle at 4. The filled image is a RadialSprite and is not counted here.
  ASSERT_EQ(sprites.size(), 9u);
  // Corner: the top-left 40 x 40 of the picture, drawn 40 x 40 at the panel's top-left.
  EXPECT_EQ(sprites[0].src, (eng::Rect{0, 0, 40, 40}));
  EXPECT_EQ(sprites[0].size, (eng::Vec2{40, 40}));
  // A 1000 x 500 panel centred on (960, 540) has its left edge at 460 and its top at 790; the
  // corner's centre lies half a border, 20, inside both.
  EXPECT_EQ(sprites[0].center, (eng::Vec2{460 + 20, 790 - 20}));
  // Both borders come off each side: 1000 - 80 = 920 and 500 - 80 = 420.
  EXPECT_EQ(sprites[4].size, (eng::Vec2{920, 420}));  // the middle stretches
  auto radial = Draw(eng::DrawCommand::Kind::RadialSprite);
  ASSERT_EQ(radial.size(), 1u);
  EXPECT_EQ(radial[0].fill, 0.25f);
  EXPECT_EQ(radial[0].fillStart, 90.0f);
  auto texts = Draw(eng::DrawCommand::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "A\nB");
  EXPECT_EQ(texts[0].fontPx, 40);
  h_.reset();
  Make(960, 540);  // half the reference size: the text halves too
  PlaceJson("Imgs", kImgs);
  EXPECT_EQ(Draw(eng::DrawCommand::Kind::Text)[0].fontPx, 20);
}

// The per-language swap of the font settings: a label asking for a font is drawn in the
// language's own one only while that language is current; a swap naming no font is an error.
TEST_F(PictureTest, ALanguagesFontStandsInOnlyInThatLanguage) {
  WriteText(root_ / "config/Fonts.json", R"({"fonts": [{"name": "default", "pattern": "Comic Neue:bold"},
      {"name": "vi", "pattern": "DejaVu Sans:bold"}],
    "byLanguage": [{"language": "Vietnamese", "font": "default", "drawnIn": "vi"}]})");
  eng::Fonts::ClearCache();
  Make();
  EXPECT_EQ(eng::Fonts::ForCurrentLanguage(""), "");
  eng::Localization::SetCurrentLanguage(eng::Language::Vietnamese);
  EXPECT_EQ(eng::Fonts::ForCurrentLanguage(""), "vi");
  EXPECT_EQ(eng::Fonts::ForCurrentLanguage("default"), "vi");
  EXPECT_EQ(eng::Fonts::ForCurrentLanguage("vi"), "vi");
  eng::Localization::Reset();

  WriteText(root_ / "config/Fonts.json", R"({"fonts": [{"name": "default", "pattern": "Comic Neue:bold"}],
    "byLanguage": [{"language": "Vietnamese", "font": "default", "drawnIn": "gothic"}]})");
  eng::Fonts::ClearCache();
  std::string error;
  eng::Fonts::Table(&error);
  EXPECT_NE(error.find("config/Fonts.json"), std::string::npos) << error;
  EXPECT_NE(error.find("byLanguage"), std::string::npos) << error;
  WriteText(root_ / "config/Fonts.json", R"({"fonts": [{"name": "default", "pattern": "Comic Neue:bold"}],
    "byLanguage": [{"language": "Elvish", "font": "default", "drawnIn": "default"}]})");
  eng::Fonts::ClearCache();
  eng::Fonts::Table(&error);
  EXPECT_NE(error.find("language"), std::string::npos) << error;
}

TEST_F(PictureTest, ArtThatNoFileProvidesFailsTheTemplateAndNamesTheFile) {
  Make();
  // The file exists but holds plain words, so its case gets past the missing-file check and fails
  // on the content.
  WriteText(root_ / "Art/T/broken.png", "not a picture at all, only words");
  struct Case { std::string json, expect; };
  for (const Case& c : {
           Case{R"({"components": [{"type": "SpriteRenderer", "fields": {"sprite": "T/nothing"}}]})", "Art/T/nothing.png"},
           Case{R"({"components": [{"type": "Image", "fields": {"sprite": "T/broken"}}]})", "T/broken.png is not a PNG"},
           Case{R"({"components": [{"type": "Image", "fields": {"sprite": "../secret"}}]})", "leaves the Art folder"},
           Case{R"({"components": [{"type": "Text", "fields": {"font": "gothic"}}]})", "config/Fonts.json (default)"},
           Case{R"({"components": [{"type": "LineRenderer", "fields": {"positions": [[0, 0]]}}]})", "two points"}}) {
    std::string err = LoadErrorOf("Bad", c.json);
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    // Every case is loaded under the name Bad, so what was cached for one must be dropped before
    // the next is read.
    eng::Resources::ClearCache();
  }
  // A sprite that code sets later is reported when it is to be drawn.
  h_->engine().CreateObject("Main Camera")->AddComponent<eng::Camera>();
  auto* go = h_->engine().CreateObject("Late");
  go->AddComponent<eng::SpriteRenderer>()->sprite = "T/gone";
  // Setting the field from code skips the template's load check. Building the picture leaves the
  // sprite out and writes the log lines checked next, so this call has to come before them.
  EXPECT_TRUE(Draw(eng::DrawCommand::Kind::Sprite).empty());
  EXPECT_TRUE(eng::Log::Contains("cannot draw sprite 'T/gone'"));
  EXPECT_TRUE(eng::Log::Contains("Art/T/gone.png"));
}

TEST_F(PictureTest, LinesAndWorldTextFollowTheCamera) {
  Make();
  PlaceJson("Fx", R"({"name": "F", "children": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Beam", "position": [1, 1, 0], "components": [{"type": "LineRenderer", "fields": {
        "positions": [[0, 0, 0], [2, 0, 0]], "useWorldSpace": false, "startWidth": 0.2, "endWidth": 0.1}}]},
    {"name": "Coin", "position": [-1, 0, 0], "components": [{"type": "TextMesh", "fields": {"text": "+10", "fontSize": 50}}]}]})");
  h_->Step(1);
  auto lines = Draw(eng::DrawCommand::Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  // With useWorldSpace off, the points are offsets from Beam at (1, 1): the line runs from world
  // (1, 1) to (3, 1), and its start width is 0.2 * 100 = 20 pixels.
  EXPECT_EQ(lines[0].a, (eng::Vec2{1060, 640}));
  EXPECT_EQ(lines[0].b, (eng::Vec2{1260, 640}));
  EXPECT_NEAR(lines[0].widthA, 20, 1e-3);
  auto texts = Draw(eng::DrawCommand::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0].fontPx, 50, 1e-3);
  // The box's middle is compared, not its left edge, so the check does not depend on how wide the
  // text is: 960 - 100 = 860.
  EXPECT_NEAR(texts[0].box.x + texts[0].box.w / 2, 860, 1e-3);
}

}  // namespace
}  // namespace kt
