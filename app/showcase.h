#pragma once
// The battle dressed for a picture of the whole level (--showcase): once the level plays and has
// planned its waves (so the first wave's marks are up, however slow the frames), a tower at its top level stands on every build spot (the kinds in
// the buy board's order, in turn) and every wave mark of the level shows. No wave is called and
// nothing else changes; once the range circles have faded the game says "showcase ready".
#include "platform/live.h"
#include "platform/object.h"

class Showcase : public eng::Component {
 public:
  static constexpr float kSettle = 3.0f;  // seconds after the dressing: the range circles are gone
  static inline eng::Live<Showcase> Current;  // the host waits on it for a showcase's picture

  void Awake() override { Current.Claim(this); }

  void Update() override;
  bool ready() const { return announced_; }

 private:
  float waited_ = 0;
  bool dressed_ = false, announced_ = false;
  void Dress();
};
