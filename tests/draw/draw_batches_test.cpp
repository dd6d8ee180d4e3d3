// The batched order: commands of one texture run together wherever nothing they would jump
// over overlaps them, and overlapping drawings keep the picture's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/draw_batches.h"

namespace {

// Builds small pictures out of hand-made draw commands and checks the order and the number of runs
// that DrawBatches gives them. Page, SpriteAt and TextAt make the sprites and commands, and
// OrderOf runs the batching and returns the new order as indexes into the commands passed in. An
// order of 0, 2, 1 thus means that the third command moved ahead of the second to join the first.
eng::SpriteInfo Page(int page, int id) {
  eng::SpriteInfo s;
  s.width = s.height = 10;
  s.atlas.page = page;
  s.id = id;
  return s;
}

// Commands keep a pointer to their sprite, so these live for the whole program. kOwn has page -1,
// meaning it is in no atlas page and is batched by its id.
const eng::SpriteInfo kPage0 = Page(0, 0), kPage1 = Page(1, 1), kOwn = Page(-1, 2);

eng::DrawCommand SpriteAt(const eng::SpriteInfo& s, float x, float y, float size = 10) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Sprite;
  c.sprite = &s;
  c.center = {x, y};
  c.size = {size, size};
  return c;
}

// The box is given outright, 40 x 20 around the point, so overlap does not hang on measuring the
// text.
eng::DrawCommand TextAt(float x, float y) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Text;
  c.text = "12";
  c.fontPx = 10;
  c.box = {x - 20, y - 10, 40, 20};
  return c;
}

// Takes the commands by value so they can be moved into the picture. The run count is written only
// when the caller passes a place for it.
std::vector<uint32_t> OrderOf(std::vector<eng::DrawCommand> cmds, size_t* runs = nullptr) {
  eng::Picture pic;
  pic.width = 1000;
  pic.height = 1000;
  pic.commands = std::move(cmds);
  eng::DrawBatches b;
  b.Build(pic);
  if (runs) *runs = b.runs().size();
  return b.order();
}

TEST(DrawBatches, SpritesOfAPageJoinPastDrawingsTheyDoNotOverlap) {
  struct Case {
    std::string what;
    std::vector<eng::DrawCommand> cmds;
    std::vector<uint32_t> order;
    size_t runs;
  };
  const std::vector<Case> cases = {
      {"apart: the second of page 0 joins the first",
       {SpriteAt(kPage0, 100, 100), SpriteAt(kPage1, 300, 100), SpriteAt(kPage0, 500, 100)}, {0, 2, 1}, 2},
      {"overlapping the page-1 sprite between: the order stands",
       {SpriteAt(kPage0, 100, 100), SpriteAt(kPage1, 300, 100), SpriteAt(kPage0, 305, 100)}, {0, 1, 2}, 3},
      {"overlapping only its own run: it still joins",
       {SpriteAt(kPage0, 100, 100), SpriteAt(kPage1, 300, 100), SpriteAt(kPage0, 104, 100)}, {0, 2, 1}, 2},
      {"a turned sprite reaches further than its box",
       {SpriteAt(kPage0, 100, 100), SpriteAt(kPage1, 300, 100, 40), [] {
          auto c = SpriteAt(kPage0, 334, 100, 40);
          c.rotation = 45;
          return c;
        }()},
       {0, 1, 2}, 3},
      {"text joins nothing, and what overlaps it stays after it",
       {SpriteAt(kPage0, 100, 100), TextAt(300, 100), SpriteAt(kPage0, 700, 100), SpriteAt(kPage0, 300, 100)},
       {0, 2, 1, 3}, 3},
      {"wholly off the screen: left out; reaching onto it by a pixel: drawn",
       {SpriteAt(kPage0, -20, 500), SpriteAt(kPage0, 500, 1020), SpriteAt(kPage1, 1005, 500), SpriteAt(kPage0, 500, -5)}, {2, 3}, 2},
      {"pictures of their own batch by picture",
       {SpriteAt(kOwn, 100, 100), SpriteAt(kPage0, 300, 100), SpriteAt(kOwn, 500, 100)}, {0, 2, 1}, 2},
  };
  for (const Case& c : cases) {
    size_t runs = 0;
    EXPECT_EQ(OrderOf(c.cmds, &runs), c.order) << c.what;
    EXPECT_EQ(runs, c.runs) << c.what;
  }
}

TEST(DrawBatches, AClipKeepsItsOwnRun) {
  auto clipped = SpriteAt(kPage0, 500, 100);
  clipped.clipped = true;
  clipped.clip = {0, 0, 1000, 500};
  size_t runs = 0;
  // All three share a page, yet the clipped sprite is left out of the run. The last one passes
  // over it to join the first, as they do not overlap.
  EXPECT_EQ(OrderOf({SpriteAt(kPage0, 100, 100), clipped, SpriteAt(kPage0, 900, 900)}, &runs), (std::vector<uint32_t>{0, 2, 1}));
  EXPECT_EQ(runs, 2u);
}

TEST(DrawBatches, FillsAndLinesShareTheFlatRun) {
  eng::DrawCommand fill;
  fill.kind = eng::DrawCommand::Kind::Fill;
  fill.box = {0, 0, 50, 10};
  // The line lies far from the sprite between, so it can move ahead of it and join the fill.
  eng::DrawCommand line;
  line.kind = eng::DrawCommand::Kind::Line;
  line.a = {600, 600};
  line.b = {700, 600};
  size_t runs = 0;
  EXPECT_EQ(OrderOf({fill, SpriteAt(kPage0, 300, 300), line}, &runs), (std::vector<uint32_t>{0, 2, 1}));
  EXPECT_EQ(runs, 2u);
}

// A sprite bounds only the part of its picture that has pixels (its trim), mirrored with the
// copy and scaled with it; a turned one keeps its whole box. Bounds are a pixel generous.
TEST(DrawBatches, ASpriteIsBoundedByItsTrim) {
  eng::SpriteInfo s = Page(0, 3);
  s.width = 100;
  s.height = 50;
  s.atlas.trimX = 10;  // pixels in columns 10..39 and rows 5..24 (rows run downwards)
  s.atlas.trimY = 5;
  s.atlas.trimW = 30;
  s.atlas.trimH = 20;
  struct Case {
    const char* what;
    bool flipX, flipY;
    float rotation, scale;
    eng::Rect want;  // bottom-left origin, before the pixel of filtering
  };
  const Case cases[] = {
      {"as it is", false, false, 0, 1, {510, 525, 30, 20}},  // destination 500..600 x 500..550
      {"mirrored", true, false, 0, 1, {560, 525, 30, 20}},
      {"upside down", false, true, 0, 1, {510, 505, 30, 20}},
      {"twice the size", false, false, 0, 2, {470, 525, 60, 40}},
      {"turned", false, false, 90, 1, {525, 475, 50, 100}},
  };
  for (const Case& k : cases) {
    eng::DrawCommand c = SpriteAt(s, 550, 525);
    c.size = {100 * k.scale, 50 * k.scale};
    c.flipX = k.flipX;
    c.flipY = k.flipY;
    c.rotation = k.rotation;
    eng::Rect b = eng::CommandBounds(c);
    EXPECT_NEAR(b.x, k.want.x - 1, 1e-3) << k.what;
    EXPECT_NEAR(b.y, k.want.y - 1, 1e-3) << k.what;
    EXPECT_NEAR(b.w, k.want.w + 2, 1e-3) << k.what;
    EXPECT_NEAR(b.h, k.want.h + 2, 1e-3) << k.what;
  }
}

}  // namespace
