#pragma once
// The upgrade tree's screen: the selected upgrade's name, description and price in its star
// colour, and the buy and reset buttons. Stars are never spent: an upgrade is paid from the
// stars of its colour earned so far minus those held by the bought upgrades of that colour,
// and resetting one gives its stars back at once.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/live.h"
#include "platform/object.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class ButtonUpgrade;
class UpgradeConfig;

class MainCode_Upgrade : public eng::Component {
 public:
  static inline eng::Live<MainCode_Upgrade> Instance;

  eng::Ref<eng::Button> buBack, buReset, buUpgrade;
  eng::Ref<::ButtonUpgrade> m_ButtonUpgrade;  // the selected button; none at first
  eng::Ref<eng::GameObject> objMark;
  eng::Ref<eng::Text> txtName, txtContent;
  eng::Ref<eng::Image> imaPriceStar;  // a child text shows the price
  eng::Ref<eng::Image> imaMainIcon;
  // The stars of the selected upgrade's colour still free to spend, in that colour (a child
  // text shows the number): the player sees why a purchase is refused.
  eng::Ref<eng::Image> imaAvailableStar;
  std::string sprStar_Normal, sprStar_Hard, sprStar_Nightmate;

  // How far above the selected button the marker sits (reference pixels: 0.05 units).
  static constexpr float kMarkLift = 5.0f;

  void SetUpgrade(::ButtonUpgrade* _buttonUpgrade);
  void SetStatus();
  void ButtonUpgrade();
  void ButtonReset();

  // The picture of a star colour.
  const std::string& StarPicture(STAR_TYPE t) const;
  // Stars of a colour not held by bought upgrades.
  static int AvailableStars(STAR_TYPE t);
  // Stars of its colour still to earn before the upgrade can be bought (0 when it can, or is bought).
  static int StarsMissing(const UpgradeConfig& rec);

  void Awake() override;
  void Start() override;
  // The back key goes back to the level map, as the back button does.
  void Update() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Text* PriceText() const;
  eng::Text* AvailableText() const;
};
