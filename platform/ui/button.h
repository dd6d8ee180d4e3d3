#pragma once
// A user-interface button: press handlers, and whether it takes presses.
#include <functional>
#include <vector>

#include "platform/object.h"

namespace eng {

class Button : public Component {
 public:
  bool interactable = true;

  void AddListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick_.clear(); }
  // Runs the handlers in the order they were added; false when the button cannot take a press.
  bool Press();
  void Reflect(Fields& f) override;

 private:
  std::vector<std::function<void()>> onClick_;
};

}  // namespace eng
