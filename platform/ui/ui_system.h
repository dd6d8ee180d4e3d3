#pragma once
// The user-interface system of an engine: the live canvases, and the pointer's way through
// them. A press goes to the top-most control under the pointer (Input::MarkPointerOverUI, so
// world colliders do not also get it); a button runs its handlers when the press is released
// over it; a drag that starts inside a scroll view scrolls it (and cancels the button press);
// the wheel scrolls the scroll view under the pointer; a dropdown opens on a press and picks
// the option pressed in its opened list. A pointer that hovers (a mouse) rests on the control
// under it, whose button HoveredButton names.
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"

namespace eng {

class Canvas;
class Button;
class Dropdown;
class ScrollView;

struct UiHit {
  GameObject* target = nullptr;  // the control under the point (an image or label)
  Canvas* canvas = nullptr;
  Vec2 canvasPoint;              // reference pixels on that canvas
  Dropdown* openList = nullptr;  // the point is on this dropdown's opened list
  int option = -1;
};

class UISystem : public EngineExtension {
 public:
  static UISystem& Get();  // of the current engine
  void Add(Canvas* c);
  void Remove(Canvas* c);
  const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }
  // The top-most control at a screen point (pixels, bottom-left origin).
  UiHit HitTest(Vec2 screen) const;
  Dropdown* openDropdown() const { return open_.get(); }
  // The active, interactable button (or a control inside it) under a pointer that hovers;
  // nullptr for a finger, a pointer over nothing, or one outside the picture.
  Button* HoveredButton() const;

 private:
  void OnPress();
  void AfterUpdate();
  bool hooked_ = false;
  std::vector<Ref<Canvas>> canvases_;
  Ref<Button> button_;
  Ref<Dropdown> dropdown_;
  Ref<Dropdown> open_;
  Ref<ScrollView> scroll_;
  Ref<Canvas> canvas_;
  bool pressing_ = false, dragging_ = false;
  Vec2 start_, last_;
};

}  // namespace eng
