#pragma once
// One level's button on the level map: drawn in the style of the best mode won on it with that
// mode's star count, or hidden (locked) while the level is out of reach. Pressing an open one
// chooses the level and opens the ready popup.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/object.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class ButtonLevel : public eng::Component {
 public:
  eng::Ref<eng::Text> txtText;
  eng::Ref<eng::Button> buThis;
  eng::Ref<eng::Image> imaRenderNomarl, imaRenderHard, imaRenderNightmate;
  // The stone with a lock that stands in the button's place while it is hidden.
  eng::Ref<eng::Image> imaLocked;
  int iLevel = 0;
  int iStar = 0;  // 0 to 3, or -1 for the next level not yet won
  bool bLocked = true;
  DIFFICUFT eDifficuft = DIFFICUFT::Normal;

  void Init(int _level, int _star, DIFFICUFT _difficuft, bool _lock);
  // Out of reach: hidden and locked; a test build opens the level instead.
  void Hide(int _index);
  // The hidden look whatever the build: for slots past the campaign's last level.
  void Conceal();
  void SetImage();
  void ButtonClick();

  void Awake() override;
  void Reflect(eng::Fields& f) override;

 private:
  void ShowOnly(eng::Image* shown, const std::string& sprite);
};
