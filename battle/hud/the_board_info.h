#pragma once
// A small value board (gems, coins or stars, by its kind) that refreshes on every change.
#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "services/i_button.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class TheBoardInfo : public eng::Component, public IButton {
 public:
  eng::Text* txtValue = nullptr;
  BOARD_INFO eBoardInfo = BOARD_INFO::GemBoard;
  eng::Ref<eng::Button> buButton;

  void UpdateBoard();
  void SetButton(eng::Button* _button) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(eng::Fields& f) override;
};
