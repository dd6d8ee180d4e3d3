// A spot a tower was sold from looks exactly like one never built on, on every map look: what
// the real battle draws round the spot after a buy and a sale is what it drew there before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/the_button_tower.h"
#include "battle/the_level.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower.h"
#include "core/the_data_manager.h"
#include "platform/camera.h"
#include "platform/draw/picture.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "services/the_platform_manager.h"

namespace {

std::string LevelPath(int n) { return "Levels/LEVEL_" + std::to_string(n); }

// The first level of each map look, read from the level templates the game counts.
std::map<KIND_OF_MAPS, int> FirstLevelOfEachLook() {
  std::map<KIND_OF_MAPS, int> out;
  eng::Log::SetEcho(false);  // a level alone, without its battle, complains of what it lacks
  eng::Harness h{{.assetsRoot = KEL_TEST_ASSETS}};
  for (int n = 1; n <= ThePlatformManager::CountLevelTemplates(); ++n) {
    const eng::Template* t = eng::Resources::LoadTemplate(LevelPath(n));
    eng::GameObject* root = t ? eng::Instantiate(t, nullptr) : nullptr;
    if (TheLevel* l = root ? root->GetComponent<TheLevel>() : nullptr) out.emplace(l->eKindOfMap, n);
    if (root) eng::Destroy(root);
    h.Step(1);
  }
  eng::Log::SetEcho(true);
  return out;
}

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const eng::DrawCommand& c) {
  using K = eng::DrawCommand::Kind;
  if (c.kind == K::Text || c.kind == K::Fill) return {c.box.x, c.box.y, c.box.x + c.box.w, c.box.y + c.box.h};
  if (c.kind == K::Line) return {std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y), std::max(c.a.x, c.b.x), std::max(c.a.y, c.b.y)};
  float r = std::hypot(c.size.x, c.size.y) / 2;  // any rotation
  return {c.center.x - r, c.center.y - r, c.center.x + r, c.center.y + r};
}

// One line per command drawn over `area`, in drawing order: what, where, how big, what colour.
std::vector<std::string> DrawnOver(eng::Engine& e, const Box& area) {
  eng::Picture pic;
  eng::BuildPicture(e, pic);
  std::vector<std::string> out;
  for (const eng::DrawCommand& c : pic.commands) {
    if (!BoxOf(c).Overlaps(area)) continue;
    char line[256];
    std::snprintf(line, sizeof line, "%d %s%s at %.1f,%.1f size %.1f x %.1f colour %.2f %.2f %.2f %.2f", static_cast<int>(c.kind),
                  c.sprite ? c.sprite->name.c_str() : "", c.text.c_str(), c.center.x, c.center.y, c.size.x, c.size.y,
                  c.color.r, c.color.g, c.color.b, c.color.a);
    out.push_back(line);
  }
  return out;
}

class SpotLook : public ::testing::TestWithParam<KIND_OF_MAPS> {
 protected:
  void TearDown() override {
    h.reset();
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }
  std::unique_ptr<eng::Harness> h;
};

TEST_P(SpotLook, ASoldSpotLooksLikeOneNeverBuiltOn) {
  static const std::map<KIND_OF_MAPS, int> levels = FirstLevelOfEachLook();
  auto found = levels.find(GetParam());
  if (found == levels.end()) GTEST_SKIP() << "no level of this map look ships";
  SCOPED_TRACE(LevelPath(found->second));
  eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
  h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS});
  ASSERT_TRUE(h->OpenScene("Boot"));
  TheDataManager::THE_PLAYER_DATA.iCurrentLevel = found->second - 1;
  TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Hard;  // no tutorial over the map
  eng::SceneManager::LoadScene("Gameplay");
  h->Step(2);
  TheLevel* level = TheLevel::Instance.get();
  ASSERT_NE(level, nullptr);
  h->StepSeconds(1.0);  // the first wave's marks are up

  // The spot farthest from every wave mark, so the marks' own motion stays out of the picture.
  eng::Transform* spots = level->transform().Find("TowerPos");
  ASSERT_TRUE(spots && spots->childCount() > 0);
  eng::Vec2 at;
  float best = -1;
  for (int i = 0; i < spots->childCount(); ++i) {
    eng::Vec2 p = spots->GetChild(i)->position().xy();
    float nearest = 1e9f;
    for (auto& m : level->LIST_STARTING_MARK)
      if (m) nearest = std::min(nearest, eng::Vec2::Distance(p, m->transform().position().xy()));
    if (nearest > best) best = nearest, at = p;
  }
  eng::Vec2 s = eng::Camera::main()->WorldToScreenPoint({at.x, at.y, 0});
  const Box pad{s.x - 80, s.y - 55, s.x + 80, s.y + 55};  // the painted pad is 144 x 92 pixels
  const std::vector<std::string> unbuilt = DrawnOver(h->engine(), pad);
  ASSERT_FALSE(unbuilt.empty()) << "nothing is drawn at the spot";

  level->iOriginalCoin = 100000;
  h->TouchWorld(at);
  ASSERT_TRUE(h->PressButton("BuildBoards/Canvas/BuyBoard/Buy_tower_archer"));
  h->Step(1);
  h->TouchWorld({at.x, at.y + 0.8f});  // the tower's body
  ASSERT_NE(TheButtonTower::SELECTED_TOWER.get(), nullptr) << "no tower was built at the spot";
  ASSERT_TRUE(h->PressButton("BuildBoards/Canvas/UpgradeBoard/Sell"));
  h->StepSeconds(3.0);  // the smoke and the range circle are gone

  EXPECT_EQ(DrawnOver(h->engine(), pad), unbuilt);
}

INSTANTIATE_TEST_SUITE_P(Looks, SpotLook,
                         ::testing::Values(KIND_OF_MAPS::GlassMap, KIND_OF_MAPS::RedLand, KIND_OF_MAPS::SnowLand),
                         [](const auto& info) { return eng::EnumName(info.param); });

}  // namespace
