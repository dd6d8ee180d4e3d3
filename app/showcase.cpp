#include "app/showcase.h"

#include <string>
#include <vector>

#include "battle/hud/the_button_tower.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower.h"
#include "core/the_game_status_manager.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/test_signals.h"
#include "platform/time.h"

void Showcase::Update() {
  if (!TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing)) return;
  // Time adds up only while the status is Playing, and it is unscaled, so the game's speed does
  // not change the wait.
  waited_ += eng::Time::unscaledDeltaTime();
  if (!dressed_ && waited_ >= kDressAfter) {
    // Set before the call, so Dress is not tried again on the next frame if it gives up.
    dressed_ = true;
    Dress();
  }
  // Both limits count on the same clock: dressing at 1 second, the signal at 1 + 3 = 4 seconds.
  if (dressed_ && !announced_ && waited_ >= kDressAfter + kSettle) {
    announced_ = true;
    eng::TestSignals::Emit("showcase ready");
  }
}

void Showcase::Dress() {
  TheLevel* level = TheLevel::Instance.get();
  TheObjPoolingManager* pools = TheObjPoolingManager::Instance.get();
  if (!level || !pools) {
    eng::Log::Warning("showcase: the battle has no level or no pool manager; nothing to dress");
    return;
  }
  std::vector<TOWER> kinds;
  if (TheButtonTower* boards = TheButtonTower::Instance.get())
    for (auto& ui : boards->LIST_BUY_TOWER_UI) kinds.push_back(ui.eTowerKind);
  // Without a buy board, or with an empty one, the kinds come from the pool manager's templates.
  if (kinds.empty())
    for (auto& t : pools->LIST_TOWER_TEMPLATE) kinds.push_back(t.eTower);
  if (kinds.empty()) {
    eng::Log::Warning("showcase: no tower kind to build");
    return;
  }
  int towers = 0, marks = 0;
  for (TheItems* item : level->gameObject()->GetComponentsInChildren<TheItems>()) {
    if (item->m_items != ITEMS::PointBuilding) continue;
    // `towers` counts the towers built so far and so picks the kind: with 4 kinds, the fifth tower
    // takes kinds[0] again.
    const eng::TemplateRef* tpl = pools->GetTowerTemplate(kinds[static_cast<size_t>(towers) % kinds.size()]);
    eng::GameObject* spot = item->gameObject();
    eng::GameObject* go = tpl && *tpl ? eng::Instantiate(*tpl, spot->transform().position()) : nullptr;
    if (Tower* t = go ? go->GetComponent<Tower>() : nullptr) {
      t->eTowerLevel = TOWER_LEVEL::level_4;  // before its first frame, which shows the level
      // The spot goes only once its tower stands; where none could be made, the build spot
      // remains.
      eng::Destroy(spot);
      ++towers;
    }
  }
  for (auto& m : level->LIST_STARTING_MARK)
    if (TheStartingWaveMark* mark = m.get()) {
      mark->gameObject()->SetActive(true);
      ++marks;
    }
  eng::Log::Message("showcase: " + std::to_string(towers) + " towers at level 4 on the build spots, " + std::to_string(marks) +
                    " wave marks shown");
}
