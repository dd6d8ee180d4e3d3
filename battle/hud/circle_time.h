#pragma once
// A power-up button's cooldown circle: full when a use starts the cooldown, emptying as it
// runs (in scaled time, so it stands still while the battle is paused), empty when ready.
#include "platform/object.h"

namespace eng {
class Image;
}

class CircleTime : public eng::Component {
 public:
  eng::Ref<eng::Image> m_Image;
  float fTimeLife = 3;
  float fCountTime = 0;

  void StartCount() { fCountTime = fTimeLife; }
  bool IsReady() const { return fCountTime <= 0; }
  void Fill();

  void Awake() override;
  void Update() override { Fill(); }
  void Reflect(eng::Fields& f) override;
};
