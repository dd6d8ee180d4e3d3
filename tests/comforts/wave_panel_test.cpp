// Where a wave mark's panel stands: the place chosen beside the mark, on made-up boards, and on
// every shipped level the first wave's panels clear of every build spot's tower, but on the levels
// named where no place beside the mark is clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/board_layout.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/hud/wave_preview.h"
#include "core/the_data_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "tests/comforts/battle_on_boot.h"

namespace {

using board_layout::Beside;

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Within(const eng::Rect& r, const eng::Rect& c) {
  return r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h;
}

const char* Name(Beside b) {
  switch (b) {
    case Beside::Middle: return "middle";
    case Beside::Away: return "away";
    case Beside::Above: return "above";
    case Beside::Below: return "below";
  }
  return "?";
}

// A tower box standing with its bottom-left corner at (x, y), in reference pixels.
eng::Rect Tower(float x, float y) { return {x, y, 260, 332}; }

constexpr eng::Vec2 kPanel{326, 178};  // a closed panel of two rows

struct PlaceCase {
  const char* what;
  eng::Vec2 mark;
  std::vector<eng::Rect> towers;
  Beside want;
  bool slid;  // the panel slides along that side
  std::vector<eng::Rect> others = {};  // other marks' faces, kept off as controls
};

TEST(WavePanelPlace, TakesTheFirstPlaceClearOfTheTowersEdgesAndControls) {
  const PlaceCase cases[] = {
      {"nothing near: towards the middle", {400, 500}, {}, Beside::Middle, false},
      {"right half, nothing near: towards the middle (left)", {1500, 500}, {}, Beside::Middle, false},
      {"a tower far off leaves the middle side", {400, 500}, {Tower(1200, 100)}, Beside::Middle, false},
      {"a tower on the middle side: the other side", {600, 500}, {Tower(800, 450)}, Beside::Away, false},
      {"right half, a tower on the middle side: the other side", {1400, 500}, {Tower(1000, 450)}, Beside::Away, false},
      {"a tower just touching the middle side's panel is over it", {600, 500}, {Tower(684 + 325, 500 + 88)}, Beside::Away, false},
      {"the middle side's foot on a tower: the other side before a slide", {600, 500}, {Tower(800, 150)}, Beside::Away, false},
      {"towers on both sides: above", {900, 400}, {Tower(1070, 250), Tower(470, 250)}, Beside::Above, false},
      {"both sides and above blocked: below", {900, 400}, {Tower(1070, 250), Tower(470, 250), Tower(800, 500)}, Beside::Below, false},
      {"the left edge pushes the other side over the mark", {200, 500}, {Tower(400, 350)}, Beside::Above, false},
      {"the top bar pushes above over the mark", {900, 850}, {Tower(1070, 750), Tower(470, 750)}, Beside::Below, false},
      {"the power-up button pushes the other side over the mark", {260, 250}, {Tower(430, 100)}, Beside::Above, false},
      // Every side blocked where it stands: the least slide that clears them all.
      {"every side blocked: the middle side slides up off the tower at its foot", {600, 500}, {Tower(800, 150), Tower(300, 400)},
       Beside::Middle, true},
      {"every side blocked: below slides right off a tower", {900, 400},
       {Tower(1070, 330), Tower(470, 250), Tower(800, 500), Tower(560, 0)}, Beside::Below, true},
      // Below would cover nothing, but the bottom edge pushes it over the mark: a place that
      // covers a little is better.
      {"the canvas bottom pushes below over the mark", {900, 150}, {Tower(1070, 0), Tower(470, 0), Tower(800, 300)}, Beside::Above,
       true},
      // Every place over a tower, slid or not: the least covered, whichever it is (here slid, the
      // other side down under one tower's corner, below left under another's).
      {"all blocked, the other side least", {900, 400}, {Tower(1070, 250), Tower(700, 450), Tower(800, 0)}, Beside::Away, true},
      {"all blocked, below least", {900, 400}, {Tower(1070, 250), Tower(470, 250), Tower(800, 500), Tower(1000, 0)}, Beside::Below,
       true},
      {"another mark on the middle side pushes its panel off it, as a control does", {600, 500}, {}, Beside::Middle, false,
       {{800, 430, 140, 140}}},
      {"towers everywhere, all alike: towards the middle", {900, 400}, {{0, 0, 1920, 960}}, Beside::Middle, false},
  };
  const std::vector<Beside> sides{Beside::Middle, Beside::Away, Beside::Above, Beside::Below};
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    board_layout::Room room = board_layout::Room::Battle();
    room.controls.insert(room.controls.end(), c.others.begin(), c.others.end());
    board_layout::PanelPlace got = board_layout::PanelBeside(c.mark, kPanel, c.towers, room);
    EXPECT_EQ(got.side, c.want) << "took " << Name(got.side) << ", wanted " << Name(c.want);
    EXPECT_EQ(got.slide != 0, c.slid) << "slid by " << got.slide;
    const bool across = got.side == Beside::Above || got.side == Beside::Below;
    EXPECT_LT(std::fabs(got.slide), (across ? kPanel.x : kPanel.y) / 2 + board_layout::kMarkHalfWidth) << "slid off the mark";
    eng::Rect r = board_layout::PanelOn(got, c.mark, kPanel, room);
    EXPECT_TRUE(Within(r, room.canvas)) << "off the canvas";
    for (const eng::Rect& ctl : room.controls) EXPECT_FALSE(Overlap(r, ctl)) << "over a control";
    const eng::Rect face{c.mark.x - board_layout::kMarkHalfWidth, c.mark.y - board_layout::kMarkHalfWidth,
                         2 * board_layout::kMarkHalfWidth, 2 * board_layout::kMarkHalfWidth};
    EXPECT_FALSE(Overlap(r, face)) << "over the mark";
    // Where nothing is clear, the place taken covers no more than any side where it stands, of
    // those off the mark.
    float covered = board_layout::TowerAreaUnder(r, c.towers);
    for (Beside other : sides) {
      eng::Rect o = board_layout::PanelOn({other, 0}, c.mark, kPanel, room);
      if (covered > 0 && !Overlap(o, face)) {
        EXPECT_LE(covered, board_layout::TowerAreaUnder(o, c.towers)) << "than " << Name(other);
      }
    }
  }
}

// Each side puts the panel where its name says, next to the mark and level with it (or centred
// on it), unless an edge or a control pushes it; a slide moves it along that side.
TEST(WavePanelPlace, EachSideStandsWhereItsNameSays) {
  const board_layout::Room room = board_layout::Room::Battle();
  constexpr float kOff = board_layout::kMarkHalfWidth + board_layout::kMarkGap;
  for (eng::Vec2 m : {eng::Vec2{700, 500}, eng::Vec2{1300, 500}}) {
    SCOPED_TRACE(m.x);
    const bool leftHalf = m.x < 960;
    eng::Rect mid = board_layout::PanelOn({Beside::Middle, 0}, m, kPanel, room);
    eng::Rect away = board_layout::PanelOn({Beside::Away, 0}, m, kPanel, room);
    eng::Rect above = board_layout::PanelOn({Beside::Above, 0}, m, kPanel, room);
    eng::Rect below = board_layout::PanelOn({Beside::Below, 0}, m, kPanel, room);
    const eng::Rect& right = leftHalf ? mid : away;
    const eng::Rect& left = leftHalf ? away : mid;
    EXPECT_FLOAT_EQ(right.x, m.x + kOff);
    EXPECT_FLOAT_EQ(left.x + left.w, m.x - kOff);
    for (const eng::Rect* r : {&mid, &away}) EXPECT_FLOAT_EQ(r->y + r->h / 2, m.y);
    EXPECT_FLOAT_EQ(above.y, m.y + kOff);
    EXPECT_FLOAT_EQ(below.y + below.h, m.y - kOff);
    for (const eng::Rect* r : {&above, &below}) EXPECT_FLOAT_EQ(r->x + r->w / 2, m.x);
    for (const eng::Rect* r : {&mid, &away, &above, &below}) {
      EXPECT_EQ(r->w, kPanel.x);
      EXPECT_EQ(r->h, kPanel.y);
    }
    eng::Rect up = board_layout::PanelOn({Beside::Middle, 40}, m, kPanel, room);
    eng::Rect right40 = board_layout::PanelOn({Beside::Below, 40}, m, kPanel, room);
    EXPECT_EQ(up, (eng::Rect{mid.x, mid.y + 40, mid.w, mid.h}));
    EXPECT_EQ(right40, (eng::Rect{below.x + 40, below.y, below.w, below.h}));
  }
  // Against the right edge the other side is pushed back inside.
  eng::Rect pushed = board_layout::PanelOn({Beside::Away, 0}, {1850, 500}, kPanel, room);
  EXPECT_FLOAT_EQ(pushed.x + pushed.w, 1920);
}

// ---- the shipped levels --------------------------------------------------------------------------

int ShippedLevels() {
  int n = 0;
  while (std::filesystem::exists(std::filesystem::path(KEL_TEST_ASSETS) / "Levels" / ("LEVEL_" + std::to_string(n + 1) + ".json")))
    ++n;
  return n;
}

// The levels whose first wave (with this seed) calls from a mark boxed in by the screen's edge,
// the controls or another mark and build spots close round it: no place beside the mark is clear
// of every tower box.
constexpr int kBoxedIn[] = {2, 9, 10, 13, 18, 27};

// A place beside the mark at `m`, slid a pixel at a time along each side while some of the panel
// stays alongside the mark, that lies inside the canvas, off the controls and the mark and over
// no tower box; "" when there is none.
std::string ClearPlaceBeside(eng::Vec2 m, eng::Vec2 size, const std::vector<eng::Rect>& towers, const board_layout::Room& room) {
  constexpr float kHalf = board_layout::kMarkHalfWidth, kOff = kHalf + board_layout::kMarkGap;
  const eng::Rect face{m.x - kHalf, m.y - kHalf, 2 * kHalf, 2 * kHalf};
  auto clear = [&](const eng::Rect& r) {
    if (!Within(r, room.canvas) || Overlap(r, face)) return false;
    for (const eng::Rect& c : room.controls)
      if (Overlap(r, c)) return false;
    for (const eng::Rect& t : towers)
      if (Overlap(r, t)) return false;
    return true;
  };
  for (float d = -(size.y / 2 + kHalf) + 1; d < size.y / 2 + kHalf; d += 1)
    for (float x : {m.x + kOff, m.x - kOff - size.x})
      if (eng::Rect r{x, m.y - size.y / 2 + d, size.x, size.y}; clear(r))
        return "beside at " + std::to_string(r.x) + "," + std::to_string(r.y);
  for (float d = -(size.x / 2 + kHalf) + 1; d < size.x / 2 + kHalf; d += 1)
    for (float y : {m.y + kOff, m.y - kOff - size.y})
      if (eng::Rect r{m.x - size.x / 2 + d, y, size.x, size.y}; clear(r))
        return "over or under at " + std::to_string(r.x) + "," + std::to_string(r.y);
  return "";
}

class FirstWavePanels : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    h = HarnessOnBoot();
    ASSERT_TRUE(h) << "the Boot scene does not open";
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = GetParam() - 1;
    // Hard: the first level's tutorial, which hides the panels, opens only in Normal.
    TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Hard;
    eng::SceneManager::LoadScene("Gameplay");
  }
  void TearDown() override {
    h.reset();
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
    PutBackAfterBattle();
  }
  std::unique_ptr<eng::Harness> h;
};

TEST_P(FirstWavePanels, CoverNoBuildSpotsTower) {
  const int n = GetParam();
  WavePreview* wp = nullptr;
  auto shown = [&] {
    std::vector<eng::GameObject*> out;
    if (wp)
      for (auto& p : wp->LIST_PANEL)
        if (p.objPanel && p.objPanel->activeSelf()) out.push_back(p.objPanel.get());
    return out;
  };
  // Until the first wave's marks show with their panels (a few frames after the level is placed).
  for (int frame = 0; frame < 600 && (shown().empty() || shown().size() < WavePreview::ShowingMarks().size()); ++frame) {
    h->Step(1);
    if (!wp)
      if (eng::GameObject* g = h->Find("WavePreview")) wp = g->GetComponent<WavePreview>();
  }
  ASSERT_NE(TheLevel::Instance.get(), nullptr);
  ASSERT_EQ(TheLevel::Instance->gameObject()->name, "LEVEL_" + std::to_string(n));
  ASSERT_NE(wp, nullptr);
  std::vector<eng::GameObject*> panels = shown();
  ASSERT_FALSE(panels.empty()) << "level " << n << ": no panel shows for the first wave";
  ASSERT_EQ(panels.size(), WavePreview::ShowingMarks().size());

  // Every build spot's tower box on the panels' canvas, through the battle's camera.
  eng::Camera* cam = eng::Camera::main();
  eng::Canvas* canvas = eng::CanvasOf(panels.front());
  ASSERT_TRUE(cam && canvas);
  auto toCanvas = [&](float x, float y) { return canvas->ScreenToCanvas(cam->WorldToScreenPoint({x, y, 0})); };
  std::vector<eng::Rect> towers;
  for (eng::Collider2D* c : h->engine().colliders())
    if (auto* item = c->GetComponent<TheItems>(); item && item->m_items == ITEMS::PointBuilding) {
      eng::Vec2 s = c->transform().position().xy();
      eng::Vec2 lo = toCanvas(s.x - 1.3f, s.y - 0.7f), hi = toCanvas(s.x + 1.3f, s.y + 2.62f);
      towers.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
  ASSERT_FALSE(towers.empty()) << "level " << n << " has no build spot";
  EXPECT_NEAR(towers.front().w, 260, 1) << "100 reference pixels a world unit";

  const bool boxedIn = std::find(std::begin(kBoxedIn), std::end(kBoxedIn), n) != std::end(kBoxedIn);
  std::vector<TheStartingWaveMark*> marks = WavePreview::ShowingMarks();
  float covered = 0;
  for (size_t i = 0; i < panels.size(); ++i) {
    eng::Rect r;
    ASSERT_TRUE(eng::CanvasRectOf(panels[i], r));
    SCOPED_TRACE(panels[i]->name);
    // The screen's controls and the level's other marks, which a player touches.
    board_layout::Room room = board_layout::Room::Battle();
    EXPECT_TRUE(Within(r, room.canvas)) << "level " << n << ": a panel leaves the picture";
    for (const eng::Rect& ctl : room.controls) EXPECT_FALSE(Overlap(r, ctl)) << "level " << n << ": a panel lies over a control";
    for (auto& other : TheLevel::Instance->LIST_STARTING_MARK) {
      if (other.get() == marks[i]) continue;
      eng::Vec2 o = canvas->ScreenToCanvas(cam->WorldToScreenPoint(other->transform().position()));
      room.controls.push_back({o.x - board_layout::kMarkHalfWidth, o.y - board_layout::kMarkHalfWidth, 2 * board_layout::kMarkHalfWidth,
                               2 * board_layout::kMarkHalfWidth});
      const eng::Rect& f = room.controls.back();  // a panel put against it may touch it by a rounding
      EXPECT_FALSE(Overlap(r, {f.x + 0.5f, f.y + 0.5f, f.w - 1, f.h - 1})) << "level " << n << ": a panel (" << r.x << "," << r.y << " " << r.w << "x" << r.h
                                                      << ") lies over " << other->gameObject()->name << " at " << o.x << "," << o.y;
    }
    eng::Vec2 m = canvas->ScreenToCanvas(cam->WorldToScreenPoint(marks[i]->transform().position()));
    std::string clear = ClearPlaceBeside(m, {r.w, r.h}, towers, room);
    for (const eng::Rect& t : towers) {
      if (!Overlap(r, t)) continue;
      covered += board_layout::TowerAreaUnder(r, {t});
      EXPECT_TRUE(boxedIn) << "level " << n << ": a first-wave panel (" << r.x << "," << r.y << " " << r.w << "x" << r.h
                           << ") covers the tower box of the spot at canvas (" << t.x + 130 << "," << t.y + 70 << ")";
      EXPECT_EQ(clear, "") << "level " << n << ": the panel of " << marks[i]->gameObject()->name << " had a clear place";
    }
  }
  if (boxedIn) {
    EXPECT_GT(covered, 0) << "level " << n << " keeps its first-wave panels clear now: take it off kBoxedIn";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstWavePanels, ::testing::Range(1, ShippedLevels() + 1),
                         [](const auto& info) { return "LEVEL_" + std::to_string(info.param); });

}  // namespace
