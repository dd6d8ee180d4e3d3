// Where a wave mark's panel stands: the place chosen beside the mark, on made-up boards, and on
// every shipped level each wave's panels clear of the controls, every tower, mark, road entrance
// and each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/battle_obstacles.h"
#include "battle/hud/board_layout.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/hud/the_button_tower.h"
#include "battle/hud/ui_gameplay.h"
#include "battle/tower.h"
#include "battle/hud/wave_preview.h"
#include "core/the_data_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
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
      // (Right of the power-up bar, which is a control open or closed.)
      {"both sides and above blocked: below", {1300, 400}, {Tower(1470, 250), Tower(870, 250), Tower(1200, 500)}, Beside::Below, false},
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
      {"all blocked, below least", {1300, 400}, {Tower(1470, 250), Tower(870, 250), Tower(1200, 500), Tower(1400, 0)}, Beside::Below,
       true},
      {"the opened power-up bar under below: above", {700, 400}, {Tower(870, 250), Tower(270, 250)}, Beside::Above, false},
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

// A place of `size` in the picture that meets none of `off`, scanned every 8 pixels; "" when none.
std::string AnyClearPlace(eng::Vec2 size, const std::vector<eng::Rect>& off) {
  const eng::Rect view = board_layout::Room::Battle().canvas;
  for (float y = view.y; y + size.y <= view.y + view.h; y += 8)
    for (float x = view.x; x + size.x <= view.x + view.w; x += 8) {
      eng::Rect r{x, y, size.x, size.y};
      bool clear = true;
      for (const eng::Rect& o : off) clear = clear && !Overlap(r, o);
      if (clear) return "at " + std::to_string(x) + "," + std::to_string(y);
    }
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

// Every wave of the level: each panel by its mark lies inside the picture, off the screen's
// controls (the power-up bar open or closed among them), every build spot's tower, every mark,
// every road's entrance and every other panel of that wave; the first wave's panels show there.
TEST_P(FirstWavePanels, KeepOffTheControlsTowersMarksEntrancesAndEachOtherInEveryWave) {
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
  TheLevel* level = TheLevel::Instance.get();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->gameObject()->name, "LEVEL_" + std::to_string(n));
  ASSERT_NE(wp, nullptr);
  std::vector<eng::GameObject*> panels = shown();
  ASSERT_FALSE(panels.empty()) << "level " << n << ": no panel shows for the first wave";

  eng::Camera* cam = eng::Camera::main();
  eng::Canvas* canvas = eng::CanvasOf(panels.front());
  ASSERT_TRUE(cam && canvas);
  auto toCanvas = [&](eng::Vec2 w) { return canvas->ScreenToCanvas(cam->WorldToScreenPoint({w.x, w.y, 0})); };
  // What the player must see, measured here from the level itself.
  std::vector<std::pair<std::string, eng::Rect>> keepOff;
  for (eng::Collider2D* c : h->engine().colliders())
    if (auto* item = c->GetComponent<TheItems>(); item && item->m_items == ITEMS::PointBuilding) {
      eng::Vec2 s = c->transform().position().xy();
      eng::Vec2 lo = toCanvas({s.x - 1.3f, s.y - 0.7f}), hi = toCanvas({s.x + 1.3f, s.y + 2.62f});
      keepOff.push_back({"the tower box of the spot at " + std::to_string(lo.x + 130) + "," + std::to_string(lo.y + 70),
                         {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
    }
  ASSERT_FALSE(keepOff.empty()) << "level " << n << " has no build spot";
  for (auto& m : level->LIST_STARTING_MARK) {
    eng::Vec2 o = toCanvas(m->transform().position().xy());
    constexpr float kHalf = board_layout::kMarkHalfWidth;
    keepOff.push_back({m->gameObject()->name, {o.x - kHalf + 0.5f, o.y - kHalf + 0.5f, 2 * kHalf - 1, 2 * kHalf - 1}});
  }
  BattleObstacles ob = ObstaclesOf(*level, *canvas, *cam);
  ASSERT_EQ(ob.entrances.size(), level->LIST_THE_ROAD.size()) << "every road enters the picture";
  for (const eng::Rect& e : ob.entrances) keepOff.push_back({"a road's entrance", e});
  for (const eng::Rect& c : board_layout::Room::Battle().controls) keepOff.push_back({"a control of the screen", c});
  // A panel put against one of them may touch it by a rounding.
  for (auto& [what, k] : keepOff) k = {k.x + 0.25f, k.y + 0.25f, k.w - 0.5f, k.h - 0.5f};

  int waves = 0;
  for (int w = 0; level->GetWave(w); ++w, ++waves) {
    SCOPED_TRACE("level " + std::to_string(n) + ", wave " + std::to_string(w + 1));
    std::vector<eng::Rect> places = wp->LayoutFor(*level, *canvas, *cam, w).places;
    for (size_t i = 0; i < places.size(); ++i) {
      const eng::Rect& r = places[i];
      if (r.w <= 0) continue;
      EXPECT_TRUE(Within(r, board_layout::Room::Battle().canvas)) << "a panel leaves the picture";
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, places[j])) << "the panels of marks " << j + 1 << " and " << i + 1 << " meet";
      bool overTower = false;
      for (auto& [what, k] : keepOff) {
        if (!Overlap(r, k)) continue;
        const bool tower = what.rfind("the tower box", 0) == 0;
        overTower = overTower || tower;
        EXPECT_TRUE(tower) << "the panel of mark " << i + 1 << " (" << r.x << "," << r.y << " " << r.w << "x" << r.h
                           << ") lies over " << what;
      }
      // Over a tower box only where no place of the whole picture is clear of everything (the
      // panels placed before this one included): then the least-covering place is taken.
      if (overTower) {
        std::vector<eng::Rect> all;
        for (auto& [what, k] : keepOff) all.push_back(k);
        all.insert(all.end(), places.begin(), places.begin() + static_cast<long>(i));
        EXPECT_EQ(AnyClearPlace({r.w, r.h}, all), "") << "the panel of mark " << i + 1 << " (" << r.x << "," << r.y << " " << r.w
                                                       << "x" << r.h << ") covers a tower box though a place was clear";
      }
    }
  }
  EXPECT_GT(waves, 0);
  // The LAST WAVE banner keeps off the same, and off the coming wave's panels.
  ASSERT_NE(UIGameplay::Instance.get(), nullptr);
  UIGameplay::Instance->ShowLastWaveText();
  eng::GameObject* banner = UIGameplay::Instance->objLastWave.get();
  ASSERT_TRUE(banner && banner->activeInHierarchy());
  eng::Rect b;
  ASSERT_TRUE(eng::CanvasRectOf(banner, b));
  EXPECT_TRUE(Within(b, board_layout::Room::Battle().canvas)) << "the banner leaves the picture";
  std::vector<eng::Rect> bannerOff;
  for (auto& [what, k] : keepOff) {
    bannerOff.push_back(k);
    if (what.rfind("the tower box", 0) != 0) {
      EXPECT_FALSE(Overlap(b, k)) << "the LAST WAVE banner lies over " << what;
    }
  }
  for (const eng::Rect& p : wp->LayoutFor(*level, *canvas, *cam, level->iCurrentWave + 1).places)
    if (p.w > 0) {
      EXPECT_FALSE(Overlap(b, p)) << "the LAST WAVE banner lies over a wave panel";
      bannerOff.push_back(p);
    }
  bool bannerOverTower = false;
  for (auto& [what, k] : keepOff) bannerOverTower = bannerOverTower || (what.rfind("the tower box", 0) == 0 && Overlap(b, k));
  if (bannerOverTower) {
    EXPECT_EQ(AnyClearPlace({b.w, b.h}, bannerOff), "") << "the banner covers a tower box though a place was clear";
  }

  // The first wave's panels stand in their places.
  std::vector<eng::Rect> first = wp->LayoutFor(*level, *canvas, *cam, 0).places;
  for (eng::GameObject* p : panels) {
    eng::Rect r;
    ASSERT_TRUE(eng::CanvasRectOf(p, r));
    bool inPlace = false;
    for (const eng::Rect& f : first) inPlace = inPlace || (f.w > 0 && Within(r, {f.x - 1, f.y - 1, f.w + 2, f.h + 2}));
    EXPECT_TRUE(inPlace) << p->name << " at " << r.x << "," << r.y << " is not in a place of the first wave";
  }
}

// Every build spot of the level, built on: its upgrade and sell buttons, captions included, lie
// inside the picture and off the screen's controls.
TEST_P(FirstWavePanels, EveryTowersMenuStaysInsideThePicture) {
  const int n = GetParam();
  for (int frame = 0; frame < 600 && !(TheLevel::Instance.get() && TheButtonTower::Instance.get()); ++frame) h->Step(1);
  h->Step(2);
  TheLevel* level = TheLevel::Instance.get();
  TheButtonTower* boards = TheButtonTower::Instance.get();
  ASSERT_TRUE(level && boards);
  std::vector<eng::Ref<eng::GameObject>> spots;
  for (eng::Collider2D* c : h->engine().colliders())
    if (auto* item = c->GetComponent<TheItems>(); item && item->m_items == ITEMS::PointBuilding) spots.emplace_back(c->gameObject());
  ASSERT_FALSE(spots.empty());
  TheButtonTower::ClassBuyTowerUI* archer = nullptr;
  for (auto& ui : boards->LIST_BUY_TOWER_UI)
    if (ui.eTowerKind == TOWER::tower_archer) archer = &ui;
  ASSERT_NE(archer, nullptr);
  for (auto& spot : spots) {
    ASSERT_TRUE(spot);
    const eng::Vec2 at = spot->transform().position().xy();
    SCOPED_TRACE("level " + std::to_string(n) + ", the spot at " + std::to_string(at.x) + "," + std::to_string(at.y));
    level->iOriginalCoin = 100000;
    boards->SetTowerPosToBuild(spot.get());
    boards->ShowBoard(BuildBoards::Board::BuyTower);
    archer->BuyTower();
    h->Step(1);
    class Tower* tower = nullptr;
    for (auto& r : h->engine().roots())
      if (class Tower* t = r->GetComponent<class Tower>(); t && eng::Vec2::Distance(t->transform().position().xy(), at) < 1e-3f) tower = t;
    ASSERT_NE(tower, nullptr);
    boards->SetSelectedTower(tower);
    boards->ShowBoard(BuildBoards::Board::UpgradeOfSell);
    eng::Canvas* canvas = eng::CanvasOf(boards->buSellTower->gameObject());
    ASSERT_NE(canvas, nullptr);
    const eng::Vec2 towerOnCanvas = canvas->ScreenToCanvas(eng::Camera::main()->WorldToScreenPoint({at.x, at.y + 0.6f, 0}));
    for (eng::Button* b : {boards->buUpgradeTower.get(), boards->buSellTower.get()}) {
      ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
      eng::Rect face;
      ASSERT_TRUE(eng::CanvasRectOf(b->gameObject(), face));
      EXPECT_FALSE(face.Contains(towerOnCanvas)) << b->gameObject()->name << " covers the tower it serves, taking its touch";
      for (eng::RectTransform* part : b->gameObject()->GetComponentsInChildren<eng::RectTransform>()) {
        eng::Rect r;
        if (!part->gameObject()->activeInHierarchy() || !eng::CanvasRectOf(part->gameObject(), r)) continue;
        EXPECT_TRUE(Within(r, {-0.5f, -0.5f, 1921, 1081})) << part->gameObject()->transform().Path() << " (" << r.x << "," << r.y
                                                           << " " << r.w << "x" << r.h << ") leaves the picture";
        for (const eng::Rect& c : board_layout::Room::Battle().controls)
          EXPECT_FALSE(Overlap(r, {c.x + 0.5f, c.y + 0.5f, c.w - 1, c.h - 1})) << part->gameObject()->transform().Path() << " covers a control";
      }
    }
    boards->UpgradeTower(TheButtonTower::Properties::Sell);
    h->Step(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstWavePanels, ::testing::Range(1, ShippedLevels() + 1),
                         [](const auto& info) { return "LEVEL_" + std::to_string(info.param); });

}  // namespace
