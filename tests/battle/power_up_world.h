#pragma once
// The battle scene of the shipped game (the Boot scene's managers, then level 1 in Hard, so no
// tutorial opens), driven as a player drives it: taps on the HUD's buttons where they are drawn,
// and touches on the map. Enemies are made here, standing where a test puts them (with the
// trigger circle and body every enemy template carries), so what a power-up does to them can
// be measured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/circle_time.h"
#include "battle/enemy.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/soldier.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/hud/the_skill_manager.h"
#include "battle/hud/ui_gameplay.h"
#include "core/config/enemies_data.h"
#include "core/the_data_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/booted_game.h"

namespace power_up_test {

using Input = MainCode_Gameplay::INPUT_PLAYER;

// Hears every power-up event, with the game time it came at.
struct Landings : eng::Object {
  struct Landing {
    POWER_UP kind;
    eng::Vec2 at;
    double time;
  };
  std::vector<Landing> list;
  eng::Engine* engine = nullptr;
  void On(POWER_UP p, eng::Vec2 at) { list.push_back({p, at, engine->time().time}); }
};

struct PowerUpWorld : BootedGame {
  Landings landings;

  void SetUp() override {
    Boot();
    AskForBattle(0, DIFFICUFT::Hard);
    h->Step(2);
    ASSERT_NE(TheSkillManager::Instance.get(), nullptr);
    ASSERT_TRUE(TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing));
    landings.engine = &h->engine();
    TheSkillManager::OnUsedPower.Subscribe(&landings, &Landings::On);
  }
  void TearDown() override {
    TheSkillManager::OnUsedPower.Unsubscribe(&landings, &Landings::On);
    for (UPGRADE u : {UPGRADE::Reinforcement_2To3Man, UPGRADE::Reinforcement_MoreTimelife30Percent,
                      UPGRADE::Reinforcement_MoreTimelife50Percent, UPGRADE::Skill_MoreRangeForMineOnRoad})
      Upgrade(u)->ACTIVED(false);
    h.reset();
  }

  static ThePlayerData& Record() { return TheDataManager::THE_PLAYER_DATA; }
  static UpgradeConfig* Upgrade(UPGRADE u) { return TheDataManager::Instance->UPGRADE_DATA_MANAGER.Get(u); }
  static TheSkillManager& Skills() { return *TheSkillManager::Instance.get(); }
  static TheSkillManager::PowerUpUI& Ui(POWER_UP p) { return *Skills().Button(p); }
  static MainCode_Gameplay& Controller() { return *MainCode_Gameplay::Instance.get(); }
  static std::string ButtonPath(POWER_UP p) {
    static const char* art[] = {"soldier", "freeze", "fire", "mine", "poison"};
    return std::string("HUD/PowerUpBoard/Skill_") + art[eng::Value(p)];
  }

  // A tap where the button is drawn, as a finger makes it.
  void Tap(const std::string& path) {
    eng::GameObject* go = h->Find(path);
    ASSERT_NE(go, nullptr) << path;
    eng::Rect r;
    eng::Canvas* canvas = nullptr;
    ASSERT_TRUE(eng::CanvasRectOf(go, r, &canvas) && canvas) << path;
    h->TouchScreen(canvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
  }
  bool BoardOpen() { return h->Find("HUD/PowerUpBoard")->transform().localPosition != UIGameplay::kHidden; }
  // Opens the skill board (it starts hidden) and taps a power-up's button.
  void Arm(POWER_UP p) {
    if (!BoardOpen()) Tap("HUD/PowerUps");
    Tap(ButtonPath(p));
  }
  // Arms a power-up and touches the map at `at`.
  void Use(POWER_UP p, eng::Vec2 at) {
    Arm(p);
    h->TouchWorld(at);
  }

  // A standing enemy of a kind, in play, with the hit points asked for.
  Enemy* MakeEnemy(eng::Vec2 at, int hp = 100000, ENEMY kind = ENEMY::enemy_bad) {
    eng::GameObject* go = h->engine().CreateObject("Enemy");
    go->layer = TheEnemyPooling::kEnemyLayer;
    go->transform().SetPosition({at.x, at.y, at.y});
    eng::GameObject* body = h->engine().CreateObject("Body", &go->transform());
    body->transform().SetLocalPosition({0, 0.5f, 0});
    go->SetActive(false);
    Enemy* e = go->AddComponent<Enemy>();
    e->eEnemyID = kind;
    e->m_tranBodyPoint = body;
    auto* c = go->AddComponent<eng::CircleCollider2D>();
    c->isTrigger = true;
    c->radius = 0.32f;
    c->offset = {0, 0.5f};
    go->AddComponent<eng::Rigidbody2D>();
    go->SetActive(true);
    h->Step(1);  // its first frame: born, listed in play
    e->HEALTH.iOriginalHp = e->HEALTH.iCurrentHp = hp;
    return e;
  }
  static void MoveEnemy(Enemy* e, eng::Vec2 at) { e->transform().SetPosition({at.x, at.y, at.y}); }
  static int Lost(const Enemy* e, int hp = 100000) { return hp - e->HEALTH.iCurrentHp; }

  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (auto& r : h->engine().roots())
      for (T* t : r->GetComponentsInChildren<T>()) out.push_back(t);
    return out;
  }
  int ActiveIn(ITEMS_POOLING k) {
    int n = 0;
    for (auto& r : TheObjPoolingManager::Instance->GetObj(k).Array) n += r && r->activeInHierarchy();
    return n;
  }
};

}  // namespace power_up_test
