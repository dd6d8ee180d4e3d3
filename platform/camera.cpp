/*
 * Maps points between screen pixels and the world plane for orthographic cameras, and picks
 * cameras from the current engine's list. Both mappings go through a 0..1 position in the viewport
 * and use the same pixel rectangle and half extents, so a change to one needs its mirror in the
 * other.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.h > 0 ? p.w / p.h : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
  Rect p = pixelRect();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // An empty viewport counts as its middle. On a full 1920 by 1080 screen with size 5.4, halfW is
  // 9.6, so x = 1440 gives nx = 0.75 and a point 4.8 right of the camera.
  float nx = p.w > 0 ? (s.x - p.x) / p.w : 0.5f;  // 0..1 across the viewport
  float ny = p.h > 0 ? (s.y - p.y) / p.h : 0.5f;
  Vec3 c = transform().position();
  return {c.x + (nx * 2 - 1) * halfW, c.y + (ny * 2 - 1) * halfH, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  Rect p = pixelRect();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  Vec3 c = transform().position();
  float nx = halfW > 0 ? ((w.x - c.x) / halfW + 1) / 2 : 0.5f;
  float ny = halfH > 0 ? ((w.y - c.y) / halfH + 1) / 2 : 0.5f;
  return {p.x + nx * p.w, p.y + ny * p.h};
}

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // A full pass by name comes first, so a named camera wins over a tagged one earlier in the list.
  for (Camera* c : e->cameras())
    if (c->gameObject()->name == "Main Camera") return c;
  for (Camera* c : e->cameras())
    if (c->gameObject()->tag == "MainCamera") return c;
  return e->cameras().empty() ? nullptr : e->cameras().front();
}

std::vector<Camera*> Camera::allCameras() {
  Engine* e = Engine::Current();
  if (!e) return {};
  std::vector<Camera*> out = e->cameras();
  // Stable, so cameras of equal depth keep the engine's order; out is a copy, so the engine's own
  // list stays as it was.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::Reflect(Fields& f) {
  f.Field("orthographicSize", orthographicSize);
  float r[4] = {rect.x, rect.y, rect.w, rect.h};
  Vec2 pos{r[0], r[1]}, size{r[2], r[3]};
  f.Field("viewportPosition", pos);
  f.Field("viewportSize", size);
  rect = {pos.x, pos.y, size.x, size.y};
  f.Field("depth", depth);
  f.Field("backgroundColor", backgroundColor);
  f.Field("clearBackground", clearBackground);
  f.Field("drawsWorld", drawsWorld);
}

KEL_REGISTER_COMPONENT(Camera);

}  // namespace eng
