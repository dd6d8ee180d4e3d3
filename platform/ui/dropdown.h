#pragma once
// A dropdown: a list of option texts, the selected index, and handlers told of a change.
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace eng {

class Dropdown : public Component {
 public:
  std::vector<std::string> options;

  int value() const { return value_; }
  // Selects an option. The change handlers hear it when the index changes.
  void SetValue(int v);
  // Selects without telling the handlers.
  void SetValueWithoutNotify(int v) { value_ = v; }
  void ClearOptions() { options.clear(); value_ = 0; }
  void AddOptions(const std::vector<std::string>& more) { options.insert(options.end(), more.begin(), more.end()); }
  void AddValueChangedListener(std::function<void(int)> fn) { onValueChanged_.push_back(std::move(fn)); }
  void RemoveAllListeners() { onValueChanged_.clear(); }

  void Reflect(Fields& f) override;

 private:
  int value_ = 0;
  std::vector<std::function<void(int)>> onValueChanged_;
};

}  // namespace eng
