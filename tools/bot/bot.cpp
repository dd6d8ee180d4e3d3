#include "tools/bot/bot.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <map>

#include "battle/play_area.h"
#include "battle/the_button_tower.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_road.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower.h"
#include "core/config/tower_data.h"
#include "core/the_data_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "services/pop_up.h"
#include "services/the_popup_manager.h"

namespace {

using Status = TheGameStatusManager::GAME_STATUS;

std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Road samples of one road in play within `range` of a spot (towers cannot hit what is off
// the map).
int RoadCoverage(eng::Vec2 spot, float range, const TheRoad& road) {
  int n = 0;
  for (int i = 0; i + 1 < road.iTotalPos; ++i) {
    eng::Vec2 a = road.PointAt(i), b = road.PointAt(i + 1);
    for (int s = 0; s < 8; ++s) {
      eng::Vec2 p = a + (b - a) * (static_cast<float>(s) / 8.0f);
      n += InPlayArea(p) && eng::Vec2::Distance(p, spot) < range;
    }
  }
  return n;
}

// How much road a tower on this spot would reach, each road weighed down by how much of it the
// towers already reach (`covered`, per road), so that every road gets defended.
// Roads whose wave mark is showing (the next wave comes down them) count fully, the others a
// quarter: a player builds where the next wave will walk.
float Coverage(eng::Vec2 spot, float range, const TheLevel& level, const std::vector<int>* covered = nullptr) {
  float n = 0;
  for (size_t r = 0; r < level.LIST_THE_ROAD.size(); ++r) {
    const TheRoad* road = level.LIST_THE_ROAD[r].get();
    if (!road) continue;
    float weight = covered && r < covered->size() ? 1.0f / (1.0f + static_cast<float>((*covered)[r])) : 1.0f;
    if (covered) {
      const TheStartingWaveMark* mark = level.FindNeasestWaveMark(road->PointAt(0));
      if (!mark || !mark->gameObject()->activeInHierarchy()) weight *= 0.25f;
    }
    n += weight * static_cast<float>(RoadCoverage(spot, range, *road));
  }
  return n;
}

class Bot {
 public:
  explicit Bot(eng::Harness& h) : h_(h) {}

  // One decision: build, upgrade or call a wave; true when it touched something.
  bool Act() {
    TheLevel* level = TheLevel::Instance.get();
    TheButtonTower* boards = TheButtonTower::Instance.get();
    if (!level || !boards) return false;
    if (ClosePopup()) return true;
    if (TryBuild(*level, *boards)) return true;
    if (TryUpgrade(*level, *boards)) return true;
    return TryCallWave(*level);
  }

  int coinsSpent = 0, towersBuilt = 0, upgrades = 0;

 private:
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
      // Variety helps against armour and flyers: a kind already built counts a little less.
      float value = dps / static_cast<float>(price) / (1.0f + 0.25f * static_cast<float>(built_[ui.eTowerKind]));
      if (!best || value > bestValue) {
        best = &ui;
        bestValue = value;
      }
    }
    return best;
  }

  bool TryBuild(TheLevel& level, TheButtonTower& boards) {
    TheButtonTower::ClassBuyTowerUI* ui = Choose(boards, level.iOriginalCoin);
    if (!ui) return false;
    float range = Record(ui->eTowerKind)->GetRange(TOWER_LEVEL::level_1);
    std::vector<int> covered(level.LIST_THE_ROAD.size(), 0);
    for (Tower* t : Towers())
      for (size_t r = 0; r < covered.size(); ++r)
        if (const TheRoad* road = level.LIST_THE_ROAD[r].get())
          covered[r] += RoadCoverage(t->GetCurrentPos(), t->fCurrentRange, *road);
    eng::GameObject* spot = nullptr;
    float bestCover = 0;
    for (eng::GameObject* g : Spots()) {
      float c = Coverage(g->transform().position().xy(), range, level, &covered);
      if (!spot || c > bestCover) {
        spot = g;
        bestCover = c;
      }
    }
    if (!spot) return false;
    int before = level.iOriginalCoin;
    h_.TouchWorld(spot->transform().position().xy());
    if (!PressOnScreen(ui->buButtonBuyTower.get())) return false;
    if (level.iOriginalCoin < before) {
      coinsSpent += before - level.iOriginalCoin;
      ++towersBuilt;
      ++built_[ui->eTowerKind];
      return true;
    }
    return false;
  }

  bool TryUpgrade(TheLevel& level, TheButtonTower& boards) {
    // Once every spot is taken (or while rich), raise the tower that reaches the most road.
    if (!Spots().empty() && level.iOriginalCoin < 400) return false;
    Tower* best = nullptr;
    float bestCover = -1;
    for (Tower* t : Towers()) {
      if (t->eTowerLevel == TOWER_LEVEL::level_4) continue;
      int price = t->PriceToUpgradeNow();
      if (price <= 0 || price > level.iOriginalCoin) continue;
      float c = Coverage(t->GetCurrentPos(), t->fCurrentRange, level);
      if (c > bestCover) {
        best = t;
        bestCover = c;
      }
    }
    if (!best) return false;
    int before = level.iOriginalCoin;
    h_.TouchWorld(best->GetCurrentPos());
    if (!PressOnScreen(boards.buUpgradeTower.get())) return false;
    if (level.iOriginalCoin < before) {
      coinsSpent += before - level.iOriginalCoin;
      ++upgrades;
      return true;
    }
    return false;
  }

  bool TryCallWave(TheLevel& level) {
    for (auto& ref : level.LIST_STARTING_MARK) {
      TheStartingWaveMark* m = ref.get();
      if (!m || !m->gameObject()->activeInHierarchy()) continue;
      h_.TouchWorld(m->transform().position().xy());
      return true;
    }
    return false;
  }

  std::vector<eng::GameObject*> Spots() {
    std::vector<eng::GameObject*> out;
    for (TheItems* i : AllItems())
      if (i->m_items == ITEMS::PointBuilding) out.push_back(i->gameObject());
    return out;
  }
  std::vector<Tower*> Towers() {
    std::vector<Tower*> out;
    for (auto& r : h_.engine().roots())
      for (Tower* t : r->GetComponentsInChildren<Tower>()) out.push_back(t);
    return out;
  }
  std::vector<TheItems*> AllItems() {
    std::vector<TheItems*> out;
    for (auto& r : h_.engine().roots())
      for (TheItems* i : r->GetComponentsInChildren<TheItems>()) out.push_back(i);
    return out;
  }

  eng::Harness& h_;
  std::map<TOWER, int> built_;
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
         " coins_spent=" + std::to_string(coinsSpent) + " towers=" + std::to_string(towersBuilt) +
         " upgrades=" + std::to_string(upgrades) + " game_seconds=" + Fixed(gameSeconds, 1) +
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
  if (!h.OpenScene("Boot")) {
    res.error = "the Boot scene does not load";
    return res;
  }
  ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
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
  Bot bot(h);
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
  res.towersBuilt = bot.towersBuilt;
  res.upgrades = bot.upgrades;
  res.gameSeconds = h.engine().time().time - start;
  res.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return res;
}
