#pragma once
// The free-gem button: shows the gems a rewarded video pays and starts one when pressed; with
// no video ready it hides itself (until something shows it again).
#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class TheFreeGem : public eng::Component {
 public:
  eng::Ref<eng::Button> buThis;
  eng::Ref<eng::Text> txtValue;

  void WatchAds();

  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;
};
