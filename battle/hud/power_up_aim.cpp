#include "battle/hud/power_up_aim.h"

#include "battle/battle_links.h"
#include "battle/hud/main_code_gameplay.h"
#include "platform/camera.h"
#include "platform/draw/renderers.h"
#include "platform/input.h"
#include "platform/templates.h"

void PowerUpAim::Reflect(eng::Fields& f) {
  f.Field("objAim", objAim);
  f.Field("m_ring", m_ring);
  f.Field("m_icon", m_icon);
  f.Field("LIST_LOOK", LIST_LOOK);
}

const PowerUpAim::Look* PowerUpAim::LookOf(POWER_UP _powerUp) const {
  for (auto& l : LIST_LOOK)
    if (l.ePowerUp == _powerUp) return &l;
  return nullptr;
}

void PowerUpAim::Update() {
  eng::GameObject* aim = objAim.get();
  if (!aim) return;
  MainCode_Gameplay* mc = MainCode_Gameplay::Instance.get();
  ArmedPowerUp* armed = ArmedPowerUp::Current.get();
  const Look* look = armed ? LookOf(armed->Armed()) : nullptr;
  bool show = look && mc && mc->m_CameraMain && mc->eCURRENT_INPUT == MainCode_Gameplay::INPUT_PLAYER::ReadyToUseSkill;
  if (aim->activeSelf() != show) aim->SetActive(show);
  if (!show) return;
  eng::Vec2 at = mc->m_CameraMain->ScreenToWorldPoint(eng::Input::PointerPosition()).xy();
  aim->transform().SetPosition({at.x, at.y, 0});
  if (eng::SpriteRenderer* r = m_ring.get()) {
    r->color = look->color;
    r->transform().SetLocalScale({look->fReach, look->fReach, 1});
  }
  if (eng::SpriteRenderer* i = m_icon.get()) i->sprite = look->sprIcon;
}

KEL_REGISTER_COMPONENT(PowerUpAim);
