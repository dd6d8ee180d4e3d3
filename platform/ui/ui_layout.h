#pragma once
// Internal to platform/: one walk of a canvas's tree that both drawing and pointer hits use,
// so a control is hit exactly where it is drawn.
#include <vector>

#include "platform/object.h"

namespace eng {

class Canvas;

struct UiNode {
  GameObject* go;
  Rect rect;        // on the reference canvas, after the scales of it and its parents
  Color tint;       // the looks of the buttons above it (pressed, disabled), multiplied
  float rotation;   // degrees, its own and its parents'
  bool clipped;
  Rect clip;        // reference canvas
  float scale;      // the vertical scale of it and its parents (text sizes follow it)
};

// Active objects under the canvas in draw order (the canvas's own object first).
void LayoutCanvas(const Canvas& canvas, std::vector<UiNode>& out);
// The last object in that order whose shown rectangle (inside its clip) holds the canvas point
// and that `takes` accepts, or nullptr: what a press there lands on.
GameObject* TopmostAt(const Canvas& canvas, Vec2 p, bool (*takes)(GameObject*));
// The live canvases, in draw order: by sorting order, whatever their render mode (so the
// popup layer, at order 200, is over every screen's canvas).
std::vector<Canvas*> CanvasesInDrawOrder();
Rect Intersect(Rect a, Rect b);

}  // namespace eng
