#pragma once
// Input as the game reads it: the primary pointer's press in this frame and its screen point
// (pixels, origin at the bottom left), whether it is held, the wheel, and the back key
// released in this frame. Backends and tests feed it; the engine clears the per-frame flags.
#include "platform/math.h"

namespace eng {

class Input {
 public:
  static bool PointerPressed();        // went down in this frame
  static bool PointerReleased();       // went up in this frame
  static bool PointerHeld();
  static Vec2 PointerPosition();       // screen pixels, bottom-left origin
  static float WheelDelta();           // this frame, positive = away from the user
  static bool BackReleased();
  // True when the press of this frame landed on a user-interface control, which takes it:
  // world colliders then receive no OnMouseDown.
  static bool PointerOverUI();

  // Feeding (backends, the headless harness, input scripts).
  static void FeedPointerDown(Vec2 screen);
  static void FeedPointerMove(Vec2 screen);
  static void FeedPointerUp(Vec2 screen);
  static void FeedWheel(float delta);
  static void FeedBack();
  static void MarkPointerOverUI();
};

struct InputState {
  bool pressed = false, released = false, held = false, back = false, overUI = false;
  Vec2 position;
  float wheel = 0;
  void EndFrame() { pressed = released = back = overUI = false; wheel = 0; }
};

}  // namespace eng
