#pragma once
// The play rectangle, centred on the origin inside the 19.2 x 10.8 view: an enemy is in the
// battle (towers may aim at it) only inside it, and every road starts and ends outside it.
#include <cmath>

#include "platform/math.h"

inline constexpr eng::Vec2 kPlayHalfSize{8.7f, 4.8f};

inline bool InPlayArea(eng::Vec2 _p) { return std::fabs(_p.x) <= kPlayHalfSize.x && std::fabs(_p.y) <= kPlayHalfSize.y; }
