#pragma once
// A headless battle with the real assets: the data manager, the pools (every projectile and
// effect template of the game), the enemy list, a level runner without roads, the battle
// controller and the build-spot boards. Enemies are made here, standing still where a test
// puts them, so that what a tower does to them can be measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemy.h"
#include "battle/hud/main_code_gameplay.h"
#include "services/note_link.h"
#include "battle/hud/the_button_tower.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/tower.h"
#include "battle/tower_records.h"
#include "core/config/tower_data.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/draw/renderers.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "core/popup_kind.h"

// Stands in for the popup manager and the note popup: records what the battle asked for.
struct PopupRecorder : eng::Object, PopupRequests, NoteMessages {
  std::vector<POP_UP> shown;
  std::vector<NOTE> notes;
  void Show(POP_UP kind) override { shown.push_back(kind); }
  void Show(POP_UP kind, float) override { shown.push_back(kind); }
  bool IsShowing() const override { return false; }
  int NotesAsked() const { return static_cast<int>(std::count(shown.begin(), shown.end(), POP_UP::Note)); }
  void ShowPopupNote(NOTE _note) override { notes.push_back(_note); }
};

class TowerWorld : public ::testing::Test {
 protected:
  std::unique_ptr<eng::Harness> h;
  PopupRecorder popups;
  TheObjPoolingManager* pools = nullptr;
  TheLevel* level = nullptr;
  TheButtonTower* boards = nullptr;
  MainCode_Gameplay* controller = nullptr;
  eng::GameObject* mark = nullptr;

  static constexpr int kPoolSize = 12;

  void SetUp() override { Boot(KIND_OF_MAPS::GlassMap); }

  void Boot(KIND_OF_MAPS map) {
    eng::Log::SetEcho(false);
    eng::Log::Clear();
    TheEventManager::ClearAll();
    TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Loading;
    eng::HarnessOptions o;
    o.assetsRoot = KEL_TEST_ASSETS;
    h = std::make_unique<eng::Harness>(o);
    eng::Engine& e = h->engine();
    // The long-lived data manager comes first, as the boot scene brings it before any battle.
    e.CreateObject("TheDataManager")->AddComponent<TheDataManager>();
    ASSERT_NE(h->Place("Managers/TheSound", {}, true), nullptr);
    h->Step(1);
    ASSERT_TRUE(TheDataManager::Instance && TheDataManager::Instance->TablesLoaded());

    eng::GameObject* cam = e.CreateObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>();

    pools = e.CreateObject("Pools")->AddComponent<TheObjPoolingManager>();
    for (int i = 0; i < eng::EnumCount<ITEMS_POOLING>(); ++i) {
      TheObjPoolingManager::OBJ_POOLING p;
      p.eItem = static_cast<ITEMS_POOLING>(i);
      p.objTemplate.path = "Effects/" + eng::EnumName(p.eItem);
      p.iNumberOfArray = kPoolSize;
      pools->LIST_OBJ_POOLING.push_back(p);
    }
    for (TOWER t : {TOWER::tower_magic, TOWER::tower_archer, TOWER::tower_cannonner, TOWER::tower_gunmen,
                    TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder})
      pools->LIST_TOWER_TEMPLATE.push_back({t, {"Towers/" + eng::EnumName(t)}});
    pools->objTowerPos_OfGlassMaps.path = "Towers/TowerPos_GlassMap";
    pools->objTowerPos_OfSnowMaps.path = "Towers/TowerPos_SnowMap";
    e.CreateObject("EnemyPools")->AddComponent<TheEnemyPooling>();

    level = e.CreateObject("Level")->AddComponent<TheLevel>();
    level->eKindOfMap = map;
    level->iMAX_WAVE_CONFIG = 1;

    mark = e.CreateObject("BoardMark");
    controller = e.CreateObject("Controller")->AddComponent<MainCode_Gameplay>();
    controller->m_BoardMark = mark;

    PopupRequests::Current.Claim(&popups);
    NoteMessages::Current.Claim(&popups);
    eng::GameObject* b = h->Place("Towers/BuildBoards");
    ASSERT_NE(b, nullptr) << "the boards template does not load";
    boards = b->GetComponent<TheButtonTower>();
    if (eng::Transform* info = b->transform().Find("Canvas/InfoBoard"))
      controller->m_boardInfoTower = info->gameObject()->GetComponent<BoardInfoTower>();
    h->Step(1);  // first frame: pools filled, the level playing, the buy buttons set up
    ASSERT_TRUE(TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing));
  }

  void TearDown() override {
    h.reset();
    PopupRequests::Current.Release(&popups);
    NoteMessages::Current.Release(&popups);
    TheEventManager::ClearAll();
    eng::Log::SetEcho(true);
  }

  static TowerData* Record(TOWER t) { return TowerRecordOf(t); }
  static int BuildPrice(TOWER t) { return RecordPriceToBuild(Record(t), TOWER_LEVEL::level_1); }
  static void Unlock(TOWER t) { TheDataManager::THE_PLAYER_DATA.SetUnlockTower(t, true); }

  eng::GameObject* PlaceSpot(eng::Vec2 at) {
    return eng::Instantiate(pools->GetTowerPosObj(level->eKindOfMap), {at.x, at.y, 0});
  }

  // Places a tower straight from its template (as the buy button does, without paying).
  Tower* PlaceTower(TOWER t, eng::Vec2 at) {
    eng::GameObject* go = eng::Instantiate(*pools->GetTowerTemplate(t), {at.x, at.y, 0});
    return go ? go->GetComponent<Tower>() : nullptr;
  }

  // Touches a spot through the battle controller, then presses the kind's buy button; the
  // tower built there, or nullptr.
  Tower* BuyOnSpot(TOWER t, eng::GameObject* spot) { return BuyAt(t, spot->transform().position().xy()); }
  Tower* BuyAt(TOWER t, eng::Vec2 at) {
    h->TouchWorld(at);
    if (!h->PressButton("BuildBoards/Canvas/BuyBoard/Buy_" + eng::EnumName(t))) return nullptr;
    h->Step(1);
    return TowerAt(at);
  }

  Tower* TowerAt(eng::Vec2 at) const {
    for (auto& r : h->engine().roots())
      if (auto* tw = r->GetComponent<Tower>(); tw && eng::Vec2::Distance(tw->GetCurrentPos(), at) < 1e-3f) return tw;
    return nullptr;
  }

  // A standing enemy of the first kind with a body point at its feet, in play.
  Enemy* MakeEnemy(eng::Vec2 at, int hp = 1000000) {
    eng::GameObject* go = h->engine().CreateObject("Enemy");
    go->transform().SetPosition({at.x, at.y, at.y});
    eng::GameObject* body = h->engine().CreateObject("Body", &go->transform());
    go->SetActive(false);
    Enemy* e = go->AddComponent<Enemy>();
    e->m_tranBodyPoint = body;
    go->SetActive(true);
    h->Step(1);  // its first frame: born, listed in play
    e->HEALTH.iOriginalHp = e->HEALTH.iCurrentHp = hp;
    return e;
  }

  void MoveEnemy(Enemy* e, eng::Vec2 at) { e->transform().SetPosition({at.x, at.y, at.y}); }
  static int Damage(const Enemy* e, int hp = 1000000) { return hp - e->HEALTH.iCurrentHp; }

  std::vector<eng::GameObject*> PoolObjects(ITEMS_POOLING k) {
    std::vector<eng::GameObject*> out;
    for (auto& r : pools->GetObj(k).Array)
      if (r) out.push_back(r.get());
    return out;
  }
  int ActiveIn(ITEMS_POOLING k) {
    int n = 0;
    for (auto* g : PoolObjects(k)) n += g->activeInHierarchy();
    return n;
  }
};
