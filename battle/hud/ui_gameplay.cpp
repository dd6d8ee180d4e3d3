#include "battle/hud/ui_gameplay.h"

#include "battle/hud/battle_obstacles.h"
#include "battle/hud/board_layout.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/hud/wave_preview.h"
#include "services/sfx.h"
#include "battle/the_level.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/game_links.h"
#include "core/popup_kind.h"
#include "platform/localization.h"
#include "services/language_manager.h"

namespace {
bool Playing() { return TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing); }
void Tint(eng::Button* b, eng::Color c) {
  if (!b) return;
  if (auto* img = b->GetComponent<eng::Image>()) img->color = c;
}
}  // namespace

void UIGameplay::Reflect(eng::Fields& f) {
  f.Field("buFaster", buFaster);
  f.Field("buSetting", buSetting);
  f.Field("buAddCoin", buAddCoin);
  f.Field("buShowBoardSkill", buShowBoardSkill);
  f.Field("txtHeart", txtHeart);
  f.Field("txtCoin", txtCoin);
  f.Field("txtWave", txtWave);
  f.Field("objBoardSkill", objBoardSkill);
  f.Field("objLastWave", objLastWave);
}

void UIGameplay::Awake() { Instance.Claim(this); }

void UIGameplay::OnDestroy() { Instance.Release(this); }

void UIGameplay::OnEnable() {
  BattleHud::Current.Claim(this);
  TheEventManager::OnUpdateBoardInfo.Subscribe(this, &UIGameplay::UpdateBoardLevelInfo);
  TheEventManager::OnOpenUIPopup.Subscribe(this, &UIGameplay::OpenUiPopup);
  TheEventManager::OnCloseUIPopup.Subscribe(this, &UIGameplay::CloseUIPopup);
}

void UIGameplay::OnDisable() {
  BattleHud::Current.Release(this);
  TheEventManager::OnUpdateBoardInfo.Unsubscribe(this, &UIGameplay::UpdateBoardLevelInfo);
  TheEventManager::OnOpenUIPopup.Unsubscribe(this, &UIGameplay::OpenUiPopup);
  TheEventManager::OnCloseUIPopup.Unsubscribe(this, &UIGameplay::CloseUIPopup);
}

void UIGameplay::Start() {
  if (objBoardSkill) vBoardSkillPos = objBoardSkill->transform().localPosition;
  Tint(buFaster.get(), kGray);
  if (objLastWave) objLastWave->SetActive(false);
  ShowBoardSkill();
  for (auto* b : {buFaster.get(), buSetting.get(), buAddCoin.get(), buShowBoardSkill.get()}) BindButton(b, this);
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

void UIGameplay::Update() {
  if (eng::Input::BackReleased()) SetButton(buSetting.get());
}

void UIGameplay::SetButton(eng::Button* _button) {
  if (!_button) return;
  PopupRequests* popups = PopupRequests::Current.get();
  if (_button == buFaster.get()) {
    float s = eng::Time::timeScale();
    if (s == 1.0f) {
      Tint(_button, kWhite);
      eng::Time::SetTimeScale(2.0f);
    } else if (s == 2.0f) {
      Tint(_button, kGray);
      eng::Time::SetTimeScale(1.0f);
    }
  } else if (_button == buSetting.get()) {
    if (popups) popups->Show(POP_UP::Setting);
  } else if (_button == buAddCoin.get()) {
    if (popups) popups->Show(POP_UP::Shop);
    OpenShopTab(ShopTab::Coins);
  } else if (_button == buShowBoardSkill.get()) {
    ArmedPowerUp* skills = ArmedPowerUp::Current.get();
    if (skills && skills->Armed() != POWER_UP::Null) {
      if (eng::Transform* first = _button->transform().GetChild(0))
        if (auto* img = first->gameObject()->GetComponent<eng::Image>()) img->color = {0, 0, 0, 0};
      skills->Disarm();
      if (MainCode_Gameplay* mc = MainCode_Gameplay::Instance.get()) mc->SetInput(MainCode_Gameplay::INPUT_PLAYER::Normal);
      if (auto* img = _button->GetComponent<eng::Image>()) img->sprite = skills->MainIconSprite();
    }
    ShowBoardSkill();
  }
}

void UIGameplay::ShowBoardSkill() {
  if (!objBoardSkill) return;
  eng::Transform& t = objBoardSkill->transform();
  if (t.localPosition == vBoardSkillPos) {
    PlaySfx(SFX::ui_click_back);
    t.SetLocalPosition(kHidden);
  } else {
    PlaySfx(SFX::ui_click_next);
    t.SetLocalPosition(vBoardSkillPos);
  }
}

void UIGameplay::ShowLastWaveText() {
  if (!objLastWave) return;
  objLastWave->SetActive(true);
  PlaceLastWave();
}

// Near where the banner is drawn for, but off the screen's controls, every tower box, mark and
// road entrance, and the panels of the coming wave.
void UIGameplay::PlaceLastWave() {
  eng::GameObject* banner = objLastWave.get();
  auto* rt = banner ? banner->GetComponent<eng::RectTransform>() : nullptr;
  eng::Canvas* canvas = banner ? eng::CanvasOf(banner) : nullptr;
  eng::Camera* cam = eng::Camera::main();
  TheLevel* level = TheLevel::Instance.get();
  if (!rt || !canvas || !cam || !level) return;
  if (!lastWaveAt_) {
    eng::Rect r;
    if (!eng::CanvasRectOf(banner, r)) return;
    lastWaveAt_ = r;
  }
  // Marks, entrances and panels must stay in view; a tower box only where nothing else is clear.
  const BattleObstacles ob = ObstaclesOf(*level, *canvas, *cam);
  board_layout::Room room = board_layout::Room::Battle();
  room.controls.insert(room.controls.end(), ob.marks.begin(), ob.marks.end());
  room.controls.insert(room.controls.end(), ob.entrances.begin(), ob.entrances.end());
  if (WavePreview* wp = WavePreview::Current.get())
    for (const eng::Rect& p : wp->LayoutFor(*level, *canvas, *cam, level->iCurrentWave + 1).places)
      if (p.w > 0) room.controls.push_back(p);
  eng::Rect r = board_layout::NearestClear(*lastWaveAt_, ob.towers, room, 2200, 16);
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition({r.x + r.w / 2, r.y + r.h / 2});
}

std::string UIGameplay::WaveText(int currentWave, int maxWave) {
  return eng::Localization::Translate(kWaveKey, WaveArgs(currentWave, maxWave));
}

std::vector<eng::TextArg> UIGameplay::WaveArgs(int currentWave, int maxWave) {
  return {eng::Plain(std::to_string(currentWave + 1)), eng::Plain(std::to_string(maxWave))};
}

void UIGameplay::UpdateBoardLevelInfo() {
  TheLevel* level = TheLevel::Instance.get();
  if (!level) return;
  if (txtCoin) txtCoin->text = std::to_string(level->iOriginalCoin);
  ShowTranslated(txtWave.get(), kWaveKey, WaveArgs(level->iCurrentWave, level->iMAX_WAVE_CONFIG));
  if (txtHeart) txtHeart->text = level->iCurrentHeart < 0 ? "0" : std::to_string(level->iCurrentHeart);
}

void UIGameplay::OpenUiPopup() {
  if (!Playing()) return;
  if (eng::Time::timeScale() != 0) fCurrentTimeScale = eng::Time::timeScale();
  eng::Time::SetTimeScale(0);
}

void UIGameplay::CloseUIPopup() {
  if (!Playing()) return;
  PopupRequests* popups = PopupRequests::Current.get();
  if (popups && popups->IsShowing()) return;
  eng::Time::SetTimeScale(fCurrentTimeScale);
}

KEL_REGISTER_COMPONENT(UIGameplay);
