#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/canvas.h"

namespace eng {

// The content moves inside the view: its rectangle may not leave a gap at either end. A
// content smaller than the view stays where it was authored.
void ScrollView::Limits(Vec2& lo, Vec2& hi) const {
  lo = hi = content ? content->anchoredPosition() : Vec2{};
  Rect view, cr;
  if (!content || !CanvasRectOf(gameObject(), view) || !CanvasRectOf(content->gameObject(), cr)) return;
  Vec2 pos = content->anchoredPosition();
  // Content x range: its left edge from view.x (shows the left end) down to view.x+view.w-cr.w.
  if (cr.w > view.w) {
    float dxLeft = view.x - cr.x;                  // move that puts the left edges together
    float dxRight = view.x + view.w - (cr.x + cr.w);  // the right edges together
    lo.x = pos.x + dxRight;
    hi.x = pos.x + dxLeft;
  }
  if (cr.h > view.h) {
    float dyTop = view.y + view.h - (cr.y + cr.h);  // top edges together (shows the top)
    float dyBottom = view.y - cr.y;
    lo.y = pos.y + dyTop;
    hi.y = pos.y + dyBottom;
  }
}

Vec2 ScrollView::normalizedPosition() const {
  Vec2 lo, hi;
  Limits(lo, hi);
  if (!content) return {};
  Vec2 p = content->anchoredPosition();
  // x: 0 at the left end (content at its highest x); y: 1 at the top (content lowest y).
  float nx = hi.x > lo.x ? (hi.x - p.x) / (hi.x - lo.x) : 0;
  float ny = hi.y > lo.y ? 1 - (p.y - lo.y) / (hi.y - lo.y) : 1;
  return {std::clamp(nx, 0.0f, 1.0f), std::clamp(ny, 0.0f, 1.0f)};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  Vec2 lo, hi;
  Limits(lo, hi);
  if (!content) return;
  Vec2 p = content->anchoredPosition();
  n = {std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f)};
  if (horizontal && hi.x > lo.x) p.x = hi.x - n.x * (hi.x - lo.x);
  if (vertical && hi.y > lo.y) p.y = lo.y + (1 - n.y) * (hi.y - lo.y);
  content->SetAnchoredPosition(p);
  Notify();
}

void ScrollView::ScrollBy(Vec2 d) {
  if (!content) return;
  Vec2 lo, hi;
  Limits(lo, hi);
  Vec2 p = content->anchoredPosition();
  if (horizontal) p.x = std::clamp(p.x + d.x, lo.x, hi.x);
  if (vertical) p.y = std::clamp(p.y + d.y, lo.y, hi.y);
  if (p == content->anchoredPosition()) return;
  content->SetAnchoredPosition(p);
  Notify();
}

void ScrollView::Notify() {
  auto fns = onChanged_;
  Vec2 n = normalizedPosition();
  for (auto& f : fns) f(n);
}

void ScrollView::Reflect(Fields& f) {
  f.Field("content", content);
  f.Field("horizontal", horizontal);
  f.Field("vertical", vertical);
  f.Field("wheelStep", wheelStep);
  f.Field("clipPadding", clipPadding);
}

KEL_REGISTER_COMPONENT(ScrollView);

}  // namespace eng
