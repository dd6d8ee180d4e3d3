#pragma once
// The options popup: music and sound on or off, the about box, the tutorial, the shop, a bug
// report, the social page and the store page, and the scene changes (title screen, level map,
// a replay of the running battle). Shown from every screen and on a return from the
// background.
#include "services/pop_up.h"

namespace eng {
class Button;
}

class Setting : public PopUp {
 public:
  eng::Ref<eng::Button> buMusic, buSound, buInfo, buBugReport, buFacebook, buMenu, buReplay, buShop,
      buLevelSelection, buTutorial, buRateUs;
  // Carry the save to another machine: out to a file (or a download), in from one.
  eng::Ref<eng::Button> buExport, buImport;

  // The look of a switched-off or unavailable button.
  static constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr eng::Color kWhite{1, 1, 1, 1};
  static constexpr eng::Color kDimLabel{1, 1, 1, 0.8f};

  // Rewrites the two audio buttons from the current mute states.
  void SetStatusAudioUI();
  // The two halves of moving the save; each tells the player the outcome in the notice banner.
  static void ExportSave();
  static void ImportSave();

  void Start() override;
  void SetButton(eng::Button* _button) override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(eng::Fields& f) override;
};
