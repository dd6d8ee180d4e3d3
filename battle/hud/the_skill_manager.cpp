#include "battle/hud/the_skill_manager.h"

#include "battle/hud/circle_time.h"
#include "battle/fire_move.h"
#include "battle/game_data.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/hud/ui_gameplay.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/test_signals.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/sfx.h"

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kClear{0, 0, 0, 0};

void SetInput(MainCode_Gameplay::INPUT_PLAYER _input) {
  if (MainCode_Gameplay* mc = MainCode_Gameplay::Instance.get()) mc->SetInput(_input);
}
void ToggleBoard() {
  if (UIGameplay* hud = UIGameplay::Instance.get()) hud->ShowBoardSkill();
}
eng::Image* FirstChildImage(eng::Image* _icon) {
  eng::Transform* first = _icon ? _icon->transform().GetChild(0) : nullptr;
  return first ? first->gameObject()->GetComponent<eng::Image>() : nullptr;
}
}  // namespace

// ---- one button --------------------------------------------------------------------------------

void TheSkillManager::PowerUpUI::Reflect(eng::Fields& f) {
  f.Field("ePowerUp", ePowerUp);
  f.Field("buCall", buCall);
  f.Field("objEffect", objEffect);
}

eng::Image* TheSkillManager::PowerUpUI::ButtonImage() const {
  eng::Button* b = buCall.get();
  return b ? b->GetComponent<eng::Image>() : nullptr;
}

void TheSkillManager::PowerUpUI::Init() {
  eng::Button* b = buCall.get();
  if (!b) return;
  if (eng::Transform* c = b->transform().Find("CircleTime")) thisCircleTime = c->gameObject()->GetComponent<CircleTime>();
  b->AddListener([this] { SetPowerUp(); });
  txtCurrentValue = b->gameObject()->GetComponentInChildren<eng::Text>(true);
  if (eng::Image* img = ButtonImage()) sptSprite = img->sprite;
  iCurrentValue(iCurrentValue());  // a negative stock read from the record is set right, and saved
  UpdateUIStatus();
}

int TheSkillManager::PowerUpUI::iCurrentValue() const { return TheDataManager::THE_PLAYER_DATA.GetNumberOfSkill(ePowerUp); }

void TheSkillManager::PowerUpUI::iCurrentValue(int _value) {
  TheDataManager::THE_PLAYER_DATA.SetNumberOfSkill(ePowerUp, _value < 0 ? 0 : _value);
}

bool TheSkillManager::PowerUpUI::isReady() const {
  CircleTime* c = thisCircleTime.get();
  return iCurrentValue() > 0 && (!c || c->IsReady());
}

void TheSkillManager::PowerUpUI::UpdateUIStatus() {
  int stock = iCurrentValue();
  if (eng::Text* t = txtCurrentValue.get()) t->text = std::to_string(stock);
  if (eng::Image* img = ButtonImage()) img->color = stock == 0 ? coGray : kWhite;
}

void TheSkillManager::PowerUpUI::SetPowerUp() {
  if (!isReady()) return;
  TheSkillManager* sm = TheSkillManager::Instance.get();
  if (!sm) return;
  PlaySfx(SFX::ui_click_next);
  sm->eCURRENT_SKILL = ePowerUp;
  SetInput(MainCode_Gameplay::INPUT_PLAYER::ReadyToUseSkill);
  sm->ShowArmed(sptSprite);
  ToggleBoard();
  UpdateUIStatus();
  // A script driving the window waits for these before it touches the map or looks.
  if (eng::TestSignals::Enabled()) eng::TestSignals::Emit("power-up armed " + eng::EnumName(ePowerUp));
}

void TheSkillManager::PowerUpUI::PlaceEffect(eng::Vec2 _pos) const {
  if (objEffect.path.empty()) return;
  if (eng::GameObject* marker = eng::Instantiate(objEffect, {_pos.x, _pos.y, _pos.y})) marker->SetActive(true);
}

void TheSkillManager::PowerUpUI::Active(eng::Vec2 _pos) {
  if (!isReady()) return;
  TheSkillManager* sm = TheSkillManager::Instance.get();
  iCurrentValue(iCurrentValue() - 1);
  if (CircleTime* c = thisCircleTime.get()) c->StartCount();
  PlaceEffect(_pos);
  TheObjPoolingManager* pools = TheObjPoolingManager::Instance.get();
  eng::Vec3 at{_pos.x, _pos.y, _pos.y};
  switch (ePowerUp) {
    case POWER_UP::guardian:
      if (pools) {
        bool three = UpgradeBought(UPGRADE::Reinforcement_2To3Man);
        eng::Instantiate(three ? pools->objSkill_Reinforcements_3Mans : pools->objSkill_Reinforcements_2Mans, at);
      }
      PlaySfx(SFX::skill_soldier);
      PlaySfx(SFX::soldier_no_fair);
      break;
    case POWER_UP::freeze:
      TheSkillManager::PostPowerUpEvent(POWER_UP::freeze, _pos);
      PlaySfx(SFX::skill_freeze);
      break;
    case POWER_UP::fire_of_lord:
      if (sm) sm->StartCoroutine(sm->IEFireFromSky(kFireballs, _pos));
      PlaySfx(SFX::skill_lord_fire);
      break;
    case POWER_UP::mine_on_road:
      if (pools) eng::Instantiate(pools->objSkill_MineOfRoad, at);
      break;
    case POWER_UP::poison:
      if (pools) eng::Instantiate(pools->objSkill_PondOfPoison, at);
      PlaySfx(SFX::skill_poison);
      break;
    default:
      break;
  }
  SetInput(MainCode_Gameplay::INPUT_PLAYER::Normal);
  UpdateUIStatus();
  if (sm) sm->ShowIdle();
  ToggleBoard();
  if (eng::TestSignals::Enabled()) eng::TestSignals::Emit("power-up used " + eng::EnumName(ePowerUp));
}

// ---- the manager -------------------------------------------------------------------------------

void TheSkillManager::Reflect(eng::Fields& f) {
  f.Field("POWER_UI_MANAGER", POWER_UI_MANAGER);
  f.Field("imaMainIcon", imaMainIcon);
  f.Field("sprMainIcon", sprMainIcon);
}

void TheSkillManager::Awake() { Instance.Claim(this); }

void TheSkillManager::OnDestroy() { Instance.Release(this); }

void TheSkillManager::OnEnable() {
  if (Instance.get() != this) return;
  PowerUpRelease::Current.Claim(this);
  ArmedPowerUp::Current.Claim(this);
  TheEventManager::OnUpdateSkillBoard.Subscribe(this, &TheSkillManager::HandleUpdateUIStatus);
}

void TheSkillManager::OnDisable() {
  PowerUpRelease::Current.Release(this);
  ArmedPowerUp::Current.Release(this);
  TheEventManager::OnUpdateSkillBoard.Unsubscribe(this, &TheSkillManager::HandleUpdateUIStatus);
}

void TheSkillManager::Start() {
  if (Instance.get() != this) return;
  {
    TheDataManager::SaveBatch oneWrite;  // each button sets its stock right and saves
    for (auto& ui : POWER_UI_MANAGER.MY_LIST) ui.Init();
  }
  for (auto& ui : POWER_UI_MANAGER.MY_LIST)
    if (CircleTime* c = ui.thisCircleTime.get()) c->fCountTime = 0;
}

TheSkillManager::PowerUpUI* TheSkillManager::Button(POWER_UP _powerUp) { return POWER_UI_MANAGER.Get(eng::Value(_powerUp)); }

void TheSkillManager::ReleaseArmedAt(eng::Vec2 _pos) {
  if (PowerUpUI* ui = Button(eCURRENT_SKILL)) ui->Active(_pos);
}

void TheSkillManager::HandleUpdateUIStatus() {
  for (auto& ui : POWER_UI_MANAGER.MY_LIST) ui.UpdateUIStatus();
}

void TheSkillManager::ShowArmed(const std::string& _sprite) {
  eng::Image* icon = imaMainIcon.get();
  if (!icon) return;
  icon->sprite = _sprite;
  if (eng::Image* ring = FirstChildImage(icon)) ring->color = kWhite;
}

void TheSkillManager::ShowIdle() {
  eng::Image* icon = imaMainIcon.get();
  if (!icon) return;
  icon->sprite = sprMainIcon;
  if (eng::Image* ring = FirstChildImage(icon)) ring->color = kClear;
}

eng::Routine TheSkillManager::IEFireFromSky(int _num, eng::Vec2 _pos) {
  for (int i = 0; i < _num; ++i) {
    // Never above the touch: a fireball lands on the touched row or the one below.
    eng::Vec2 target = _pos + eng::Vec2{eng::Random::Range(-kFireSpread, kFireSpread), static_cast<float>(eng::Random::Range(-1, 1))};
    TheObjPoolingManager::Spawn(ITEMS_POOLING::FireFromSky, [&](eng::GameObject& ball) {
      if (auto* f = ball.GetComponent<FireMove>()) f->Play(target);
    });
    co_await eng::WaitSeconds(kFireEvery);
  }
}

KEL_REGISTER_COMPONENT(TheSkillManager);
