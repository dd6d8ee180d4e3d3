#pragma once
// One button of the upgrade tree: its upgrade, the bought and not-bought looks, the price it
// shows and the star colour that pays for it.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/object.h"

namespace eng {
class Button;
class Image;
}  // namespace eng
class UpgradeConfig;

class ButtonUpgrade : public eng::Component {
 public:
  UPGRADE eUpgrade = UPGRADE::Skill_MoreRangeForFireFromSky;
  std::string sprIconImageWhite;  // the bought look: the button's own picture, captured at start
  std::string sprIconImageGray;   // the not-bought look
  UpgradeConfig* m_UpgradeConfig = nullptr;
  eng::Button* buButton = nullptr;
  eng::Image* imaIconStar = nullptr;  // the object's second child
  int iPrice = 0;

  static constexpr float kFirstSelectionDelay = 0.1f;

  eng::Button* GetButton() const { return buButton; }
  // Selects this button on the screen.
  void ThisButton();
  void SetStatus(bool _bought);
  void Upgrade(bool _active);
  // The picture it shows now.
  std::string CurrentPicture() const;

  void Start() override;
  void Reflect(eng::Fields& f) override;
};
