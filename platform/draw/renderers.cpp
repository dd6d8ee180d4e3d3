/*
 * Names the fields of the world drawers for the reflection system and checks the values that can
 * be wrong. The drawers pass through Renderer::Reflect first, so layer and order come before their
 * own fields; SortingGroup is no Renderer and lists that pair itself.
 */
#include "platform/draw/renderers.h"

#include "platform/draw/sprites.h"
#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

void Renderer::Reflect(Fields& f) {
  f.Field("sortingLayer", sortingLayer);
  f.Field("sortingOrder", sortingOrder);
}

void SpriteRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f.Field("sprite", sprite);
  // An empty name passes, as it means nothing is drawn. Expectation is an argument, so it runs
  // even when the check holds.
  f.Check(sprite.empty() || Sprites::Exists(sprite), "sprite", Sprites::Expectation(sprite));
  f.Field("color", color);
  f.Field("flipX", flipX);
  f.Field("flipY", flipY);
  f.Field("pivot", pivot);
}

void TextMesh::Reflect(Fields& f) {
  Renderer::Reflect(f);
  ReflectWords(f, "pixels");
  f.Field("characterSize", characterSize);
  ReflectLook(f);
}

void LineRenderer::SetPosition(int i, Vec3 p) {
  // An index outside the list is ignored; the list never grows here.
  if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

void LineRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f.Field("positions", positions);
  f.Check(positions.size() == 2, "positions", "two points");
  f.Field("useWorldSpace", useWorldSpace);
  f.Field("startWidth", startWidth);
  f.Field("endWidth", endWidth);
  f.Field("startColor", startColor);
  f.Field("endColor", endColor);
}

void SortingGroup::Reflect(Fields& f) {
  f.Field("sortingLayer", sortingLayer);
  f.Field("sortingOrder", sortingOrder);
}

KEL_REGISTER_COMPONENT(SpriteRenderer);
KEL_REGISTER_COMPONENT(TextMesh);
KEL_REGISTER_COMPONENT(LineRenderer);
KEL_REGISTER_COMPONENT(SortingGroup);

}  // namespace eng
