#pragma once
// A trap a power-up lays on the road: a poison pond that poisons every enemy walking into it
// for its 10 s, or a mine that blows up on the first enemy that touches it.
#include "platform/enum.h"
#include "platform/object.h"

class Supporter : public eng::Component {
 public:
  KEL_NESTED_ENUM(SUPPORTER, PondOfWater, MineOnTheRoad);

  SUPPORTER eSupporter = SUPPORTER::PondOfWater;
  float fTimelife = 30;  // informative: a pond sets it to its own life

  static constexpr float kPondLife = 10.0f;

  void OnEnable() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void Reflect(eng::Fields& f) override;

 private:
  void Explode();
  bool exploded_ = false;  // removal waits for the end of the frame; a mine goes off once
};
