#pragma once
// World drawers: sprites, world-space text and the two-point line. Draw order: the sorting
// layer and order (of the nearest SortingGroup above, when there is one, so a unit made of
// several sprites sorts as one), then depth, farther (greater z) first; battle units set
// z = y so that lower units are drawn over higher ones; last, the object's own order inside
// its group.
#include <string>
#include <vector>

#include "platform/draw/sprites.h"
#include "platform/object.h"
#include "platform/ui/text_style.h"

namespace eng {

class Renderer : public Component {
 public:
  int sortingLayer = 0;  // groups of drawing: higher layers draw over lower ones
  int sortingOrder = 0;  // order inside a layer
  void Reflect(Fields& f) override;
};

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;  // a sprite name ("Units/wolf"); empty: nothing drawn
  Color color{1, 1, 1, 1};
  bool flipX = false, flipY = false;
  Vec2 pivot{0.5f, 0.5f};  // the point of the picture at the object's position (0..1)
  SpriteHandle drawnSprite;  // `sprite` as the picture builder last resolved it
  void Reflect(Fields& f) override;
};

// World-space text, e.g. the floating coin number over a dying enemy. Sizes are pixels of
// the picture at characterSize 1.
class TextMesh : public Renderer, public TextStyle {
 public:
  float characterSize = 1;     // world height of a line = fontSize * characterSize / 100
  void Reflect(Fields& f) override;
};

// A line between two points (a tower's beam, a road mark): widths and colours at both ends.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions{Vec3{}, Vec3{1, 0, 0}};
  bool useWorldSpace = true;   // false: the points are local to the object
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPosition(int i, Vec3 p);
  void Reflect(Fields& f) override;
};

// Sorts every drawer below it as one unit, by this layer and order and this object's depth.
class SortingGroup : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  void Reflect(Fields& f) override;
};

}  // namespace eng
