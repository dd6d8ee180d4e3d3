#pragma once
// A road: a polyline of points (the world positions of the road object's children, in order)
// that enemies walk from the first to the last.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

class TheRoad : public eng::Component {
 public:
  std::vector<eng::Vec2> LIST_POS;
  int iTotalPos = 0;

  // A jittered point: the index is clamped into the road, then offset by dy in [-1, 1] and
  // dx in [-0.4, 0.4] (drawn in that order). Every call draws a new offset.
  eng::Vec2 GetPos(int _index) const;
  // The exact point, without an offset.
  eng::Vec2 PointAt(int _index) const;
  // Reads the points from the children (done at first activation; public for tools).
  void ReadPoints();

  void Start() override;
};
