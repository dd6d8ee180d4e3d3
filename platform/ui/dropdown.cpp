/*
 * Keeps the caption in step with the selected index and works out which option a point falls on.
 * SetValue stores the index, refreshes the caption, then calls the handlers, so they already see
 * the new state. OptionAt measures rows inside the rectangle from ListRect.
 */
#include "platform/ui/dropdown.h"

#include "platform/draw/sprites.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace eng {

void Dropdown::SetValue(int v) {
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  // Copied so that a handler may add or remove listeners during the loop.
  auto handlers = onValueChanged_;
  for (auto& h : handlers) h(v);
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // An index outside the options blanks the caption.
  captionText->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

Rect Dropdown::ListRect() const {
  Rect own;
  if (!CanvasRectOf(gameObject(), own)) return {};
  // Three options of 64 give 208, with 16 for padding.
  float h = itemHeight * static_cast<float>(options.size()) + 16;
  return {own.x, own.y - h, own.w, h};
}

int Dropdown::OptionAt(Vec2 p) const {
  Rect r = ListRect();
  if (!r.Contains(p) || itemHeight <= 0) return -1;
  // With the list's top at 500 and rows of 64, y 400 gives 92 / 64, option 1.
  int i = static_cast<int>((r.y + r.h - 8 - p.y) / itemHeight);
  return i >= 0 && i < static_cast<int>(options.size()) ? i : -1;
}

void Dropdown::Reflect(Fields& f) {
  f.Field("options", options);
  f.Field("value", value_);
  f.Field("captionText", captionText);
  f.Field("listSprite", listSprite);
  // The defaults are the game's own art, checked when drawn; authored ones when loaded.
  f.Check(listSprite.empty() || listSprite == kListSprite || Sprites::Exists(listSprite), "listSprite",
          Sprites::Expectation(listSprite));
  f.Field("itemSprite", itemSprite);
  f.Check(itemSprite.empty() || itemSprite == kItemSprite || Sprites::Exists(itemSprite), "itemSprite",
          Sprites::Expectation(itemSprite));
  f.Field("itemHeight", itemHeight);
  f.Field("fontSize", fontSize);
  f.Field("textColor", textColor);
}

KEL_REGISTER_COMPONENT(Dropdown);

}  // namespace eng
