#pragma once
// The defeat popup: reports the lost battle (nothing of the record changes) and offers to
// replay the level or go back to the map, each after a full-screen advertisement.
#include "services/pop_up.h"

class Gameover : public PopUp {
 public:
  eng::Ref<eng::Button> buReplay, buNext;

  void ButtonReplay();
  void ButtonNext();

  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;
};
