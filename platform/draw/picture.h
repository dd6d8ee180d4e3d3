#pragma once
// The picture of a frame as a flat list of drawing commands in screen pixels (bottom-left
// origin), in the order they are to be drawn. Building it needs no window, so tests check
// what would be drawn where; the window backend only executes the list.
//
// Order: cameras by depth (each clears its viewport, then draws the world drawers sorted as
// renderers.h says), then the canvases by sorting order, whatever their render mode (a camera
// canvas lies inside its camera's viewport). Inside a canvas, controls draw in tree order; an
// opened dropdown's list draws last.
#include <string>
#include <vector>

#include "platform/draw/sprites.h"
#include "platform/math.h"
#include "platform/ui/text.h"

namespace eng {

class Engine;

struct DrawCommand {
  enum class Kind { Fill, Sprite, RadialSprite, Text, Line };
  Kind kind = Kind::Sprite;
  // Sprite and RadialSprite: the picture, the part of it (picture pixels, top-left origin;
  // w 0: all of it), the destination centre and size, rotation (degrees, counter-clockwise)
  // about the centre, flips.
  const SpriteInfo* sprite = nullptr;
  Rect src;
  Vec2 center, size;
  float rotation = 0;
  bool flipX = false, flipY = false;
  Color color{1, 1, 1, 1};
  // RadialSprite: the filled part of the circle, from `fillStart` degrees (0 = up) on.
  float fill = 1, fillStart = 0;
  bool clockwise = true;
  // Text: one block of lines inside `box`, aligned left, centre or right, centred vertically.
  std::string text, font;
  float fontPx = 0, outlinePx = 0, lineSpacing = 1.1f;
  Color outline{0, 0, 0, 1};
  TextAlign align = TextAlign::Center;
  bool wrap = false, shrinkToFit = false;  // as the label says (eng::Text)
  Rect box;  // also the Fill rectangle
  // Line: from a to b with widths and colours at each end.
  Vec2 a, b;
  float widthA = 1, widthB = 1;
  Color colorB{1, 1, 1, 1};
  // Drawn only inside the clip rectangle when `clipped`.
  bool clipped = false;
  Rect clip;

  // Field by field: two equal commands paint the same pixels.
  bool operator==(const DrawCommand&) const = default;
};

struct Picture {
  int width = 0, height = 0;  // the screen, pixels
  std::vector<DrawCommand> commands;
};

// Builds the picture of the current engine's scene.
void BuildPicture(Engine& engine, Picture& out);

}  // namespace eng
