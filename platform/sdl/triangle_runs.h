#pragma once
// For the benchmarks: the triangles a frame handed to SDL, written down in order, to replay
// the very same geometry elsewhere (bench/draw.cpp draws it from one texture). No SDL here.
#include <vector>

#include "platform/math.h"

namespace eng {

// Triangles drawn alike, one after another: all blended, or all copied without blending.
struct TriangleRun {
  bool blended = true;
  std::vector<Vec2> corners;  // three a triangle; pixels of the picture, top-left origin
};

}  // namespace eng
