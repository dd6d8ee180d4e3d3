#pragma once
// A dropdown: a list of option texts, the selected index, and handlers told of a change.
// A press on it opens the list of options below it (drawn over everything on its canvas);
// a press on an option picks it and closes the list; a press anywhere else closes it.
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace eng {

class Text;

class Dropdown : public Component {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;        // shows the selected option; may be absent
  static constexpr const char* kListSprite = "UI/dropdown_list";
  static constexpr const char* kItemSprite = "UI/dropdown_item";
  std::string listSprite = kListSprite;  // the opened list's panel
  std::string itemSprite = kItemSprite;  // the highlight of the selected option
  float itemHeight = 64;        // reference pixels per option in the opened list
  int fontSize = 34;
  Color textColor{0.24f, 0.15f, 0.09f, 1};

  int value() const { return value_; }
  // Selects an option. The change handlers hear it when the index changes.
  void SetValue(int v);
  // Selects without telling the handlers.
  void SetValueWithoutNotify(int v) { value_ = v; RefreshShownValue(); }
  void ClearOptions() { options.clear(); value_ = 0; RefreshShownValue(); }
  void AddOptions(const std::vector<std::string>& more) { options.insert(options.end(), more.begin(), more.end()); RefreshShownValue(); }
  void AddValueChangedListener(std::function<void(int)> fn) { onValueChanged_.push_back(std::move(fn)); }
  void RemoveAllListeners() { onValueChanged_.clear(); }

  bool isOpen() const { return open_; }
  void Show() { open_ = !options.empty(); }
  void Hide() { open_ = false; }
  // Writes the selected option's text into the caption label.
  void RefreshShownValue();
  // The opened list's rectangle and the option at a reference-canvas point (-1: none).
  Rect ListRect() const;
  int OptionAt(Vec2 canvasPoint) const;

  void Start() override { RefreshShownValue(); }
  void OnDisable() override { open_ = false; }
  void Reflect(Fields& f) override;

 private:
  int value_ = 0;
  bool open_ = false;
  std::vector<std::function<void(int)>> onValueChanged_;
};

}  // namespace eng
