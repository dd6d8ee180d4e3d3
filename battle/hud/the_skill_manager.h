#pragma once
// The power-ups of the battle: the five buttons of the HUD's skill board with their stock and
// cooldown circles, the armed power-up and the big icon that shows it, the use of a power-up
// at a touched map point, which posts the event hub's used-power event that enemies hear.
#include <string>

#include "battle/battle_links.h"
#include "core/config/the_generic.h"
#include "core/game_event.h"
#include "core/the_enum_manager.h"
#include "core/the_event_manager.h"
#include "platform/live.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class CircleTime;

class TheSkillManager : public eng::Component, public PowerUpRelease, public ArmedPowerUp {
 public:
  // The used-power event lives in the event hub, so the simulation hears it without the HUD.
  using UsedSkill = TheEventManager::UsedSkill;

  // One power-up button.
  class PowerUpUI {
   public:
    POWER_UP ePowerUp = POWER_UP::Null;
    eng::Ref<eng::Button> buCall;
    eng::Ref<eng::Text> txtCurrentValue;
    eng::Color coGray{0.8f, 0.8f, 0.8f, 1};
    std::string sptSprite;
    eng::Ref<CircleTime> thisCircleTime;
    eng::TemplateRef objEffect;  // the marker left where the power-up was used

    void Init();
    // The button's press: arms the power-up when it is ready.
    void SetPowerUp();
    // Uses the power-up at a map point, when it is ready.
    void Active(eng::Vec2 _pos);
    void UpdateUIStatus();
    // The stock in the player record (-1 for a kind without one); writing clamps at 0 and saves.
    int iCurrentValue() const;
    void iCurrentValue(int _value);
    // Stock left and the cooldown over.
    bool isReady() const;
    void Reflect(eng::Fields& f);

   private:
    eng::Image* ButtonImage() const;
    void PlaceEffect(eng::Vec2 _pos) const;
  };
  class PowerUIManager : public TheGeneric<PowerUpUI> {};

  static inline eng::Live<TheSkillManager> Instance;
  static inline UsedSkill& OnUsedPower = TheEventManager::OnUsedPower;

  POWER_UP eCURRENT_SKILL = POWER_UP::Null;
  PowerUIManager POWER_UI_MANAGER;
  eng::Ref<eng::Image> imaMainIcon;
  std::string sprMainIcon;
  std::string _tempSprite;  // reserved

  static constexpr int kFireballs = 7;
  static constexpr float kFireEvery = 0.3f;
  static constexpr float kFireSpread = 1.5f;

  static void PostPowerUpEvent(POWER_UP _powerUp, eng::Vec2 _pos) { TheEventManager::PostPowerUpEvent(_powerUp, _pos); }
  eng::Routine IEFireFromSky(int _num, eng::Vec2 _pos);
  void HandleUpdateUIStatus();
  PowerUpUI* Button(POWER_UP _powerUp);
  // The main icon: showing a power-up's picture and the armed ring, or its own picture.
  void ShowArmed(const std::string& _sprite);
  void ShowIdle();

  // The battle controller releases the armed power-up at a touched point; the HUD disarms.
  void ReleaseArmedAt(eng::Vec2 _pos) override;
  POWER_UP Armed() const override { return eCURRENT_SKILL; }
  void Disarm() override { eCURRENT_SKILL = POWER_UP::Null; }
  std::string MainIconSprite() const override { return sprMainIcon; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;
};
