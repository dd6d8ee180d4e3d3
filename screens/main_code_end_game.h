#pragma once
// The scene after the last level is won: the kingdom saved, with the way back to the title
// screen, the store page to rate the game and the maker's other games.
#include "platform/object.h"
#include "services/i_button.h"

namespace eng {
class Button;
}

class MainCode_EndGame : public eng::Component, public IButton {
 public:
  eng::Ref<eng::Button> buRateUs, buMoreGame, buMenu;

  static constexpr int kTargetFrameRate = 60;

  void SetButton(eng::Button* _button) override;
  void Start() override;
  void Reflect(eng::Fields& f) override;
};
