#pragma once
// A user-interface button: press handlers, and whether it takes presses. A pointer press on
// the button's rectangle (the top-most control under the pointer, or a child of it) and its
// release over the button run the handlers. While held it shows its pressed look (tinted and
// shrunk a little); when not interactable, its disabled look (greyed). The tint applies to
// everything drawn under the button, so its icon and label follow.
#include <functional>
#include <vector>

#include "platform/object.h"

namespace eng {

class Button : public Component {
 public:
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.55f, 0.55f, 0.58f, 0.85f};
  float pressedScale = 0.94f;

  void AddListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick_.clear(); }
  // Runs the handlers in the order they were added; false when the button cannot take a press.
  bool Press();
  // Held down by the pointer now (the pressed look).
  bool isPressed() const { return held_; }
  void SetHeld(bool on) { held_ = on; }
  // The tint and scale the button's look applies to what is drawn under it.
  Color StateColor() const;
  float StateScale() const { return held_ && interactable ? pressedScale : 1.0f; }
  void OnDisable() override { held_ = false; }
  void Reflect(Fields& f) override;

 private:
  std::vector<std::function<void()>> onClick_;
  bool held_ = false;
};

}  // namespace eng
