#pragma once
// A scroll view: its own rectangle is the window onto `content` (a larger RectTransform
// among its descendants), which the pointer drags and the wheel scrolls. The normalised
// position is 0..1 on each axis: x 0 shows the left end, y 1 shows the top.
#include <functional>
#include <vector>

#include "platform/object.h"

namespace eng {

class RectTransform;

class ScrollView : public Component {
 public:
  Ref<RectTransform> content;
  bool horizontal = false, vertical = true;
  float wheelStep = 120;  // reference pixels per wheel notch
  float clipPadding = 0;  // the content shows this far inside the view's edges (its frame)

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  // Moves the content by a drag of `delta` reference pixels (clamped to its ends).
  void ScrollBy(Vec2 delta);
  void AddValueChangedListener(std::function<void(Vec2)> fn) { onChanged_.push_back(std::move(fn)); }
  void Reflect(Fields& f) override;

 private:
  void Limits(Vec2& lo, Vec2& hi) const;  // allowed content positions
  void Notify();
  std::vector<std::function<void(Vec2)>> onChanged_;
};

}  // namespace eng
