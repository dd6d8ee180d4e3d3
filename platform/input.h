#pragma once
// Input as the game reads it: the primary pointer's press in this frame and its screen point
// (pixels, origin at the bottom left), whether it is held, whether it hovers (a mouse resting
// over the picture; a finger never does), the wheel, the back key released in this frame and
// the keys pressed in it. Backends and tests feed it; the engine clears the per-frame flags.
#include <bitset>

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
  // Takes this frame's back key: BackReleased reads false for the rest of the frame.
  static void TakeBack();
  // True when the press of this frame landed on a user-interface control, which takes it:
  // world colliders then receive no OnMouseDown.
  static bool PointerOverUI();
  // A pointer that can rest without pressing (a mouse) is over the picture, at PointerPosition.
  static bool PointerHovers();
  // A key went down in this frame (not a held key's repeat). Keys are named by their
  // character: 'a'..'z' (lower case), '0'..'9' and ' ' for the space bar.
  static bool KeyPressed(char key);
  static bool AnyKeyPressed();  // in this frame (most frames none)

  // Feeding (backends, the headless harness, input scripts).
  static void FeedPointerDown(Vec2 screen);
  static void FeedPointerMove(Vec2 screen);
  static void FeedPointerUp(Vec2 screen);
  static void FeedWheel(float delta);
  static void FeedBack();
  static void FeedKey(char key);  // other characters are ignored
  // A mouse moved to `screen` over the picture (it hovers there), or left the picture.
  static void FeedHover(Vec2 screen);
  static void FeedHoverLeft();
  static void MarkPointerOverUI();
};

struct InputState {
  bool pressed = false, released = false, held = false, back = false, overUI = false;
  bool hovers = false;
  Vec2 position;
  float wheel = 0;
  std::bitset<128> keys;  // pressed in this frame, by character
  void EndFrame() { pressed = released = back = overUI = false; wheel = 0; keys.reset(); }
};

}  // namespace eng
