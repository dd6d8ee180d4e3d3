#pragma once
// Ends an object's life a set time after it is enabled: deactivates it (a pooled object goes
// back to its pool) or destroys it.
#include "platform/enum.h"
#include "platform/object.h"
#include "platform/routine.h"

class TimeLife : public eng::Component {
 public:
  KEL_NESTED_ENUM(ACTIVE, DESTROY, ACTIVE);
  ACTIVE eActive = ACTIVE::ACTIVE;
  float fTimelife = 1.0f;
  bool bUnscaleTime = false;

  void OnEnable() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine Life();
};
