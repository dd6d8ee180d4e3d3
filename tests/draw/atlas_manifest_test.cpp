// The sprite table reads the atlas manifest the packer writes: a packed sprite knows its page
// and trimmed part and keeps its whole picture's size; a manifest that does not read is
// named with its line and left aside, every sprite then drawn from its own picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "platform/draw/sprites.h"
#include "platform/log.h"

namespace {

class AtlasManifest : public kt::DrawTest {};

TEST_F(AtlasManifest, APackedSpriteKnowsItsPageAndItsWholeSize) {
  kt::WriteText(root_ / "Atlas/atlas.txt",
                "keltrovia-atlas 1\npage\tpage_0.page\t256\t128\n"
                "sprite\tT/box\t0\t2\t2\t10\t5\t180\t90\t200\t100\n");
  eng::Sprites::ClearCache();
  const eng::SpriteInfo* box = eng::Sprites::Find("T/box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 200);
  EXPECT_EQ(box->height, 100);
  EXPECT_EQ(box->atlas.page, 0);
  EXPECT_EQ(box->atlas.x, 2);
  EXPECT_EQ(box->atlas.trimX, 10);
  EXPECT_EQ(box->atlas.trimW, 180);
  ASSERT_EQ(eng::Sprites::Pages().size(), 1u);
  EXPECT_EQ(eng::Sprites::Pages()[0].file, root_.string() + "/Atlas/page_0.page");
  // A sprite the atlas does not hold is its own picture.
  const eng::SpriteInfo* dot = eng::Sprites::Find("T/dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->atlas.page, -1);
  EXPECT_EQ(dot->width, 50);
  EXPECT_NE(dot->id, box->id);
}

TEST_F(AtlasManifest, AManifestThatDoesNotReadIsNamedAndLeftAside) {
  struct Case {
    std::string what, text, error;
  };
  const std::vector<Case> cases = {
      {"another file", "not an atlas\n", "line 1: not an atlas manifest of this game"},
      {"a sprite off its page", "keltrovia-atlas 1\npage\tpage_0.page\t64\t64\nsprite\tT/box\t0\t2\t2\t0\t0\t180\t90\t200\t100\n",
       "line 3: the sprite 'T/box' lies outside its page or its picture"},
      {"a page that is not there", "keltrovia-atlas 1\nsprite\tT/box\t0\t0\t0\t0\t0\t10\t10\t200\t100\n",
       "line 2: the sprite 'T/box' lies outside its page or its picture"},
      {"a number that is not one", "keltrovia-atlas 1\npage\tpage_0.page\t256\t128\nsprite\tT/box\t0\tx\t2\t0\t0\t10\t10\t200\t100\n",
       "line 3: a sprite needs nine whole numbers"},
      {"a page file outside the atlas folder", "keltrovia-atlas 1\npage\t../page_0.page\t256\t128\n",
       "line 2: a page needs a file name, a width and a height"},
  };
  for (const Case& c : cases) {
    kt::WriteText(root_ / "Atlas/atlas.txt", c.text);
    eng::Sprites::ClearCache();
    eng::Log::Clear();
    const eng::SpriteInfo* box = eng::Sprites::Find("T/box");
    ASSERT_NE(box, nullptr) << c.what;
    EXPECT_EQ(box->atlas.page, -1) << c.what;
    EXPECT_EQ(box->width, 200) << c.what;  // from its own picture
    EXPECT_TRUE(eng::Log::Contains(root_.string() + "/Atlas/atlas.txt " + c.error)) << c.what;
    EXPECT_TRUE(eng::Sprites::Pages().empty()) << c.what;
  }
}

// The sprites that come along with one when the window first draws it: an enemy kind's
// frames, the numbered frames or levels of one name, nothing of another page.
TEST_F(AtlasManifest, ASpritesFamilyIsItsKindOrItsNumberedSiblingsOnItsPage) {
  std::string text = "keltrovia-atlas 1\npage\tpage_0.page\t256\t256\npage\tpage_1.page\t256\t256\n";
  const char* onPage0[] = {"Enemies/wolf/walk_0", "Enemies/wolf/walk_1", "Enemies/wolf/attack_0", "Enemies/bear/walk_0",
                           "Towers/archer_1",     "Towers/archer_2",     "Towers/archer_figure", "Towers/magic_1",
                           "UI/button_3",         "UI/button_blue"};
  for (const char* n : onPage0) text += std::string("sprite\t") + n + "\t0\t2\t2\t0\t0\t10\t10\t10\t10\n";
  text += "sprite\tTowers/archer_3\t1\t2\t2\t0\t0\t10\t10\t10\t10\n";
  kt::WriteText(root_ / "Atlas/atlas.txt", text);
  eng::Sprites::ClearCache();
  struct Case {
    std::string sprite;
    std::vector<std::string> family;
  };
  const std::vector<Case> cases = {
      {"Enemies/wolf/walk_1", {"Enemies/wolf/attack_0", "Enemies/wolf/walk_0", "Enemies/wolf/walk_1"}},
      {"Towers/archer_2", {"Towers/archer_1", "Towers/archer_2"}},  // archer_3 lies on another page
      {"Towers/archer_3", {"Towers/archer_3"}},
      {"Towers/archer_figure", {"Towers/archer_figure"}},
      {"UI/button_3", {"UI/button_3"}},
  };
  for (const Case& c : cases) {
    const eng::SpriteInfo* s = eng::Sprites::Find(c.sprite);
    ASSERT_NE(s, nullptr) << c.sprite;
    std::vector<std::string> got;
    for (const eng::SpriteInfo* k : eng::Sprites::Family(*s)) got.push_back(k->name);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.family) << c.sprite;
  }
  // A sprite that is its own picture has no family to bring.
  const eng::SpriteInfo* dot = eng::Sprites::Find("T/dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(eng::Sprites::Family(*dot).empty());
}

}  // namespace
