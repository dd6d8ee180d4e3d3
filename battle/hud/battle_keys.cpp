#include "battle/hud/battle_keys.h"

#include "battle/hud/the_button_tower.h"
#include "battle/hud/the_skill_manager.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/hud/ui_gameplay.h"
#include "battle/hud/wave_preview.h"
#include "core/popup_kind.h"
#include "platform/input.h"
#include "platform/templates.h"
#include "platform/ui/button.h"

namespace {
bool PopupShowing() {
  PopupRequests* p = PopupRequests::Current.get();
  return p && p->IsShowing();
}

bool Shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }

void Press(eng::Button* b) {
  if (b) b->Press();
}
}  // namespace

eng::Button* BattleKeys::BuyButtonFor(int _n) {
  TheButtonTower* boards = TheButtonTower::Instance.get();
  if (!boards || !Shown(boards->objBoardBuyTower) || _n < 1 || _n > static_cast<int>(boards->LIST_BUY_TOWER_UI.size()))
    return nullptr;
  return boards->LIST_BUY_TOWER_UI[static_cast<size_t>(_n - 1)].buButtonBuyTower.get();
}

eng::Button* BattleKeys::UpgradeButton() {
  TheButtonTower* boards = TheButtonTower::Instance.get();
  return boards && Shown(boards->objBoardUpradeTower) && TheButtonTower::SELECTED_TOWER ? boards->buUpgradeTower.get() : nullptr;
}

eng::Button* BattleKeys::SellButton() {
  TheButtonTower* boards = TheButtonTower::Instance.get();
  return boards && Shown(boards->objBoardUpradeTower) && TheButtonTower::SELECTED_TOWER ? boards->buSellTower.get() : nullptr;
}

void BattleKeys::CallNextWave() {
  std::vector<TheStartingWaveMark*> marks = WavePreview::ShowingMarks();
  if (!marks.empty()) marks.front()->OnMouseDown();  // the mark's own touch
}

void BattleKeys::ArmPowerUp(int _index) {
  TheSkillManager* skills = TheSkillManager::Instance.get();
  UIGameplay* hud = UIGameplay::Instance.get();
  if (!skills || !hud) return;
  TheSkillManager::PowerUpUI* ui = skills->POWER_UI_MANAGER.Get(_index);
  if (!ui || !ui->buCall || !ui->isReady()) return;
  // A finger opens the board before it can reach a power-up's button.
  bool boardShown = hud->objBoardSkill && hud->objBoardSkill->transform().localPosition == hud->vBoardSkillPos;
  if (!boardShown) Press(hud->buShowBoardSkill.get());
  Press(ui->buCall.get());
}

void BattleKeys::Update() {
  if (!eng::Input::AnyKeyPressed() || PopupShowing()) return;
  if (eng::Input::KeyPressed(' ')) CallNextWave();
  if (eng::Input::KeyPressed('f'))
    if (UIGameplay* hud = UIGameplay::Instance.get()) Press(hud->buFaster.get());
  for (int n = 1; n <= kBuyKeys; ++n)
    if (eng::Input::KeyPressed(static_cast<char>('0' + n))) Press(BuyButtonFor(n));
  if (eng::Input::KeyPressed('u')) Press(UpgradeButton());
  if (eng::Input::KeyPressed('s')) Press(SellButton());
  for (int i = 0; kPowerUpKeys[i]; ++i)
    if (eng::Input::KeyPressed(kPowerUpKeys[i])) ArmPowerUp(i);
}

KEL_REGISTER_COMPONENT(BattleKeys);
