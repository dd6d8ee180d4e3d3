#pragma once
// Orthographic cameras. The viewport rectangle is normalised (0..1) on the screen; the
// orthographic size is half the visible height in world units.
#include "platform/object.h"

namespace eng {

class Camera : public Component {
 public:
  Camera() : Component(EngineRole::Camera) {}
  float orthographicSize = 5.4f;
  Rect rect{0, 0, 1, 1};
  float depth = 0;
  Color backgroundColor{0, 0, 0, 1};
  bool clearBackground = true;
  bool drawsWorld = true;  // false: only clears (a margin camera) and draws its canvases

  float aspect() const;  // width over height of the viewport, in pixels
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Rect pixelRect() const;

  // The camera of the object named "Main Camera" (else the first live camera); may be null.
  static Camera* main();
  static std::vector<Camera*> allCameras();  // live cameras by depth

  void Reflect(Fields& f) override;
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int w, int h);  // backends report the drawable size here
  // Keep the display awake while the game runs (the backend acts on it).
  static bool neverSleep();
  static void SetNeverSleep(bool on);
};

}  // namespace eng
