#pragma once
// The user-interface layer. A Canvas lays its children out on the 1920 x 1080 reference
// canvas, fitted into the screen (or its camera's viewport) at 16:9 and scaled evenly.
// A RectTransform places a control: anchors inside the parent's rectangle, a pivot, a size;
// the object's local position is the offset of the pivot from the anchors (reference pixels),
// its local scale and z rotation apply around the pivot. Controls draw in tree order: later
// siblings over earlier ones.
#include <string>

#include "platform/enum.h"
#include "platform/object.h"

namespace eng {

class Camera;

KEL_ENUM(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera);

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;  // ScreenSpaceCamera: drawn by this camera, inside its viewport
  int sortingOrder = 0;     // canvases with a higher order draw over lower ones (any mode)

  // Where the reference canvas lands on the screen, in pixels (bottom-left origin).
  Rect ScreenRect() const;
  float Scale() const;  // screen pixels per reference pixel
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 ref) const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& f) override;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // the size beyond the anchors' span (the size, with equal anchors)

  Vec2 anchoredPosition() const { return transform().localPosition.xy(); }
  void SetAnchoredPosition(Vec2 p) { transform().SetLocalPosition({p.x, p.y, transform().localPosition.z}); }
  // The rectangle on the reference canvas, before scale and rotation.
  Rect CanvasRect() const;
  void Reflect(Fields& f) override;
};

// The rectangle of any object under a canvas: its RectTransform, or the parent's rectangle
// moved by the object's local position when it has none. False when not under a canvas.
bool CanvasRectOf(const GameObject* go, Rect& out, Canvas** canvas = nullptr);
Canvas* CanvasOf(const GameObject* go);

}  // namespace eng
