#pragma once
// The battle screen's overlay: hearts, coins and the wave counter, the speed, settings, more
// coins and power-up board buttons, the last-wave banner, and the battle frozen while a popup
// is open (the chosen speed comes back when the last popup closes).
#include <optional>
#include <vector>

#include "battle/battle_links.h"
#include "platform/live.h"
#include "platform/localization.h"
#include "platform/object.h"
#include "services/i_button.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIGameplay : public eng::Component, public IButton, public BattleHud {
 public:
  static inline eng::Live<UIGameplay> Instance;

  eng::Ref<eng::Button> buFaster, buSetting, buAddCoin, buShowBoardSkill;
  eng::Ref<eng::Text> txtHeart, txtCoin, txtWave;
  eng::Ref<eng::GameObject> objBoardSkill;
  eng::Vec3 vBoardSkillPos;
  float fCurrentTimeScale = 0;
  eng::Ref<eng::GameObject> objLastWave;

  static constexpr eng::Color kGray{0.5f, 0.5f, 0.5f, 1};
  static constexpr eng::Color kWhite{1, 1, 1, 1};
  static constexpr eng::Vec3 kHidden{1000, 1000, 1000};

  void SetButton(eng::Button* _button) override;
  void ShowBoardSkill();
  void ShowLastWaveText();
  void ShowLastWave() override { ShowLastWaveText(); }
  void UpdateBoardLevelInfo();
  void OpenUiPopup();
  void CloseUIPopup();
  // The wave counter as the HUD writes it.
  static std::string WaveText(int currentWave, int maxWave);
  static constexpr const char* kWaveKey = "hud_wave";  // "WAVE:    {0}/{1}"
  static std::vector<eng::TextArg> WaveArgs(int currentWave, int maxWave);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;

 private:
  void PlaceLastWave();
  std::optional<eng::Rect> lastWaveAt_;  // where the banner is drawn for, on its canvas
};
