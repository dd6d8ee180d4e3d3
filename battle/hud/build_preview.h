#pragma once
// While a mouse rests on a buy button of the open buy board, the kind's range circle stands on
// the spot and a small panel beside the button gives its name, damage, attack interval and
// price; resting on the upgrade button shows the next level's circle and numbers instead. A
// price the purse cannot pay is drawn in red. A finger never hovers, so touch play sees none
// of this: a press buys as before.
#include <string>

#include "battle/hud/tower_preview.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class BuildPreview : public eng::Component {
 public:
  eng::Ref<eng::GameObject> objCircle;  // world object, one world unit of range at scale 1
  eng::Ref<eng::GameObject> objPanel;   // the panel, on a canvas
  eng::Ref<eng::GameObject> objNextLevel;  // its caption shown for an upgrade's numbers
  eng::Ref<eng::Text> txtName, txtRange, txtDamage, txtInterval, txtPrice;
  eng::Color coPrice{1, 0.92f, 0.5f, 1};
  eng::Color coPriceShort{1, 0.3f, 0.25f, 1};

  // What the pointer rests on now, or false: read from the boards, not remembered.
  static bool CurrentPreview(TowerPreview& _out, eng::Button** _button = nullptr);

  void Start() override;
  void Update() override;
  // A purchase, an upgrade or a sale posts the board event: the preview follows at once, so
  // a mouse that bought and did not move is not left with the bought kind's circle.
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(eng::Fields& f) override;

 private:
  void Show(const TowerPreview& _p, eng::Button* _button);
  void Hide();
  void PlacePanel(eng::Button* _button);
  std::string shown_;  // the subject announced last, so it is said once
};
