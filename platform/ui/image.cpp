/*
 * Sizes a picture's rectangle to its sprite and lists the picture's fields, checking the sprite
 * name and the fill range.
 */
#include "platform/ui/image.h"

#include "platform/draw/sprites.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/canvas.h"

namespace eng {

void Image::SetNativeSize() {
  auto* rt = GetComponent<RectTransform>();
  const SpriteInfo* s = Sprites::Find(sprite);
  if (!rt || !s) return;
  // Bringing the anchors together removes any stretch between them, so sizeDelta alone sets the
  // size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {static_cast<float>(s->width), static_cast<float>(s->height)};
}

void Image::Reflect(Fields& f) {
  f.Field("sprite", sprite);
  f.Check(sprite.empty() || Sprites::Exists(sprite), "sprite", Sprites::Expectation(sprite));
  f.Field("color", color);
  f.Field("type", type);
  f.Field("sliceBorder", sliceBorder);
  f.Field("fillAmount", fillAmount);
  // Both ends are valid: 0 is empty and 1 is the full circle.
  f.Check(fillAmount >= 0 && fillAmount <= 1, "fillAmount", "a fill from 0 to 1");
  f.Field("fillClockwise", fillClockwise);
  f.Field("fillOrigin", fillOrigin);
  f.Field("preserveAspect", preserveAspect);
  f.Field("raycastTarget", raycastTarget);
}

KEL_REGISTER_COMPONENT(Image);

}  // namespace eng
