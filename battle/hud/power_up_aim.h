#pragma once
// While a power-up is armed, its aim follows the pointer over the map: a ring in the
// power-up's colour as wide as its reach, with its icon in the middle, so the player sees
// what will land and where before touching. Hidden while nothing is armed.
#include <string>
#include <vector>

#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class SpriteRenderer;
}

class PowerUpAim : public eng::Component {
 public:
  struct Look {
    POWER_UP ePowerUp = POWER_UP::Null;
    eng::Color color{1, 1, 1, 1};
    float fReach = 1;       // world units
    std::string sprIcon;
    void Reflect(eng::Fields& f) {
      f.Field("ePowerUp", ePowerUp);
      f.Field("color", color);
      f.Field("fReach", fReach);
      f.Field("sprIcon", sprIcon);
    }
  };
  eng::Ref<eng::GameObject> objAim;        // shown while armed
  eng::Ref<eng::SpriteRenderer> m_ring;    // scaled to the reach (one world unit at scale 1)
  eng::Ref<eng::SpriteRenderer> m_icon;
  std::vector<Look> LIST_LOOK;

  // The look of a power-up, or nullptr when none is authored.
  const Look* LookOf(POWER_UP _powerUp) const;

  void Update() override;
  void Reflect(eng::Fields& f) override;
};
