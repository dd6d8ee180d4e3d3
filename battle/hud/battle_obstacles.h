#pragma once
// What a panel or a banner of the battle screen must leave in view, on a canvas's reference
// pixels: the box each build spot's tower may draw (built on or not: a player builds while the
// panel shows), each wave mark's face (touched to call a wave) and each road's entrance (where
// the player watches the enemies come in).
#include <vector>

#include "platform/math.h"

namespace eng {
class Camera;
class Canvas;
}  // namespace eng
class TheLevel;

struct BattleObstacles {
  std::vector<eng::Rect> towers, marks, entrances;
  std::vector<eng::Rect> All() const;
};

// A road's entrance: the square of this side round the first point of the road inside the picture.
constexpr float kEntranceSide = 140;

BattleObstacles ObstaclesOf(const TheLevel& _level, const eng::Canvas& _canvas, const eng::Camera& _cam);
