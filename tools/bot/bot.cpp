#include "tools/bot/bot.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <typeinfo>

#include "battle/enemy.h"
#include "battle/enemy_move.h"
#include "battle/game_data.h"
#include "core/config/enemies_data.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/play_area.h"
#include "battle/soldier.h"
#include "battle/hud/the_button_tower.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_road.h"
#include "battle/hud/the_skill_manager.h"
#include "battle/hud/ui_gameplay.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower.h"
#include "core/config/tower_data.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/headless/harness.h"
#include "platform/enum.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/type_memo.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/unseen_looks.h"
#include "services/pop_up.h"
#include "services/the_popup_manager.h"
#include "tools/bot/choke_points.h"
#include "tools/bot/progress.h"

namespace {

using Status = TheGameStatusManager::GAME_STATUS;

std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// The roads as lines, weighed by whether the next wave walks them: a road whose wave mark is
// showing counts fully, the others a quarter (a player builds where the next wave will walk).
std::vector<RoadLine> Roads(const TheLevel& level) {
  std::vector<RoadLine> out;
  for (const auto& ref : level.LIST_THE_ROAD) {
    RoadLine line;
    if (const TheRoad* road = ref.get()) {
      for (int i = 0; i < road->iTotalPos; ++i) line.points.push_back(road->PointAt(i));
      const TheStartingWaveMark* mark = road->iTotalPos > 0 ? level.FindNeasestWaveMark(road->PointAt(0)) : nullptr;
      line.weight = mark && mark->gameObject()->activeInHierarchy() ? 1.0f : 0.25f;
    }
    out.push_back(std::move(line));
  }
  return out;
}

class Bot {
 public:
  Bot(eng::Harness& h, bool powerups, double budget) : h_(h), powerups_(powerups), budget_(budget) {
    TheEventManager::OnEnemyCompletedRoad.Subscribe(this, &Bot::Leaked);
  }
  ~Bot() { TheEventManager::OnEnemyCompletedRoad.Unsubscribe(this, &Bot::Leaked); }
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // One decision: a power-up, build, upgrade or call a wave; true when it touched something.
  bool Act() {
    TheLevel* level = TheLevel::Instance.get();
    TheButtonTower* boards = TheButtonTower::Instance.get();
    if (!level || !boards) return false;
    if (ClosePopup()) return true;
    CloseBoards(*boards);
    // What stands on the map now; every touch that changes it ends this decision.
    towers_ = Towers();
    spots_ = Spots();
    CountSold();
    if (level->iCurrentWave != unreachableWave_) {  // coins have come in since: try them all again
      unreachable_.clear();
      unreachableWave_ = level->iCurrentWave;
    }
    if (powerups_ && TryPowerUp()) return true;
    // Enemies got through since the last purchase: first raise a tower on their road.
    if (leaksUnanswered_ > 0 && TryUpgrade(*level, *boards, true)) return true;
    if (TryBuild(*level, *boards)) return true;
    if (TryUpgrade(*level, *boards)) return true;
    return TryCallWave(*level);
  }

  int coinsSpent = 0, towersBuilt = 0, upgrades = 0, powerUpsUsed = 0, towersSold = 0, leaks = 0;

 private:
  // An enemy got through: the road it walked needs more fire, and upgrades may come before
  // the spots are all taken.
  void Leaked(Enemy* e) {
    TheLevel* level = TheLevel::Instance.get();
    const TheRoad* road = e && e->m_EnemyMove ? e->m_EnemyMove->m_theRoad.get() : nullptr;
    if (!level || !road) return;
    for (size_t r = 0; r < level->LIST_THE_ROAD.size(); ++r)
      if (level->LIST_THE_ROAD[r].get() == road) {
        if (leaksPerRoad_.size() < level->LIST_THE_ROAD.size()) leaksPerRoad_.resize(level->LIST_THE_ROAD.size(), 0);
        ++leaksPerRoad_[r];
      }
    ++leaks;
    ++leaksUnanswered_;
    // Seen with --verbose: where a level is too hard for the player.
    eng::Log::Message("bot: wave " + std::to_string(level->iCurrentWave + 1) + ": " + std::string(eng::EnumName(e->eEnemyID)) +
                      " got through at the end of road " + road->gameObject()->name + ", " + std::to_string(level->iCurrentHeart) +
                      " hearts left");
  }
  // Per road, how much its enemies get through: 1 for none, growing with every leak.
  std::vector<float> Pressure(const TheLevel& level) const {
    std::vector<float> p(level.LIST_THE_ROAD.size(), 1.0f);
    for (size_t r = 0; r < p.size() && r < leaksPerRoad_.size(); ++r) p[r] += 0.5f * static_cast<float>(leaksPerRoad_[r]);
    return p;
  }
  // Towers it built that are gone: a touch that reached a sell button.
  void CountSold() { towersSold = std::max(towersSold, towersBuilt - static_cast<int>(towers_.size())); }

  static constexpr float kNearTheEnd = 0.6f;  // of a road's points walked: the enemy is getting through
  static constexpr float kCrowdReach = 1.5f;
  static constexpr int kCrowd = 4;

  // How far along its road an enemy is, 0 at the start and 1 at the end.
  static float Progress(const Enemy& e) {
    const EnemyMove* m = e.m_EnemyMove;
    const TheRoad* road = m ? m->m_theRoad.get() : nullptr;
    return road && road->iTotalPos > 1 ? static_cast<float>(m->iIndexTheRoad) / static_cast<float>(road->iTotalPos - 1) : 0;
  }

  // Arms a power-up on the board (opening it first) and touches the map at `at`; true when
  // it was used.
  bool UsePowerUp(POWER_UP p, eng::Vec2 at) {
    TheSkillManager* sm = TheSkillManager::Instance.get();
    UIGameplay* hud = UIGameplay::Instance.get();
    TheSkillManager::PowerUpUI* ui = sm ? sm->Button(p) : nullptr;
    if (!ui || !hud || !ui->isReady()) return false;
    int stock = ui->iCurrentValue();
    if (hud->objBoardSkill && hud->objBoardSkill->transform().localPosition == UIGameplay::kHidden)
      PressOnScreen(hud->buShowBoardSkill.get());
    bool used = PressOnScreen(ui->buCall.get());
    if (used) {
      h_.TouchWorld(at);
      used = ui->iCurrentValue() < stock;
    }
    // A touch the HUD took leaves the power-up armed: the board's button disarms it. The board
    // then stays open over the map, so close it, as a player would, to reach the spots below.
    if (sm->Armed() != POWER_UP::Null && !used) PressOnScreen(hud->buShowBoardSkill.get());
    if (hud->objBoardSkill && hud->objBoardSkill->transform().localPosition != UIGameplay::kHidden)
      PressOnScreen(hud->buShowBoardSkill.get());
    powerUpsUsed += used;
    return used;
  }

  bool TryPowerUp() {
    TheEnemyPooling* pools = TheEnemyPooling::Instance.get();
    if (!pools) return false;
    std::vector<Enemy*> inPlay;
    for (auto& r : pools->LIST_ENEMY_IN_GAMEPLAY)
      if (Enemy* e = r.get(); e && e->isInGameplay()) inPlay.push_back(e);
    // The crowd nearest the end of its road: fire on it, or freeze it while the fire cools.
    Enemy* crowdAt = nullptr;
    int crowdSize = 0;
    for (Enemy* e : inPlay) {
      if (Progress(*e) < kNearTheEnd) continue;
      int n = 0;
      for (Enemy* o : inPlay) n += eng::Vec2::Distance(e->GetCurrentPos(), o->GetCurrentPos()) < kCrowdReach;
      if (n > crowdSize) {
        crowdAt = e;
        crowdSize = n;
      }
    }
    if (crowdAt && crowdSize >= kCrowd) {
      eng::Vec2 at = crowdAt->GetCurrentPos() + eng::Vec2{0, 0.5f};  // the fire lands on the row below or this one
      if (UsePowerUp(POWER_UP::fire_of_lord, at) || UsePowerUp(POWER_UP::freeze, crowdAt->GetCurrentPos())) return true;
    }
    // A walker about to get through that no soldier holds: reinforcements on its way.
    std::vector<eng::Vec2> soldiers;
    for (auto& r : h_.engine().roots())
      for (Soldier* s : r->GetComponentsInChildren<Soldier>()) soldiers.push_back(s->GetCurrentPos());
    for (Enemy* e : inPlay) {
      if (Progress(*e) < kNearTheEnd || !e->DATA || !e->DATA->bIsInfantry || e->CURRENT_SOLDIER_TARGET) continue;
      const EnemyMove* m = e->m_EnemyMove;
      const TheRoad* road = m ? m->m_theRoad.get() : nullptr;
      if (!road) continue;
      eng::Vec2 ahead = road->PointAt(std::min(m->iIndexTheRoad + 1, road->iTotalPos - 1));
      bool held = std::any_of(soldiers.begin(), soldiers.end(), [&](eng::Vec2 p) { return eng::Vec2::Distance(p, ahead) < 2.0f; });
      if (!InPlayArea(ahead) || held) continue;
      if (UsePowerUp(POWER_UP::guardian, ahead)) return true;
    }
    return false;
  }

  // A press on a button where the player sees it, through the user interface.
  bool PressOnScreen(eng::Button* b) {
    if (!b || !b->gameObject()->activeInHierarchy() || !b->interactable) return false;
    eng::Rect r;
    eng::Canvas* canvas = nullptr;
    if (!eng::CanvasRectOf(b->gameObject(), r, &canvas) || !canvas) return false;
    h_.TouchScreen(canvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
    return true;
  }

  // A popup (the first level's tutorial, a note) takes every touch: close it as a player would.
  bool ClosePopup() {
    ThePopupManager* pm = ThePopupManager::Instance.get();
    if (!pm || !pm->IsShowing()) return false;
    for (auto& ref : pm->LIST_POPUP)
      if (PopUp* p = ref.get(); p && p->isShowing) {
        if (PressOnScreen(p->buClose.get())) return true;
        pm->Hide(p->ePopUp);  // a popup without a close button
        return true;
      }
    return false;
  }

  const TowerData* Record(TOWER t) const {
    TheDataManager* dm = TheDataManager::Instance.get();
    return dm ? dm->TOWER_DATA_MANAGER.Get(t) : nullptr;
  }

  // Of the kinds the level's waves draw from, the share a tower kind can hit.
  static float ShareItHits(const TowerData& d) {
    TheLevel* level = TheLevel::Instance.get();
    if (!level || level->LIST_CONFIG_ENEMY_FOR_LEVEL.empty()) return 1.0f;
    int hit = 0;
    for (ENEMY k : level->LIST_CONFIG_ENEMY_FOR_LEVEL)
      if (const EnemiesData* e = EnemyRecord(k)) hit += (e->bIsAirForece && d.bCanKillAirforce) || (e->bIsInfantry && d.bCanKillInfantry);
    return static_cast<float>(hit) / static_cast<float>(level->LIST_CONFIG_ENEMY_FOR_LEVEL.size());
  }

  // The unlocked kind to build next: the one with the most damage per coin per second.
  TheButtonTower::ClassBuyTowerUI* Choose(TheButtonTower& boards, int coins) {
    TheButtonTower::ClassBuyTowerUI* best = nullptr;
    float bestValue = 0;
    for (auto& ui : boards.LIST_BUY_TOWER_UI) {
      const TowerData* d = Record(ui.eTowerKind);
      if (!d || !TheDataManager::THE_PLAYER_DATA.CheckUnlockTower(ui.eTowerKind)) continue;
      int price = d->GetPriceToBuild(TOWER_LEVEL::level_1);
      if (price > coins || price <= 0) continue;
      float dps = static_cast<float>(d->GetDamage(TOWER_LEVEL::level_1) * std::max(1, d->GetNumberOfBullet(TOWER_LEVEL::level_1))) /
                  std::max(0.1f, d->GetFireRate(TOWER_LEVEL::level_1));
      // A kind that cannot hit the level's flyers (or walkers) is worth only the share it hits;
      // variety helps against armour: a kind already built counts a little less.
      float value = dps / static_cast<float>(price) * ShareItHits(*d) / (1.0f + 0.25f * static_cast<float>(built_[ui.eTowerKind]));
      if (!best || value > bestValue) {
        best = &ui;
        bestValue = value;
      }
    }
    return best;
  }

  bool ReachesALeakingRoad(eng::Vec2 at, float range, const std::vector<RoadLine>& roads) const {
    std::vector<float> leaking(roads.size(), 0.0f);
    for (size_t r = 0; r < leaking.size() && r < leaksPerRoad_.size(); ++r) leaking[r] = leaksPerRoad_[r] > 0;
    return SpotWorth(at, range, roads, {}, leaking) > 0;
  }

  std::vector<PlacedTower> Placed() {
    std::vector<PlacedTower> out;
    for (Tower* t : towers_) out.push_back({t->GetCurrentPos(), t->fCurrentRange});
    return out;
  }

  bool TryBuild(TheLevel& level, TheButtonTower& boards) {
    TheButtonTower::ClassBuyTowerUI* ui = Choose(boards, Allowance(level));
    if (!ui) return false;
    float range = Record(ui->eTowerKind)->GetRange(TOWER_LEVEL::level_1);
    std::vector<RoadLine> roads = Roads(level);
    std::vector<PlacedTower> towers = Placed();
    std::vector<float> pressure = Pressure(level);
    eng::GameObject* spot = nullptr;
    float bestWorth = 0;
    for (eng::GameObject* g : spots_) {
      float w = SpotWorth(g->transform().position().xy(), range, roads, towers, pressure);
      if (!spot || w > bestWorth) {
        spot = g;
        bestWorth = w;
      }
    }
    if (!spot) return false;
    int before = level.iOriginalCoin;
    eng::Vec2 at = spot->transform().position().xy();  // the spot goes when a tower takes it
    TouchMap(at);
    bool pressed = PressOnScreen(ui->buButtonBuyTower.get());
    CloseBoards(boards);
    if (pressed && level.iOriginalCoin < before) {
      coinsSpent += before - level.iOriginalCoin;
      ++towersBuilt;
      ++built_[ui->eTowerKind];
      if (ReachesALeakingRoad(at, range, roads)) leaksUnanswered_ = 0;
      return true;
    }
    return false;
  }

  // Once every spot is taken or while rich: the tower that reaches the most road, the roads
  // where enemies got through weighing more. `forLeaks`: only towers that reach a road where
  // enemies got through since the last purchase, the one that reaches most of those roads.
  bool TryUpgrade(TheLevel& level, TheButtonTower& boards, bool forLeaks = false) {
    int allowance = Allowance(level);
    if (!forLeaks && !spots_.empty() && allowance < 400) return false;
    std::vector<RoadLine> roads = Roads(level);
    std::vector<float> pressure = Pressure(level);
    if (forLeaks) {
      for (size_t r = 0; r < pressure.size(); ++r) pressure[r] = r < leaksPerRoad_.size() && leaksPerRoad_[r] > 0 ? pressure[r] : 0.0f;
      for (RoadLine& line : roads) line.weight = 1.0f;  // the road it leaks on, whichever wave comes next
    }
    Tower* best = nullptr;
    float bestWorth = -1;
    for (Tower* t : towers_) {
      if (t->eTowerLevel == TOWER_LEVEL::level_4 || unreachable_.count(t)) continue;
      int price = t->PriceToUpgradeNow();
      if (price <= 0 || price > allowance) continue;
      float w = SpotWorth(t->GetCurrentPos(), t->fCurrentRange, roads, {}, pressure);
      if (forLeaks && w <= 0) continue;
      if (w > bestWorth) {
        best = t;
        bestWorth = w;
      }
    }
    if (!best) {
      // No tower reaches that road (or none it can pay): building there comes first.
      if (forLeaks && !spots_.empty()) leaksUnanswered_ = 0;
      return false;
    }
    int before = level.iOriginalCoin;
    TouchMap(best->GetCurrentPos());
    Tower* chosen = TheButtonTower::SELECTED_TOWER.get();
    if (chosen != best && (!chosen || chosen->PriceToUpgradeNow() <= 0 || chosen->PriceToUpgradeNow() > allowance)) {
      // The touch chose another tower (one standing over this one's body) that it cannot pay
      // for: pressing would fail for its price, and the same choice come again for ever.
      unreachable_.insert(best);
      CloseBoards(boards);
      return false;
    }
    bool pressed = PressOnScreen(boards.buUpgradeTower.get());
    CloseBoards(boards);
    if (pressed && level.iOriginalCoin < before) {
      coinsSpent += before - level.iOriginalCoin;
      ++upgrades;
      leaksUnanswered_ = 0;
      return true;
    }
    return false;
  }

  // The coins it may still spend: all it holds at full budget, otherwise its share of all the
  // coins it got (those it holds plus those it spent) less what it spent already.
  int Allowance(const TheLevel& level) const {
    int coins = level.iOriginalCoin;
    if (budget_ >= 1.0) return coins;
    int share = static_cast<int>(std::floor(budget_ * static_cast<double>(coins + coinsSpent))) - coinsSpent;
    return std::clamp(share, 0, coins);
  }

  // A board left open (a press that bought nothing) covers the map and takes the next touch:
  // a touch beside it closes it, as a player would. The board opens away from what was
  // touched last, so a touch there again misses the board.
  void CloseBoards(TheButtonTower& boards) {
    eng::GameObject* area = boards.AREA_NOT_ALLOW_PLAYER_INPUT.get();
    for (int tries = 0; area && area->activeInHierarchy() && tries < 2; ++tries) h_.TouchWorld(lastTouch_);
  }
  // Closes an open board with a touch on the map where the open board's own subject is not
  // and the interface does not lie; false when the boards were not open or stay open.
  bool CloseBoardsOnBareGround(TheButtonTower& boards) {
    eng::GameObject* area = boards.AREA_NOT_ALLOW_PLAYER_INPUT.get();
    if (!area || !area->activeInHierarchy()) return false;
    for (float y = -4.0f; y <= 4.0f; y += 1.0f)
      for (float x = -8.0f; x <= 8.0f; x += 1.0f) {
        eng::Vec2 p{x, y};
        if (UnderInterface(p) || MainCode_Gameplay::ShownBoardsSubjectAt(p)) continue;
        TouchMap(p);
        if (!area->activeInHierarchy()) return true;
      }
    return false;
  }
  void TouchMap(eng::Vec2 at) {
    lastTouch_ = at;
    h_.TouchWorld(at);
  }

  // Whether a touch at this map point lands on the user interface (the HUD) instead.
  static bool UnderInterface(eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    eng::Vec3 screen = cam->WorldToScreenPoint({world.x, world.y, 0});
    return eng::UISystem::Get().HitTest(screen.xy()).target != nullptr;
  }

  // Points of the mark to touch: its centre first, then rings around it. A tower built beside
  // a mark can cover part of it (its collider is in front), so a player taps another part.
  static std::vector<eng::Vec2> MarkPoints(const TheStartingWaveMark& m) {
    const eng::GameObject* self = m.gameObject();
    eng::Vec2 c = m.transform().position().xy();
    float r = 0.5f;
    if (const auto* col = self->GetComponent<eng::Collider2D>()) col->Bounds(c, r);
    std::vector<eng::Vec2> out{c};
    for (float f : {0.5f, 0.9f})
      for (int k = 0; k < 8; ++k) {
        float a = static_cast<float>(k) * 6.2831853f / 8.0f;
        out.push_back(c + eng::Vec2{std::cos(a), std::sin(a)} * (f * r));
      }
    return out;
  }

  // Calls the next wave through a touch on one of its marks. A touch that did not call it
  // (a tower beside the mark took it, and its board opened) is closed again and tried on
  // another part of the mark or another mark; false when no touch called it, so that time
  // runs on (later waves call themselves when their countdown runs out).
  bool TryCallWave(TheLevel& level) {
    TheButtonTower* boards = TheButtonTower::Instance.get();
    if (TouchAMark(level, boards)) return true;
    // Every part of every mark lies under the interface: a tower's board, with the information
    // board beside it, may cover them. Later waves come by their countdown, but the first one
    // waits for its touch: a player closes the board with a touch on bare ground and taps the
    // mark again.
    return level.iCurrentWave < 0 && boards && CloseBoardsOnBareGround(*boards) && TouchAMark(level, boards);
  }
  bool TouchAMark(TheLevel& level, TheButtonTower* boards) {
    for (auto& ref : level.LIST_STARTING_MARK) {
      TheStartingWaveMark* m = ref.get();
      if (!m || !m->gameObject()->activeInHierarchy()) continue;
      for (eng::Vec2 at : MarkPoints(*m)) {
        if (UnderInterface(at)) continue;
        int wave = level.iCurrentWave;
        TouchMap(at);
        if (!m->gameObject()->activeInHierarchy() || level.iCurrentWave != wave) return true;
        if (boards) CloseBoards(*boards);
      }
    }
    return false;
  }

  std::vector<eng::GameObject*> Spots() {
    std::vector<eng::GameObject*> out;
    for (TheItems* i : AllItems())
      if (i->m_items == ITEMS::PointBuilding) out.push_back(i->gameObject());
    return out;
  }
  // The towers on spots (reinforcements are towers too, but not built) and the items on the
  // map. The scene changes only while frames run (every touch steps them): one walk over the
  // active scene finds both, and is kept until the next frame.
  const std::vector<Tower*>& Towers() {
    Survey();
    return towersNow_;
  }
  const std::vector<TheItems*>& AllItems() {
    Survey();
    return items_;
  }
  void Survey() {
    if (surveyFrame_ == h_.engine().time().frame) return;
    surveyFrame_ = h_.engine().time().frame;
    towersNow_.clear();
    items_.clear();
    for (auto& r : h_.engine().roots())
      if (r->activeInHierarchy()) Survey(*r);
  }
  // Depth first, each object's components before its children, as GetComponentsInChildren.
  void Survey(const eng::GameObject& go) {
    for (auto& c : go.components()) {
      uint8_t kind = KindOf(c.get());
      if (kind & kBuiltTower) towersNow_.push_back(static_cast<Tower*>(c.get()));
      if (kind & kItem) items_.push_back(static_cast<TheItems*>(c.get()));
    }
    const eng::Transform& tr = go.transform();
    for (int i = 0; i < tr.childCount(); ++i)
      if (const eng::GameObject* ch = tr.GetChild(i)->gameObject(); ch->activeInHierarchy()) Survey(*ch);
  }
  // What a component's own type is to the survey, worked out once per type: one look-up for
  // both questions on every component of the scene.
  static constexpr uint8_t kBuiltTower = 1, kItem = 2;
  uint8_t KindOf(eng::Component* c) {
    return kinds_.Get(typeid(*c), [c] {
      return static_cast<uint8_t>((eng::ComponentCast<Tower>(c) && !eng::ComponentCast<Soldier>(c) ? kBuiltTower : 0) |
                                  (eng::ComponentCast<TheItems>(c) ? kItem : 0));
    });
  }
  eng::TypeMemo<uint8_t, 256> kinds_;
  std::vector<Tower*> towersNow_;
  std::vector<TheItems*> items_;
  long long surveyFrame_ = -1;

  eng::Harness& h_;
  bool powerups_ = false;
  double budget_ = 1.0;
  eng::Vec2 lastTouch_{0, 0};
  std::map<TOWER, int> built_;
  std::vector<int> leaksPerRoad_;
  std::vector<Tower*> towers_;          // as the current decision began
  std::vector<eng::GameObject*> spots_;
  // Towers a touch on their body selects another tower for, which this wave's coins cannot pay.
  std::set<const Tower*> unreachable_;
  int unreachableWave_ = -1;
  int leaksUnanswered_ = 0;
};

}  // namespace

int StarsFor(int hearts, int heartsAtStart) {
  if (heartsAtStart <= 0) return 1;
  float r = static_cast<float>(hearts) / static_cast<float>(heartsAtStart);
  if (r > 0.8f) return 3;
  if (r >= 0.5f) return 2;
  return 1;
}

std::string BotResult::Line() const {
  return std::string(victory ? "victory" : "defeat") + " hearts=" + std::to_string(hearts) + "/" +
         std::to_string(heartsAtStart) + " stars=" + std::to_string(victory ? stars : 0) +
         " coins_spent=" + std::to_string(coinsSpent) + "/" + std::to_string(coinsGot) + " towers=" + std::to_string(towersBuilt) +
         " upgrades=" + std::to_string(upgrades) + " sold=" + std::to_string(towersSold) + " leaks=" + std::to_string(leaks) +
         (powerUpsUsed >= 0 ? " powerups=" + std::to_string(powerUpsUsed) : std::string()) +
         (upgradesBought >= 0 ? " upgrades_bought=" + std::to_string(upgradesBought) : std::string()) + " game_seconds=" + Fixed(gameSeconds, 1) +
         " wall_seconds=" + Fixed(wallSeconds, 2) + (finished ? "" : " (time limit)");
}

BotResult PlayLevel(const BotOptions& opt) {
  BotResult res;
  auto wallStart = std::chrono::steady_clock::now();
  eng::HarnessOptions ho;
  ho.seed = opt.seed;
  ho.assetsRoot = opt.assetsDir;
  ho.dataDir = opt.dataDir;
  eng::Harness h(ho);
  // Nobody watches the bot's battles: what only changes the picture is left undone.
  eng::SetLooksUnseen(true);
  if (!h.OpenScene("Boot")) {
    res.error = "the Boot scene does not load";
    return res;
  }
  // A level the game does not have would fall back to the first one: refuse it instead.
  if (!eng::Resources::Exists(MainCode_Gameplay::LevelPath(opt.level - 1))) {
    int count = 0;
    while (eng::Resources::Exists(MainCode_Gameplay::LevelPath(count))) ++count;
    res.error = "there is no level " + std::to_string(opt.level) + " (the game has " + std::to_string(count) + ")";
    return res;
  }
  ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
  if (opt.upgrades == "progress") {
    std::string err;
    std::vector<UPGRADE> priority = ReadUpgradePriority(opt.upgradePriorityFile, err);
    if (!err.empty()) {
      res.error = err;
      return res;
    }
    res.upgradesBought = static_cast<int>(BuyProgressUpgrades(opt.level, opt.mode, 2, priority).size());
  }
  rec.iCurrentLevel = opt.level - 1;
  rec.GAME_DIFFICUFT = opt.mode;
  eng::SceneManager::LoadScene("Gameplay");
  h.Step(2);
  if (eng::SceneManager::ActiveSceneName() != "Gameplay" || !TheLevel::Instance) {
    res.error = "the battle of level " + std::to_string(opt.level) + " does not start";
    return res;
  }
  TheLevel& level = *TheLevel::Instance.get();
  res.heartsAtStart = level.iOriginalHeart;
  h.StepSeconds(0.6);  // the waves are planned and the first marks show: now a player can plan
  double start = h.engine().time().time;
  Bot bot(h, opt.powerups, opt.budget);
  // Game time stands still while a popup is open, so real frames are bounded too.
  long long frameLimit = static_cast<long long>(opt.maxGameSeconds * 60 * 4);
  long long firstFrame = h.engine().time().frame;
  while (h.engine().time().time - start < opt.maxGameSeconds && h.engine().time().frame - firstFrame < frameLimit) {
    if (TheGameStatusManager::CurrentStatus(Status::Victory) || TheGameStatusManager::CurrentStatus(Status::Gameover)) {
      res.finished = true;
      break;
    }
    if (!bot.Act()) h.StepSeconds(0.5);
  }
  res.victory = TheGameStatusManager::CurrentStatus(Status::Victory);
  res.hearts = level.iCurrentHeart;
  res.stars = StarsFor(res.hearts, res.heartsAtStart);
  res.coinsSpent = bot.coinsSpent;
  res.coinsGot = level.iOriginalCoin + bot.coinsSpent;
  res.towersBuilt = bot.towersBuilt;
  res.upgrades = bot.upgrades;
  res.towersSold = bot.towersSold;
  res.leaks = bot.leaks;
  if (opt.powerups) res.powerUpsUsed = bot.powerUpsUsed;
  res.gameSeconds = h.engine().time().time - start;
  res.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return res;
}
