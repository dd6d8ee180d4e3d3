#pragma once
// The art gallery (keltrovia --scene Gallery): every sprite and every control of the
// user-interface kit on one screen, so art can be reviewed in one look. Its press button
// counts presses and lights its lamp; the cooldown circle sweeps; the dropdown's choice is
// shown; the back key leaves the game.
#include "platform/object.h"

namespace eng {
class Button;
class Text;
class Image;
class Dropdown;
class ScrollView;
}  // namespace eng

class GalleryScreen : public eng::Component {
 public:
  eng::Ref<eng::Button> buPress;
  eng::Ref<eng::Text> txtCount;
  eng::Ref<eng::Image> imaLamp;
  eng::Ref<eng::Image> imaCooldown;
  eng::Ref<eng::Dropdown> ddLanguage;
  eng::Ref<eng::Text> txtLanguage;
  eng::Ref<eng::ScrollView> svList;
  eng::Ref<eng::Text> txtScroll;
  eng::Ref<eng::GameObject> objSpin;  // a world sprite that turns
  float fCooldownSeconds = 4;

  int iPresses = 0;

  void Start() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;
};
