// The shipped battle content, loaded through the engine exactly as the battle loads it: every
// level template the game finds obeys the layout rules (roads and wave marks, build spots clear
// of the roads, waves, enemy kinds, its boss), and every enemy kind's template, frames and clips
// are complete. One test a rule, each over all the levels, so a new level needs no new test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/enemy.h"
#include "content/drawn_bounds.h"
#include "battle/enemy_animation.h"
#include "battle/enemy_move.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/play_area.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_map_look.h"
#include "battle/the_road.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower.h"
#include "core/config/game_tables.h"
#include "core/the_enum_manager.h"
#include "platform/anim/animator.h"
#include "platform/draw/renderers.h"
#include "platform/draw/sprites.h"
#include "platform/headless/harness.h"
#include "platform/physics.h"
#include "platform/templates.h"
#include "services/the_platform_manager.h"
#include "tools/mapgen/build_spot_pad.h"

namespace {

constexpr float kPlayX = kPlayHalfSize.x, kPlayY = kPlayHalfSize.y;
constexpr float kMarkReach = 5.0f;  // a mark calls the road whose first point is nearer than this
// A build spot's centre keeps this far from every road's centre line: the painted road reaches
// 0.85 from it (enemies walk up to a unit off the points) and a build spot's pad 0.85 from its
// own centre, so a pad never lies on the road.
constexpr float kSpotClearance = 1.7f;

float Dist(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
float SegDist(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  float t = l2 <= 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0f, 1.0f);
  return Dist(p, {a.x + t * dx, a.y + t * dy});
}
// Levels are numbered from 1 here, as the player sees them.
std::string LevelPath(int n) { return MainCode_Gameplay::LevelPath(n - 1); }

template <class T>
T* On(eng::Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

class ContentTest : public ::testing::Test {
 protected:
  eng::Harness h{{.assetsRoot = KEL_TEST_ASSETS}};

  // Places a template and fails the test with the loader's message when it does not load.
  eng::GameObject* Place(const std::string& path) {
    eng::LoadError err;
    const eng::Template* t = eng::Resources::LoadTemplate(path, &err);
    EXPECT_NE(t, nullptr) << err.ToString();
    return t ? eng::Instantiate(t, nullptr) : nullptr;
  }
};

// ---- what a tower draws -------------------------------------------------------------------------

struct Box {
  float x0, x1, y0, y1;
  Box Moved(eng::Vec2 by) const { return {x0 + by.x, x1 + by.x, y0 + by.y, y1 + by.y}; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void Add(const Box& o) {
    x0 = std::min(x0, o.x0), x1 = std::max(x1, o.x1), y0 = std::min(y0, o.y0), y1 = std::max(y1, o.y1);
  }
};
constexpr Box kNothing{1e9f, -1e9f, 1e9f, -1e9f};

// The picture `sprite` drawn at `at` with `scale` and `pivot`, in world units.
Box PictureBox(const std::string& sprite, eng::Vec2 at, eng::Vec2 scale, eng::Vec2 pivot) {
  const eng::SpriteInfo* pic = eng::Sprites::Find(sprite);
  EXPECT_NE(pic, nullptr) << "no picture " << sprite;
  if (!pic) return kNothing;
  float w = pic->width / eng::Sprites::kPixelsPerUnit * std::fabs(scale.x);
  float h = pic->height / eng::Sprites::kPixelsPerUnit * std::fabs(scale.y);
  return {at.x - pivot.x * w, at.x + (1 - pivot.x) * w, at.y - pivot.y * h, at.y + (1 - pivot.y) * h};
}

bool Below(const eng::Transform* t, const eng::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// Every picture a tower of `kind` standing at the origin may draw at any of its levels, with where
// and how: every body and figure, the drawing of each level, the glow at the top level. Its range
// circle and its momentary flashes (drawn in the flying layer) are not part of its picture.
template <class Fn>
void ForEachTowerPicture(const std::string& kind, Fn fn, bool withGlow = true) {
  eng::LoadError err;
  const eng::Template* t = eng::Resources::LoadTemplate("Towers/" + kind, &err);
  EXPECT_NE(t, nullptr) << err.ToString();
  if (!t) return;
  eng::GameObject* g = eng::Instantiate(t, eng::Vec3{0, 0, 0});
  auto* tower = g->GetComponent<Tower>();
  eng::GameObject* range = tower ? tower->m_objCricleRange.get() : nullptr;
  eng::GameObject* glow = tower && !withGlow ? tower->objEffMagicCircle.get() : nullptr;
  for (auto* r : g->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    if (r->sortingLayer > 0 || r->sprite.empty()) continue;
    if (range && Below(&r->transform(), &range->transform())) continue;
    if (glow && Below(&r->transform(), &glow->transform())) continue;
    fn(r->sprite, r->transform().position().xy(), r->transform().lossyScale().xy(), r->pivot);
  }
  if (eng::SpriteRenderer* body = tower ? tower->sprTowerRender.get() : nullptr)
    for (auto& s : tower->LIST_TOWER_SPRITE)
      fn(s, body->transform().position().xy(), body->transform().lossyScale().xy(), body->pivot);
  eng::Destroy(g);
}

// The canvas of everything a tower of `kind` may draw.
Box TowerPicture(const std::string& kind) {
  Box out = kNothing;
  ForEachTowerPicture(kind, [&](const std::string& sprite, eng::Vec2 at, eng::Vec2 scale, eng::Vec2 pivot) {
    out.Add(PictureBox(sprite, at, scale, pivot));
  });
  return out;
}

// Where a tower of `kind` standing at the origin puts pixels, at any of its levels: the centres of
// the cells of a fine grid that some drawn pixel falls in, and their bounds.
struct TowerDrawing {
  static constexpr float kCell = 0.04f;
  std::vector<eng::Vec2> cells;
  Box bounds = kNothing;
};

TowerDrawing DrawingOf(const std::string& kind) {
  std::set<std::pair<int, int>> cells;
  ForEachTowerPicture(kind, [&](const std::string& sprite, eng::Vec2 at, eng::Vec2 scale, eng::Vec2 pivot) {
    const eng::SpriteInfo* pic = eng::Sprites::Find(sprite);
    if (!pic) return;  // PictureBox names it
    std::string error;
    std::optional<DrawnBounds> d = ReadDrawnBounds(pic->file, &error);
    ASSERT_TRUE(d.has_value()) << error;
    Box canvas = PictureBox(sprite, at, scale, pivot);
    const float sx = (canvas.x1 - canvas.x0) / static_cast<float>(d->width);
    const float sy = (canvas.y1 - canvas.y0) / static_cast<float>(d->height);
    for (int y = d->y0; y < d->y1; ++y)
      for (int x = d->x0; x < d->x1; ++x)
        if (d->Drawn(x, y))
          cells.insert({static_cast<int>(std::floor((canvas.x0 + (x + 0.5f) * sx) / TowerDrawing::kCell)),
                        static_cast<int>(std::floor((canvas.y1 - (y + 0.5f) * sy) / TowerDrawing::kCell))});
  }, /*withGlow=*/false);
  TowerDrawing out;
  for (auto [cx, cy] : cells) {
    eng::Vec2 c{(cx + 0.5f) * TowerDrawing::kCell, (cy + 0.5f) * TowerDrawing::kCell};
    out.cells.push_back(c);
    out.bounds.Add({c.x, c.x, c.y, c.y});
  }
  return out;
}

// The battle screen's controls in world units, as assets/Scenes/Gameplay.json lays them out (100
// pixels a unit round the view's centre): every control of the HUD canvas that always shows (the
// power-up board and the last-wave banner come and go), each as its rectangle and its children's
// (the armed ring is wider than its button) stretched to the edge of the view it stands by; and
// beyond the top of the view, where a drawing would be cut off. tools/content/hud_controls.py reads
// them the same way for the level generator.
Box RectsOf(const nlohmann::json& node, eng::Vec2 at) {
  const nlohmann::json* size = nullptr;
  if (node.contains("components"))
    for (const auto& c : node.at("components"))
      if (c.value("type", "") == "RectTransform") size = &c.at("fields").at("sizeDelta");
  eng::Vec2 p{at.x + node.at("position")[0].get<float>() / 100.0f, at.y + node.at("position")[1].get<float>() / 100.0f};
  Box box = kNothing;
  if (!size) return box;
  const float w = (*size)[0].get<float>() / 200.0f, h = (*size)[1].get<float>() / 200.0f;
  box.Add({p.x - w, p.x + w, p.y - h, p.y + h});
  if (node.contains("children"))
    for (const auto& child : node.at("children"))
      if (child.contains("position")) box.Add(RectsOf(child, p));
  return box;
}

const std::vector<std::pair<std::string, Box>>& HudControls() {
  static const std::vector<std::pair<std::string, Box>> hud = [] {
    std::vector<std::pair<std::string, Box>> out;
    std::ifstream in(std::string(KEL_TEST_ASSETS) + "/Scenes/Gameplay.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& node : scene.at("children")) {
      if (node.value("name", "") != "HUD") continue;
      std::set<std::string> nowAndThen;
      for (const auto& c : node.at("components"))
        if (c.value("type", "") == "UIGameplay")
          for (const char* field : {"objBoardSkill", "objLastWave"}) nowAndThen.insert(c.at("fields").at(field).get<std::string>().substr(2));
      for (const auto& control : node.at("children")) {
        if (nowAndThen.count(control.value("name", ""))) continue;
        Box b = RectsOf(control, {0, 0});
        if (b.x0 > b.x1) continue;
        (b.y0 + b.y1 > 0 ? b.y1 : b.y0) = b.y0 + b.y1 > 0 ? 5.4f : -5.4f;
        out.push_back({"the HUD's " + control.value("name", ""), b});
      }
    }
    out.push_back({"the top edge of the view", {-20.0f, 20.0f, 5.4f, 99.0f}});
    return out;
  }();
  return hud;
}

// The controls are found at all: a renamed canvas would leave every level unchecked.
TEST(HudControlsTest, GameplaySceneGivesTheTopBarAndThePowerUpButton) {
  const auto& hud = HudControls();
  auto named = [&](const std::string& n) {
    return std::find_if(hud.begin(), hud.end(), [&](const auto& c) { return c.first == n; });
  };
  ASSERT_NE(named("the HUD's Hearts"), hud.end());
  EXPECT_NEAR(named("the HUD's Hearts")->second.x0, -9.3f, 1e-4f);
  EXPECT_NEAR(named("the HUD's Hearts")->second.y0, 4.32f, 1e-4f);
  ASSERT_NE(named("the HUD's PowerUps"), hud.end());
  EXPECT_NEAR(named("the HUD's PowerUps")->second.x0, -9.34f, 1e-4f);  // the armed ring, wider than the button
  EXPECT_NEAR(named("the HUD's PowerUps")->second.y1, -3.66f, 1e-4f);
  EXPECT_EQ(named("the HUD's PowerUpBoard"), hud.end());
}

// ---- levels ----------------------------------------------------------------------------------------

// One placed level and the groups every level has.
struct PlacedLevel {
  int n = 0;
  eng::GameObject* root = nullptr;
  TheLevel* level = nullptr;
  eng::Transform* roads = nullptr;
  eng::Transform* marks = nullptr;
  eng::Transform* spots = nullptr;
};

// The points of every road of a level, in their order (children that are not roads are left to
// the road rule).
std::vector<std::vector<eng::Vec2>> RoadPoints(const PlacedLevel& l) {
  std::vector<std::vector<eng::Vec2>> pts;
  for (int i = 0; i < l.roads->childCount(); ++i)
    if (auto* road = On<TheRoad>(l.roads->GetChild(i))) {
      road->ReadPoints();
      pts.push_back(road->LIST_POS);
    }
  return pts;
}

std::vector<eng::Vec2> MarkPositions(const PlacedLevel& l) {
  std::vector<eng::Vec2> out;
  for (int i = 0; i < l.marks->childCount(); ++i) out.push_back(l.marks->GetChild(i)->position().xy());
  return out;
}

eng::GameObject* Background(const PlacedLevel& l) {
  for (int i = 0; i < l.root->transform().childCount(); ++i) {
    auto* it = On<TheItems>(l.root->transform().GetChild(i));
    if (it && it->m_items == ITEMS::Background) return it->gameObject();
  }
  return nullptr;
}

// The look a level's map is painted in: its own (TheMapLook) or else its kind of map.
std::string LookOf(const PlacedLevel& l) {
  auto* own = l.root->GetComponent<TheMapLook>();
  return own ? own->strLook : eng::EnumName(l.level->eKindOfMap);
}

// The boss kind of a level's boss slot (OBJ_BOSS or OBJ_MIDWAY_BOSS); false when the slot is
// empty or its template is no enemy.
bool BossIn(const eng::TemplateRef& slot, ENEMY& out) {
  const eng::Template* t = slot ? slot.Get() : nullptr;
  if (!t) return false;
  eng::GameObject* b = eng::Instantiate(t, eng::Vec3{1000, 1000, 0});
  auto* enemy = b ? b->GetComponent<Enemy>() : nullptr;
  if (enemy) out = enemy->eEnemyID;
  if (b) eng::Destroy(b);
  return enemy != nullptr;
}

// The hit points a level's waves are built of in Normal: each wave's enemies (20, 40, 60, then 90
// a wave, as the level plans them) at the kinds' mean base plus 5 a wave, and its bosses. The
// level's own scales are left out: they set how hard its battle is for the bot's curve (make
// balance holds that), this the size of what it sends.
double NormalHitPoints(const PlacedLevel& l, DATA_CONFIG::EnemyDataManager& table) {
  double base = 0;
  for (ENEMY e : l.level->LIST_CONFIG_ENEMY_FOR_LEVEL)
    if (EnemiesData* rec = table.Get(e)) base += rec->iConfig_BaseHp;
  base /= std::max<size_t>(1, l.level->LIST_CONFIG_ENEMY_FOR_LEVEL.size());
  double hp = 0;
  for (int i = 0; i < l.level->iMAX_WAVE_CONFIG; ++i) {
    int enemies = i <= 4 ? 20 : i <= 8 ? 40 : i <= 18 ? 60 : 90;
    hp += enemies * (base + 5.0 * (i + 1));
  }
  ENEMY boss;
  for (const eng::TemplateRef* slot : {&l.level->OBJ_BOSS, &l.level->OBJ_MIDWAY_BOSS})
    if (BossIn(*slot, boss))
      if (EnemiesData* rec = table.Get(boss)) hp += rec->iConfig_BaseHp;
  return hp;
}

class LevelRules : public ::testing::Test {
 protected:
  // Places each level the game counts, alone in a fresh world, and applies `rule` to it; the
  // level's path stands in every failure of the rule. A fatal failure ends the rule for that
  // level only.
  template <class Rule>
  void ForEachLevel(Rule rule) {
    const int count = ThePlatformManager::CountLevelTemplates();
    ASSERT_GT(count, 0) << "no level template " << LevelPath(1);
    for (int n = 1; n <= count; ++n) {
      SCOPED_TRACE(LevelPath(n));
      h.reset();
      h = std::make_unique<eng::Harness>(eng::HarnessOptions{.assetsRoot = KEL_TEST_ASSETS});
      PlacedLevel l;
      if (!Place(n, l)) continue;
      rule(l);
    }
  }

  std::unique_ptr<eng::Harness> h = std::make_unique<eng::Harness>(eng::HarnessOptions{.assetsRoot = KEL_TEST_ASSETS});

 private:
  bool Place(int n, PlacedLevel& l) {
    eng::LoadError err;
    const eng::Template* t = eng::Resources::LoadTemplate(LevelPath(n), &err);
    EXPECT_NE(t, nullptr) << err.ToString();
    l.n = n;
    l.root = t ? eng::Instantiate(t, nullptr) : nullptr;
    if (!l.root) return false;
    l.level = l.root->GetComponent<TheLevel>();
    l.roads = l.root->transform().Find("ROADS");
    l.marks = l.root->transform().Find("MARK_GROUP");
    l.spots = l.root->transform().Find("TowerPos");
    EXPECT_NE(l.level, nullptr) << "the root carries the level runner";
    EXPECT_TRUE(l.roads && l.marks && l.spots) << "groups ROADS, MARK_GROUP and TowerPos";
    return l.level && l.roads && l.marks && l.spots;
  }
};

TEST_F(LevelRules, TheRunnerKnowsItsGroups) {
  ForEachLevel([](const PlacedLevel& l) {
    EXPECT_EQ(l.level->GROUP_ROADS.get(), l.roads->gameObject()) << "GROUP_ROADS is not the ROADS group";
    EXPECT_EQ(l.level->GROUP_STARTING_MARK.get(), l.marks->gameObject()) << "GROUP_STARTING_MARK is not MARK_GROUP";
  });
}

// One to four roads, each entering and leaving beyond the play rectangle.
TEST_F(LevelRules, RoadsComeInAndGoOutBeyondThePlayRectangle) {
  ForEachLevel([](const PlacedLevel& l) {
    const int n = l.roads->childCount();
    EXPECT_GE(n, 1) << "no road";
    EXPECT_LE(n, 4) << n << " roads";
    for (int i = 0; i < n; ++i) {
      auto* road = On<TheRoad>(l.roads->GetChild(i));
      ASSERT_NE(road, nullptr) << "ROADS child " << i << " is not a road";
      road->ReadPoints();
      ASSERT_GE(road->iTotalPos, 2) << "road " << i << " has fewer than two points";
      EXPECT_FALSE(InPlayArea(road->LIST_POS.front())) << "road " << i << " does not enter from the screen edge";
      EXPECT_FALSE(InPlayArea(road->LIST_POS.back())) << "road " << i << " does not leave by the screen edge";
    }
  });
}

// Each mark complete and inside the play rectangle, clear of the battle screen's controls so a
// touch on it reaches it: the top bar (hearts, coins, wave; speed and settings) and the
// power-up button at the bottom left.
TEST_F(LevelRules, MarksAreCompleteAndClearOfTheControls) {
  ForEachLevel([](const PlacedLevel& l) {
    for (int i = 0; i < l.marks->childCount(); ++i) {
      eng::Transform* m = l.marks->GetChild(i);
      ASSERT_NE(On<TheStartingWaveMark>(m), nullptr) << "mark " << i << " is no wave mark";
      EXPECT_NE(On<eng::CircleCollider2D>(m), nullptr) << "mark " << i << " is not touchable";
      auto* items = On<TheItems>(m);
      ASSERT_NE(items, nullptr) << "mark " << i << " carries no TheItems";
      EXPECT_EQ(items->m_items, ITEMS::StartingWaveMark) << "mark " << i;
      ASSERT_GE(m->childCount(), 1) << "mark " << i << " has no face";
      EXPECT_NE(On<eng::SpriteRenderer>(m->GetChild(0)), nullptr) << "mark " << i << ": its first child shows no face";
      EXPECT_NE(On<TheStartingWaveMark>(m)->m_textMesh.get(), nullptr) << "mark " << i << ": no countdown text";
      eng::Vec2 p = m->position().xy();
      EXPECT_TRUE(InPlayArea(p)) << "mark " << i << " outside the play rectangle at " << p.x << ", " << p.y;
      EXPECT_LE(p.y, 4.0f) << "mark " << i << " under the top bar at " << p.x << ", " << p.y;
      EXPECT_FALSE(p.x < -7.6f && p.y < -3.0f) << "mark " << i << " under the power-up button";
    }
  });
}

// As many marks as roads; every road is called by its own mark (the nearest under 5.0, as the
// level finds it), and every mark serves a road.
TEST_F(LevelRules, EveryRoadIsCalledByItsOwnMark) {
  ForEachLevel([](const PlacedLevel& l) {
    auto pts = RoadPoints(l);
    auto markPos = MarkPositions(l);
    ASSERT_EQ(markPos.size(), pts.size()) << "roads and marks do not match";
    std::set<int> served;
    for (size_t r = 0; r < pts.size(); ++r) {
      ASSERT_FALSE(pts[r].empty()) << "road " << r << " has no points";
      int best = -1;
      float bestD = kMarkReach;
      for (size_t m = 0; m < markPos.size(); ++m)
        if (float d = Dist(markPos[m], pts[r][0]); d < bestD) { best = static_cast<int>(m); bestD = d; }
      EXPECT_GE(best, 0) << "road " << r << " has no mark within " << kMarkReach << " of its first point";
      served.insert(best);
    }
    EXPECT_EQ(served.size(), markPos.size()) << "a mark calls more than one road";
  });
}

// Six to sixteen build spots (a crowded map is played with fewer, stronger towers), inside the
// play rectangle, off every road, apart from each other and from the marks.
TEST_F(LevelRules, BuildSpotsLieInPlayOffTheRoadsAndApart) {
  ForEachLevel([](const PlacedLevel& l) {
    const int nSpots = l.spots->childCount();
    EXPECT_GE(nSpots, 6) << "too few build spots";
    EXPECT_LE(nSpots, 16) << "too many build spots";
    auto pts = RoadPoints(l);
    auto markPos = MarkPositions(l);
    std::vector<std::pair<eng::Vec2, float>> placed;
    for (int i = 0; i < nSpots; ++i) {
      eng::Transform* s = l.spots->GetChild(i);
      const std::string& name = s->gameObject()->name;
      auto* items = On<TheItems>(s);
      auto* col = On<eng::CircleCollider2D>(s);
      ASSERT_TRUE(items && col) << name << " lacks TheItems or a circle collider";
      EXPECT_EQ(items->m_items, ITEMS::PointBuilding) << name;
      eng::Vec2 p = s->position().xy();
      EXPECT_TRUE(std::fabs(p.x) + col->radius <= kPlayX && std::fabs(p.y) + col->radius <= kPlayY)
          << name << " reaches out of the play rectangle";
      float clear = 1e9f;
      for (auto& r : pts)
        for (size_t k = 0; k + 1 < r.size(); ++k) clear = std::min(clear, SegDist(p, r[k], r[k + 1]));
      EXPECT_GT(clear, kSpotClearance) << name << " is too near a road";
      for (auto& [q, rq] : placed) EXPECT_GE(Dist(p, q), col->radius + rq) << name << " overlaps a spot";
      for (auto& m : markPos) EXPECT_GE(Dist(p, m), 1.2f) << name << " crowds a wave mark";
      placed.push_back({p, col->radius});
    }
  });
}

// No tower, at any level, stands behind the battle screen's controls, and no wave mark is drawn
// over a tower built beside it.
TEST_F(LevelRules, TowersStayClearOfTheControlsAndTheMarks) {
  std::vector<std::pair<std::string, Box>> kinds;
  for (TOWER k : {TOWER::tower_archer, TOWER::tower_cannonner, TOWER::tower_magic, TOWER::tower_gunmen,
                  TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder}) {
    std::string kind = eng::EnumName(k);
    kinds.push_back({kind, TowerPicture(kind)});
  }
  ForEachLevel([&](const PlacedLevel& l) {
    std::vector<Box> marks;
    for (int i = 0; i < l.marks->childCount(); ++i) {
      eng::Transform* face = l.marks->GetChild(i)->childCount() ? l.marks->GetChild(i)->GetChild(0) : nullptr;
      if (auto* r = On<eng::SpriteRenderer>(face))
        marks.push_back(PictureBox(r->sprite, face->position().xy(), face->lossyScale().xy(), r->pivot));
    }
    for (int i = 0; i < l.spots->childCount(); ++i) {
      eng::Transform* s = l.spots->GetChild(i);
      for (auto& [kind, pic] : kinds) {
        Box at = pic.Moved(s->position().xy());
        for (auto& [control, box] : HudControls())
          EXPECT_FALSE(at.Overlaps(box)) << s->gameObject()->name << ": a " << kind << " stands behind " << control;
        for (size_t m = 0; m < marks.size(); ++m)
          EXPECT_FALSE(at.Overlaps(marks[m])) << s->gameObject()->name << ": mark " << m + 1 << " is drawn over a " << kind;
      }
    }
  });
}

// The foot of a tower: the stone pad the map paints under its spot, as an ellipse round the spot
// in world units (rim and outline; the shadow below is no part of it).
struct Foot {
  float rx, ry;
  // Whether `p`, relative to the spot, lies on the pad deeper than `margin` inside its rim.
  bool Covers(eng::Vec2 p, float margin) const {
    const float a = rx - margin, b = ry - margin;
    return a > 0 && b > 0 && (p.x * p.x) / (a * a) + (p.y * p.y) / (b * b) < 1.0f;
  }
};

Foot TheFoot() {
  using namespace build_spot_pad;
  const float u = eng::Sprites::kPixelsPerUnit;
  return {static_cast<float>((kRimRx + kRimStroke / 2) / u), static_cast<float>((kRimRy + kRimStroke / 2) / u)};
}

// No top-level tower of any kind hides the pad a tower on another spot stands on, whichever of
// the two stands in front, so a crowded map still shows where each tower stands. A flag tip or
// the glow ring may brush a pad's rim.
TEST_F(LevelRules, NoTowerHidesTheFootOfAnother) {
  constexpr float kBrush = 0.15f;
  std::vector<std::pair<std::string, TowerDrawing>> kinds;
  for (TOWER k : {TOWER::tower_archer, TOWER::tower_cannonner, TOWER::tower_magic, TOWER::tower_gunmen,
                  TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder}) {
    std::string kind = eng::EnumName(k);
    kinds.push_back({kind, DrawingOf(kind)});
    ASSERT_FALSE(kinds.back().second.cells.empty()) << "a " << kind << " draws nothing";
  }
  const Foot foot = TheFoot();
  ForEachLevel([&](const PlacedLevel& l) {
    for (int i = 0; i < l.spots->childCount(); ++i) {
      eng::Transform* front = l.spots->GetChild(i);
      for (int j = 0; j < l.spots->childCount(); ++j) {
        eng::Transform* other = l.spots->GetChild(j);
        if (j == i) continue;
        const eng::Vec2 off = front->position().xy() - other->position().xy();  // the tower, seen from the other spot
        const Box pad{-foot.rx, foot.rx, -foot.ry, foot.ry};
        for (auto& [kind, drawing] : kinds) {
          if (!drawing.bounds.Moved(off).Overlaps(pad)) continue;
          const bool hides = std::any_of(drawing.cells.begin(), drawing.cells.end(),
                                         [&](eng::Vec2 c) { return foot.Covers(c + off, kBrush); });
          EXPECT_FALSE(hides) << "a " << kind << " on " << front->gameObject()->name << " hides the pad of "
                              << other->gameObject()->name;
        }
      }
    }
  });
}

// A touch on a spot reaches the spot and one on a mark the mark, not the background under them;
// a touch on open ground reaches the background.
TEST_F(LevelRules, TouchesReachSpotsMarksAndOpenGround) {
  ForEachLevel([](const PlacedLevel& l) {
    auto hits = [](eng::Vec2 p, ITEMS what) {
      eng::Collider2D* hit = eng::Physics2D::OverlapPoint(p);
      auto* item = hit ? hit->gameObject()->GetComponent<TheItems>() : nullptr;
      return item && item->m_items == what;
    };
    const eng::Vec2 open{0, -kPlayY + 0.05f};
    bool openIsOpen = true;
    for (int i = 0; i < l.spots->childCount(); ++i) {
      eng::Transform* s = l.spots->GetChild(i);
      EXPECT_TRUE(hits(s->position().xy(), ITEMS::PointBuilding)) << s->gameObject()->name << " is hidden from touches";
      if (auto* col = On<eng::CircleCollider2D>(s); col && Dist(s->position().xy(), open) <= col->radius) openIsOpen = false;
    }
    for (eng::Vec2 m : MarkPositions(l))
      EXPECT_TRUE(hits(m, ITEMS::StartingWaveMark)) << "a touch on the mark at " << m.x << ", " << m.y << " misses it";
    eng::GameObject* bg = Background(l);
    ASSERT_NE(bg, nullptr) << "no background item";
    if (eng::Collider2D* ground = eng::Physics2D::OverlapPoint(open); ground && openIsOpen) {
      EXPECT_EQ(ground->gameObject(), bg) << "a touch on open ground does not reach the background";
    }
  });
}

// A built tower takes the touches of its collider: no other build spot lies under the collider
// of any kind of tower built on a spot, so every spot can still be touched once its neighbours
// hold towers.
TEST_F(LevelRules, BuiltTowersLeaveTheOtherSpotsTouchable) {
  std::vector<std::pair<std::string, Box>> kinds;
  for (TOWER k : {TOWER::tower_archer, TOWER::tower_cannonner, TOWER::tower_magic, TOWER::tower_gunmen,
                  TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder}) {
    std::string kind = eng::EnumName(k);
    eng::LoadError err;
    const eng::Template* t = eng::Resources::LoadTemplate("Towers/" + kind, &err);
    ASSERT_NE(t, nullptr) << err.ToString();
    eng::GameObject* g = eng::Instantiate(t, eng::Vec3{0, 0, 0});
    auto* box = g->GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << kind << " cannot be touched";
    kinds.push_back({kind, {box->offset.x - box->size.x / 2, box->offset.x + box->size.x / 2,
                            box->offset.y - box->size.y / 2, box->offset.y + box->size.y / 2}});
    eng::Destroy(g);
  }
  ForEachLevel([&](const PlacedLevel& l) {
    for (int i = 0; i < l.spots->childCount(); ++i)
      for (int j = 0; j < l.spots->childCount(); ++j) {
        if (i == j) continue;
        eng::Vec2 at = l.spots->GetChild(i)->position().xy(), other = l.spots->GetChild(j)->position().xy();
        for (auto& [kind, box] : kinds) {
          Box b = box.Moved(at);
          EXPECT_FALSE(other.x >= b.x0 && other.x <= b.x1 && other.y >= b.y0 && other.y <= b.y1)
              << "a " << kind << " on " << l.spots->GetChild(i)->gameObject()->name << " takes the touches of "
              << l.spots->GetChild(j)->gameObject()->name;
        }
      }
  });
}

// The background: the level's own map picture, filling the view, touchable everywhere.
TEST_F(LevelRules, TheBackgroundIsTheLevelsMapFillingTheView) {
  ForEachLevel([](const PlacedLevel& l) {
    eng::GameObject* bg = Background(l);
    ASSERT_NE(bg, nullptr) << "no background item";
    auto* box = bg->GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << "the background is not touchable";
    EXPECT_GE(box->size.x, 2 * kPlayX) << "the background's collider is narrower than the play rectangle";
    EXPECT_GE(box->size.y, 2 * kPlayY) << "the background's collider is lower than the play rectangle";
    auto* map = bg->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(map, nullptr) << "the background draws nothing";
    EXPECT_EQ(map->sprite, "Maps/level_" + std::to_string(l.n)) << "the background is not the level's map";
    const eng::SpriteInfo* pic = eng::Sprites::Find(map->sprite);
    ASSERT_NE(pic, nullptr) << "no picture " << map->sprite;
    EXPECT_EQ(pic->width, 1920) << map->sprite << " does not fill the 19.2 x 10.8 view at 100 pixels a unit";
    EXPECT_EQ(pic->height, 1080) << map->sprite << " does not fill the 19.2 x 10.8 view at 100 pixels a unit";
  });
}

// Eight to twenty-five waves of two to seven common kinds, each with its template.
TEST_F(LevelRules, WavesAndKinds) {
  ForEachLevel([](const PlacedLevel& l) {
    EXPECT_GE(l.level->iMAX_WAVE_CONFIG, 8) << "too few waves";
    EXPECT_LE(l.level->iMAX_WAVE_CONFIG, 25) << "too many waves";
    EXPECT_GE(l.level->LIST_CONFIG_ENEMY_FOR_LEVEL.size(), 2u) << "too few enemy kinds";
    EXPECT_LE(l.level->LIST_CONFIG_ENEMY_FOR_LEVEL.size(), 7u) << "too many enemy kinds";
    for (ENEMY e : l.level->LIST_CONFIG_ENEMY_FOR_LEVEL) {
      EXPECT_FALSE(TheEnumManager::IsBoss(e)) << eng::EnumName(e) << " is a boss: bosses come only as OBJ_BOSS";
      EXPECT_TRUE(eng::Resources::Exists("Enemies/" + eng::EnumName(e))) << "no template for " << eng::EnumName(e);
    }
  });
}

// The bosses a level names (OBJ_BOSS, OBJ_MIDWAY_BOSS) load, and are enemies of a boss kind.
TEST_F(LevelRules, TheBossesALevelNamesAreBosses) {
  ForEachLevel([](const PlacedLevel& l) {
    for (const eng::TemplateRef* slot : {&l.level->OBJ_BOSS, &l.level->OBJ_MIDWAY_BOSS}) {
      if (!*slot) continue;
      ENEMY kind{};
      ASSERT_TRUE(BossIn(*slot, kind)) << "the boss " << slot->path << " does not load or is no enemy";
      EXPECT_TRUE(TheEnumManager::IsBoss(kind)) << slot->path << " is " << eng::EnumName(kind) << ", not a boss kind";
    }
  });
}

// A map look of its own names a build spot that is a touchable spot; like every spot it draws
// nothing of its own, the map paints its pad.
TEST_F(LevelRules, AnOwnLookHasItsBuildSpot) {
  ForEachLevel([](const PlacedLevel& l) {
    auto* own = l.root->GetComponent<TheMapLook>();
    if (!own) return;
    const eng::Template* t = own->objTowerPos.Get();
    ASSERT_NE(t, nullptr) << "the build spot " << own->objTowerPos.path << " of the look " << own->strLook << " does not load";
    eng::GameObject* spot = eng::Instantiate(t, eng::Vec3{0, 0, 0});
    auto* items = spot->GetComponent<TheItems>();
    ASSERT_NE(items, nullptr) << own->objTowerPos.path;
    EXPECT_EQ(items->m_items, ITEMS::PointBuilding) << own->objTowerPos.path;
    EXPECT_NE(spot->GetComponent<eng::CircleCollider2D>(), nullptr) << own->objTowerPos.path << " is not touchable";
    EXPECT_EQ(spot->GetComponentInChildren<eng::SpriteRenderer>(), nullptr)
        << own->objTowerPos.path << " draws a pad of its own over the one painted into the map";
    EXPECT_NE(own->strLook, eng::EnumName(l.level->eKindOfMap)) << "a look of its own that is a kind of map";
    eng::Destroy(spot);
  });
}

// Across the campaign: its regions (map looks) each visited in one stretch of levels, waves that
// never get fewer, every common kind in some level and every boss kind the boss of some level,
// and levels that send ever more hit points.
TEST_F(LevelRules, TheCampaignClimbs) {
  constexpr size_t kBreather = 10;
  DATA_CONFIG::EnemyDataManager table;
  std::vector<eng::LoadError> errors;
  ASSERT_TRUE(ConfigTables::LoadEnemies(table, errors)) << (errors.empty() ? "" : errors[0].ToString());
  std::set<KIND_OF_MAPS> kinds;
  std::set<ENEMY> used, bosses;
  std::set<std::string> ownLooks;
  int lastWaves = 0;
  std::vector<double> sent;  // each level's hit points, in order
  ForEachLevel([&](const PlacedLevel& l) {
    kinds.insert(l.level->eKindOfMap);
    std::string look = LookOf(l);
    if (l.root->GetComponent<TheMapLook>()) ownLooks.insert(look);
    EXPECT_GE(l.level->iMAX_WAVE_CONFIG, lastWaves) << "fewer waves than the level before";
    lastWaves = l.level->iMAX_WAVE_CONFIG;
    ENEMY boss;
    for (const eng::TemplateRef* slot : {&l.level->OBJ_BOSS, &l.level->OBJ_MIDWAY_BOSS})
      if (BossIn(*slot, boss)) bosses.insert(boss);
    for (ENEMY e : l.level->LIST_CONFIG_ENEMY_FOR_LEVEL) {
      used.insert(e);
      EnemiesData* rec = table.Get(e);
      ASSERT_NE(rec, nullptr) << "no enemy record for " << eng::EnumName(e);
      EXPECT_FALSE(rec->bIsBoss) << eng::EnumName(e) << " is a boss in the enemy table";
    }
    // A level may be a breather after a hard one, but never as light as one ten or more before.
    double hp = NormalHitPoints(l, table);
    for (size_t k = 0; k + kBreather < sent.size() + 1; ++k)
      EXPECT_GT(hp, sent[k]) << "sends no more hit points than " << LevelPath(static_cast<int>(k) + 1);
    sent.push_back(hp);
  });
  EXPECT_EQ(kinds.size(), 3u) << "GlassMap, RedLand and SnowLand do not all appear";
  for (int i = 0; i < eng::EnumCount<ENEMY>(); ++i) {
    auto e = static_cast<ENEMY>(i);
    if (TheEnumManager::IsBoss(e)) {
      EXPECT_TRUE(bosses.count(e)) << eng::EnumName(e) << " is the boss of no level";
    } else {
      EXPECT_TRUE(used.count(e)) << eng::EnumName(e) << " appears in no level";
    }
  }
  // The later regions are looks of their own, each a stretch of levels not left and come back to.
  EXPECT_GE(ownLooks.size(), 2u) << "fewer than two map looks beyond the kinds of map";
}

// The regions of the campaign: every look (a kind of map or a look of its own) is one region's,
// a stretch of levels that, once left, does not come back; and there are at least five.
TEST_F(LevelRules, EachLookIsOneStretchOfLevels) {
  std::vector<std::pair<std::string, int>> order;
  ForEachLevel([&](const PlacedLevel& l) { order.push_back({LookOf(l), l.n}); });
  std::set<std::string> left;
  std::string current;
  for (const auto& [look, n] : order) {
    if (look == current) continue;
    if (!current.empty()) left.insert(current);
    EXPECT_FALSE(left.count(look)) << "the look " << look << " comes back at " << LevelPath(n);
    current = look;
  }
  left.insert(current);
  EXPECT_GE(left.size(), 5u) << "fewer than five regions";
}

// Every common kind and every boss is met in more than one region (map look), so a region
// brings back kinds of the ones before it.
TEST_F(LevelRules, EveryKindAndBossIsMetInMoreThanOneRegion) {
  std::map<ENEMY, std::set<std::string>> regions;
  ForEachLevel([&](const PlacedLevel& l) {
    const std::string look = LookOf(l);
    for (ENEMY e : l.level->LIST_CONFIG_ENEMY_FOR_LEVEL) regions[e].insert(look);
    ENEMY boss;
    for (const eng::TemplateRef* slot : {&l.level->OBJ_BOSS, &l.level->OBJ_MIDWAY_BOSS})
      if (BossIn(*slot, boss)) regions[boss].insert(look);
  });
  for (int i = 0; i < eng::EnumCount<ENEMY>(); ++i) {
    auto e = static_cast<ENEMY>(i);
    EXPECT_GE(regions[e].size(), 2u) << eng::EnumName(e) << " is met in " << regions[e].size() << " region(s) only";
  }
}

// No two levels share a road's shape: of the cells (half a unit square) that the roads' centre
// lines pass through in the view, two levels share less than half of the smaller level's.
TEST_F(LevelRules, NoTwoLevelsShareTheirRoads) {
  constexpr float kCell = 0.5f;
  std::vector<std::pair<int, std::set<std::pair<int, int>>>> levels;
  ForEachLevel([&](const PlacedLevel& l) {
    std::set<std::pair<int, int>> cells;
    for (const auto& road : RoadPoints(l))
      for (size_t i = 0; i + 1 < road.size(); ++i) {
        const eng::Vec2 a = road[i], b = road[i + 1];
        const int steps = std::max(1, static_cast<int>(Dist(a, b) / 0.02f));
        for (int k = 0; k <= steps; ++k) {
          const float t = static_cast<float>(k) / static_cast<float>(steps);
          const eng::Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
          if (std::fabs(p.x) <= 9.6f && std::fabs(p.y) <= 5.4f)
            cells.insert({static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell))});
        }
      }
    levels.push_back({l.n, std::move(cells)});
  });
  for (size_t i = 0; i < levels.size(); ++i)
    for (size_t j = i + 1; j < levels.size(); ++j) {
      const auto& [na, a] = levels[i];
      const auto& [nb, b] = levels[j];
      size_t shared = 0;
      for (const auto& c : a) shared += b.count(c);
      const size_t smaller = std::min(a.size(), b.size());
      EXPECT_LT(2 * shared, smaller) << "levels " << na << " and " << nb << " share " << shared << " of " << smaller << " road cells";
    }
}

// ---- enemies ---------------------------------------------------------------------------------------

class EnemyTemplates : public ContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(EnemyTemplates, CompleteAndDrawn) {
  const auto kind = static_cast<ENEMY>(GetParam());
  const std::string name = eng::EnumName(kind);
  eng::GameObject* root = Place("Enemies/" + name);
  ASSERT_NE(root, nullptr);
  auto* enemy = root->GetComponent<Enemy>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->eEnemyID, kind) << "the template names its own kind";
  EXPECT_NE(root->GetComponent<EnemyMove>(), nullptr);
  EXPECT_NE(root->GetComponent<eng::Rigidbody2D>(), nullptr);
  auto* col = root->GetComponent<eng::CircleCollider2D>();
  ASSERT_NE(col, nullptr);
  EXPECT_TRUE(col->isTrigger) << "enemies meet soldiers through trigger contacts";
  ASSERT_TRUE(enemy->m_tranBodyPoint) << "a body point";
  ASSERT_TRUE(enemy->tranHPBar) << "a hit-point bar";
  EXPECT_GT(enemy->m_tranBodyPoint->transform().localPosition.y, 0.1f) << "hits land on the body, not the feet";
  EXPECT_GT(enemy->tranHPBar->transform().position().y, enemy->m_tranBodyPoint->transform().position().y)
      << "the bar floats above the body";
  auto* fill = enemy->tranHPBar->GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->pivot.x, 0) << "the bar shrinks toward its left end";
  EXPECT_TRUE(eng::Resources::Exists(enemy->m_auEnemyDie, ".wav")) << "death sound " << enemy->m_auEnemyDie;

  // The drawn body is the first child (the mover turns it), with the animator the clips play on.
  ASSERT_GE(root->transform().childCount(), 1);
  eng::Transform* render = root->transform().GetChild(0);
  auto* body = On<eng::SpriteRenderer>(render);
  ASSERT_NE(body, nullptr) << "the first child draws the body";
  auto* anim = root->GetComponent<EnemyAnimation>();
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->m_animator.get(), On<eng::Animator>(render));
  for (const std::string& clipName : {anim->m_aniMove, anim->m_aniAttack}) {
    const eng::AnimationClip* clip = nullptr;
    for (auto& path : anim->m_animator->clips) {
      eng::LoadError err;
      const eng::AnimationClip* c = eng::AnimationClip::Load(path, err);
      ASSERT_NE(c, nullptr) << err.ToString();
      if (c->name == clipName) clip = c;
    }
    ASSERT_NE(clip, nullptr) << name << " has no clip named '" << clipName << "'";
    EXPECT_TRUE(clip->loop) << clipName;
    std::set<std::string> frames;
    for (auto& tr : clip->tracks)
      if (tr.property == "sprite")
        for (auto& k : tr.keys) frames.insert(k.sprite);
    EXPECT_GE(frames.size(), 3u) << name << " " << clipName << " is a cycle of drawn frames";
  }

  // Battle size: a common kind's frame is 160 pixels (a body of about 60 to 120), a boss's twice that.
  const eng::SpriteInfo* pic = eng::Sprites::Find(body->sprite);
  ASSERT_NE(pic, nullptr) << body->sprite;
  EXPECT_EQ(pic->width, TheEnumManager::IsBoss(kind) ? 320 : 160) << body->sprite;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyTemplates, ::testing::Range(0, eng::EnumCount<ENEMY>()),
                         [](const auto& info) { return eng::EnumName(static_cast<ENEMY>(info.param)); });

}  // namespace
