// The shipped battle content, loaded through the engine exactly as the battle loads it: the ten
// level templates obey the layout rules (roads and wave marks, build spots clear of the roads,
// waves, enemy kinds, bosses), and every enemy kind's template, frames and clips are complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/enemy.h"
#include "battle/enemy_animation.h"
#include "battle/enemy_move.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_road.h"
#include "battle/the_starting_wave_mark.h"
#include "core/config/game_tables.h"
#include "core/the_enum_manager.h"
#include "platform/anim/animator.h"
#include "platform/draw/renderers.h"
#include "platform/draw/sprites.h"
#include "platform/headless/harness.h"
#include "platform/physics.h"
#include "platform/templates.h"

namespace {

constexpr int kLevels = 10;
constexpr float kPlayX = 8.7f, kPlayY = 4.8f;  // the play rectangle
constexpr float kMarkReach = 5.0f;             // a mark calls the road whose first point is nearer than this
// A build spot's centre keeps this far from every road's centre line: the painted road reaches
// 0.85 from it (enemies walk up to a unit off the points) and a build spot's pad 0.85 from its
// own centre, so a pad never lies on the road.
constexpr float kSpotClearance = 1.7f;

bool InPlay(eng::Vec2 p) { return std::fabs(p.x) <= kPlayX && std::fabs(p.y) <= kPlayY; }
float Dist(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
float SegDist(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  float t = l2 <= 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0f, 1.0f);
  return Dist(p, {a.x + t * dx, a.y + t * dy});
}
std::string LevelPath(int n) { return "Levels/LEVEL_" + std::to_string(n); }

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

// ---- levels ----------------------------------------------------------------------------------------

class LevelRules : public ContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelRules, RoadsMarksSpotsWavesKindsAndBoss) {
  const int n = GetParam();
  eng::GameObject* root = Place(LevelPath(n));
  ASSERT_NE(root, nullptr);
  auto* level = root->GetComponent<TheLevel>();
  ASSERT_NE(level, nullptr) << "the root carries the level runner";
  eng::Transform* roads = root->transform().Find("ROADS");
  eng::Transform* marks = root->transform().Find("MARK_GROUP");
  eng::Transform* spots = root->transform().Find("TowerPos");
  ASSERT_TRUE(roads && marks && spots) << "groups ROADS, MARK_GROUP and TowerPos";
  EXPECT_EQ(level->GROUP_ROADS.get(), roads->gameObject());
  EXPECT_EQ(level->GROUP_STARTING_MARK.get(), marks->gameObject());

  // Roads: one to three, each entering from beyond the play rectangle.
  std::vector<std::vector<eng::Vec2>> pts;
  for (int i = 0; i < roads->childCount(); ++i) {
    auto* road = On<TheRoad>(roads->GetChild(i));
    ASSERT_NE(road, nullptr) << "ROADS child " << i << " is a road";
    road->ReadPoints();
    ASSERT_GE(road->iTotalPos, 2) << "road " << i;
    EXPECT_FALSE(InPlay(road->LIST_POS.front())) << "road " << i << " enters from the screen edge";
    EXPECT_FALSE(InPlay(road->LIST_POS.back())) << "road " << i << " leaves by the screen edge";
    pts.push_back(road->LIST_POS);
  }
  EXPECT_GE(pts.size(), 1u);
  EXPECT_LE(pts.size(), 3u);

  // Marks: as many as roads, each complete, inside the play rectangle; every road is called by
  // its own mark (the nearest under 5.0, as the level finds it), and every mark serves a road.
  ASSERT_EQ(static_cast<size_t>(marks->childCount()), pts.size()) << "roads and marks match";
  std::vector<eng::Vec2> markPos;
  for (int i = 0; i < marks->childCount(); ++i) {
    eng::Transform* m = marks->GetChild(i);
    auto* mark = On<TheStartingWaveMark>(m);
    ASSERT_NE(mark, nullptr) << "mark " << i;
    EXPECT_NE(On<eng::CircleCollider2D>(m), nullptr) << "mark " << i << " is touchable";
    auto* items = On<TheItems>(m);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->m_items, ITEMS::StartingWaveMark);
    ASSERT_GE(m->childCount(), 1);
    EXPECT_NE(On<eng::SpriteRenderer>(m->GetChild(0)), nullptr) << "mark " << i << ": its first child shows the face";
    EXPECT_NE(mark->m_textMesh.get(), nullptr) << "mark " << i << ": the countdown text";
    eng::Vec2 p = m->position().xy();
    EXPECT_TRUE(InPlay(p)) << "mark " << i << " at " << p.x << ", " << p.y;
    // Clear of the battle screen's controls, so a touch on the mark reaches it: the top bar
    // (hearts, coins, wave; speed and settings) and the power-up button at the bottom left.
    EXPECT_LE(p.y, 4.0f) << "mark " << i << " under the top bar at " << p.x << ", " << p.y;
    EXPECT_FALSE(p.x < -7.6f && p.y < -3.0f) << "mark " << i << " under the power-up button";
    markPos.push_back(p);
  }
  std::set<int> served;
  for (size_t r = 0; r < pts.size(); ++r) {
    int best = -1;
    float bestD = kMarkReach;
    for (size_t m = 0; m < markPos.size(); ++m)
      if (float d = Dist(markPos[m], pts[r][0]); d < bestD) { best = static_cast<int>(m); bestD = d; }
    EXPECT_GE(best, 0) << "road " << r << " has a mark within " << kMarkReach << " of its first point";
    served.insert(best);
  }
  EXPECT_EQ(served.size(), markPos.size()) << "each road has its own mark";

  // Build spots: eight to fourteen, touchable, inside the play rectangle, off every road,
  // apart from each other and from the marks.
  const int nSpots = spots->childCount();
  EXPECT_GE(nSpots, 8);
  EXPECT_LE(nSpots, 14);
  std::vector<std::pair<eng::Vec2, float>> placed;
  for (int i = 0; i < nSpots; ++i) {
    eng::Transform* s = spots->GetChild(i);
    auto* items = On<TheItems>(s);
    auto* col = On<eng::CircleCollider2D>(s);
    ASSERT_TRUE(items && col) << "spot " << i << " carries TheItems and a circle collider";
    EXPECT_EQ(items->m_items, ITEMS::PointBuilding);
    eng::Vec2 p = s->position().xy();
    EXPECT_TRUE(std::fabs(p.x) + col->radius <= kPlayX && std::fabs(p.y) + col->radius <= kPlayY)
        << s->gameObject()->name << " lies inside the play rectangle";
    float clear = 1e9f;
    for (auto& r : pts)
      for (size_t k = 0; k + 1 < r.size(); ++k) clear = std::min(clear, SegDist(p, r[k], r[k + 1]));
    EXPECT_GT(clear, kSpotClearance) << s->gameObject()->name << " is too near a road";
    for (auto& [q, rq] : placed) EXPECT_GE(Dist(p, q), col->radius + rq) << s->gameObject()->name << " overlaps a spot";
    for (auto& m : markPos) EXPECT_GE(Dist(p, m), 1.2f) << s->gameObject()->name << " crowds a wave mark";
    placed.push_back({p, col->radius});
    // A touch on the spot reaches the spot, not the background under it.
    eng::Collider2D* hit = eng::Physics2D::OverlapPoint(p);
    ASSERT_NE(hit, nullptr);
    auto* hitItem = hit->gameObject()->GetComponent<TheItems>();
    EXPECT_TRUE(hitItem && hitItem->m_items == ITEMS::PointBuilding) << s->gameObject()->name << " is hidden from touches";
  }
  for (auto& m : markPos) {
    eng::Collider2D* hit = eng::Physics2D::OverlapPoint(m);
    auto* hitItem = hit ? hit->gameObject()->GetComponent<TheItems>() : nullptr;
    EXPECT_TRUE(hitItem && hitItem->m_items == ITEMS::StartingWaveMark) << "a touch on a mark reaches the mark";
  }

  // The background: the level's map picture, filling the view, touchable everywhere else.
  eng::GameObject* bg = nullptr;
  for (int i = 0; i < root->transform().childCount(); ++i) {
    auto* it = On<TheItems>(root->transform().GetChild(i));
    if (it && it->m_items == ITEMS::Background) bg = it->gameObject();
  }
  ASSERT_NE(bg, nullptr) << "a background item";
  auto* box = bg->GetComponent<eng::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_GE(box->size.x, 2 * kPlayX);
  EXPECT_GE(box->size.y, 2 * kPlayY);
  auto* map = bg->GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->sprite, "Maps/level_" + std::to_string(n));
  const eng::SpriteInfo* pic = eng::Sprites::Find(map->sprite);
  ASSERT_NE(pic, nullptr) << map->sprite;
  EXPECT_EQ(pic->width, 1920) << "the map fills the 19.2 x 10.8 view at 100 pixels a unit";
  EXPECT_EQ(pic->height, 1080);
  eng::Collider2D* open = eng::Physics2D::OverlapPoint({0, -kPlayY + 0.05f});
  for (auto& [q, rq] : placed)
    if (Dist(q, {0, -kPlayY + 0.05f}) <= rq) open = nullptr;
  if (open) {
    EXPECT_EQ(open->gameObject(), bg) << "a touch on open ground reaches the background";
  }

  // Waves and kinds.
  EXPECT_GE(level->iMAX_WAVE_CONFIG, 8);
  EXPECT_LE(level->iMAX_WAVE_CONFIG, 20);
  EXPECT_EQ(level->LIST_CONFIG_ENEMY_FOR_LEVEL.size(), 4u);
  for (ENEMY e : level->LIST_CONFIG_ENEMY_FOR_LEVEL) {
    EXPECT_FALSE(TheEnumManager::IsBoss(e)) << eng::EnumName(e) << " is a boss: bosses come only as OBJ_BOSS";
    EXPECT_TRUE(eng::Resources::Exists("Enemies/" + eng::EnumName(e))) << "no template for " << eng::EnumName(e);
  }
  bool wantsBoss = n == 5 || n == 10;
  EXPECT_EQ(static_cast<bool>(level->OBJ_BOSS), wantsBoss) << "bosses on levels 5 and 10";
  if (level->OBJ_BOSS) {
    const eng::Template* boss = level->OBJ_BOSS.Get();
    ASSERT_NE(boss, nullptr) << level->OBJ_BOSS.path;
    eng::GameObject* b = eng::Instantiate(boss, eng::Vec3{1000, 1000, 0});
    auto* enemy = b ? b->GetComponent<Enemy>() : nullptr;
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(TheEnumManager::IsBoss(enemy->eEnemyID)) << level->OBJ_BOSS.path << " is a boss";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRules, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "LEVEL_" + std::to_string(info.param); });

// Across the campaign: all three map looks, waves that never get fewer, every common kind in
// some level, and levels whose kinds grow tougher (by the enemy table's base hit points).
TEST_F(ContentTest, TheCampaignClimbs) {
  DATA_CONFIG::EnemyDataManager table;
  std::vector<eng::LoadError> errors;
  ASSERT_TRUE(ConfigTables::LoadEnemies(table, errors)) << (errors.empty() ? "" : errors[0].ToString());
  std::set<KIND_OF_MAPS> looks;
  std::set<ENEMY> used;
  int lastWaves = 0;
  double lastToughness = 0;
  for (int n = 1; n <= kLevels; ++n) {
    const eng::Template* t = eng::Resources::LoadTemplate(LevelPath(n));
    ASSERT_NE(t, nullptr) << LevelPath(n);
    eng::GameObject* root = eng::Instantiate(t, nullptr);
    auto* level = root->GetComponent<TheLevel>();
    looks.insert(level->eKindOfMap);
    EXPECT_GE(level->iMAX_WAVE_CONFIG, lastWaves) << LevelPath(n);
    lastWaves = level->iMAX_WAVE_CONFIG;
    double hp = 0;
    for (ENEMY e : level->LIST_CONFIG_ENEMY_FOR_LEVEL) {
      used.insert(e);
      EnemiesData* rec = table.Get(e);
      ASSERT_NE(rec, nullptr) << "no enemy record for " << eng::EnumName(e);
      EXPECT_FALSE(rec->bIsBoss) << eng::EnumName(e);
      hp += rec->iConfig_BaseHp;
    }
    hp /= std::max<size_t>(1, level->LIST_CONFIG_ENEMY_FOR_LEVEL.size());
    EXPECT_GT(hp, lastToughness) << LevelPath(n) << " is no tougher than the level before";
    lastToughness = hp;
    eng::Destroy(root);
    h.Step();
  }
  EXPECT_EQ(looks.size(), 3u) << "GlassMap, RedLand and SnowLand all appear";
  for (int i = 0; i < eng::EnumCount<ENEMY>(); ++i) {
    auto e = static_cast<ENEMY>(i);
    if (!TheEnumManager::IsBoss(e)) {
      EXPECT_TRUE(used.count(e)) << eng::EnumName(e) << " appears in no level";
    }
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
