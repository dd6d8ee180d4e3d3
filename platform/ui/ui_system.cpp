/*
 * Routes pointer presses, drags and the wheel to the controls on the live canvases. OnPress uses
 * HitTest to find what was pressed and remembers the button, dropdown and scroll view above it.
 * AfterUpdate then follows that press frame by frame, until it ends as a tap or a scroll. An open
 * dropdown is held apart in open_ because it outlives the press that opened it and claims the next
 * one.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/test_signals.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace eng {
namespace {
constexpr float kDragThreshold = 12;  // reference pixels a press may wander and still be a tap

template <class T>
T* Above(GameObject* go) {
  // Disabled components are passed over and the climb goes on. The canvas's own object is still
  // examined before the climb stops, so a control never answers for one on an outer canvas.
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
    if (t->gameObject()->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool IsTarget(GameObject* go) {
  if (auto* im = go->GetComponent<Image>(); im && im->isActiveAndEnabled() && im->raycastTarget) return true;
  if (auto* tx = go->GetComponent<Text>(); tx && tx->isActiveAndEnabled() && tx->raycastTarget) return true;
  return false;
}
}  // namespace

UISystem& UISystem::Get() {
  Engine& e = Engine::Get();
  UISystem& s = e.Extension<UISystem>();
  // The hooks are added once per system, however often Get is called.
  if (!s.hooked_) {
    s.hooked_ = true;
    UISystem* self = &s;
    e.AddFrameHook(FramePhase::PointerRouting, [self] { self->OnPress(); });
    e.AddFrameHook(FramePhase::AfterUpdate, [self] { self->AfterUpdate(); });
  }
  return s;
}

void UISystem::Add(Canvas* c) {
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  canvases_.emplace_back(c);
}

void UISystem::Remove(Canvas* c) {
  std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

UiHit UISystem::HitTest(Vec2 screen) const {
  UiHit hit;
  auto list = CanvasesInDrawOrder();
  // Walked backwards, so the canvas drawn last is asked first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Canvas* c = *it;
    Rect sr = c->ScreenRect();
    if (!sr.Contains(screen)) continue;
    Vec2 p = c->ScreenToCanvas(screen);
    // Tested before the canvas's controls because the list is drawn over them. On the list's
    // padding, openList can be set while option stays -1.
    if (Dropdown* d = open_.get(); d && d->isActiveAndEnabled() && CanvasOf(d->gameObject()) == c && d->ListRect().Contains(p)) {
      hit.canvas = c;
      hit.canvasPoint = p;
      hit.openList = d;
      hit.option = d->OptionAt(p);
      hit.target = d->gameObject();
      return hit;
    }
    if (GameObject* go = TopmostAt(*c, p, &IsTarget)) {
      hit.target = go;
      hit.canvas = c;
      hit.canvasPoint = p;
      return hit;
    }
  }
  return hit;
}

Button* UISystem::HoveredButton() const {
  if (!Input::PointerHovers()) return nullptr;
  UiHit hit = HitTest(Input::PointerPosition());
  if (!hit.target || hit.openList) return nullptr;
  Button* b = Above<Button>(hit.target);
  return b && b->interactable ? b : nullptr;
}

void UISystem::OnPress() {
  UiHit hit = HitTest(Input::PointerPosition());
  if (Dropdown* d = open_.get()) {
    // An opened list takes the next press wherever it lands: an option is picked, anything
    // else just closes the list.
    Input::MarkPointerOverUI();
    if (hit.openList == d && hit.option >= 0) d->SetValue(hit.option);
    d->Hide();
    open_ = nullptr;
    // The rest of this press is ignored; otherwise releasing over the dropdown would open it
    // again.
    pressing_ = false;
    return;
  }
  if (!hit.target) return;
  Input::MarkPointerOverUI();
  pressing_ = true;
  dragging_ = false;
  canvas_ = hit.canvas;
  start_ = last_ = hit.canvasPoint;
  button_ = Above<Button>(hit.target);
  dropdown_ = Above<Dropdown>(hit.target);
  scroll_ = Above<ScrollView>(hit.target);
  if (button_) button_->SetHeld(true);
}

void UISystem::AfterUpdate() {
  if (float w = Input::WheelDelta(); w != 0) {
    UiHit hit = HitTest(Input::PointerPosition());
    if (ScrollView* sv = hit.target ? Above<ScrollView>(hit.target) : nullptr) {
      float step = w * sv->wheelStep;
      // One notch of 1 with a step of 120 moves the content down by 120, towards its top. A view
      // that scrolls both ways takes the wheel vertically.
      sv->ScrollBy(sv->vertical ? Vec2{0, -step} : Vec2{step, 0});
      TestSignals::Emit("scrolled " + TestSignals::PathOf(sv->gameObject()));
    }
  }
  if (!pressing_) return;
  if (!canvas_) { pressing_ = false; return; }
  Vec2 cur = canvas_->ScreenToCanvas(Input::PointerPosition());
  // Exactly 12 is still a tap. Once dragging starts, the button and dropdown are dropped, so the
  // release cannot trigger them.
  if (scroll_ && !dragging_ && Vec2::Distance(cur, start_) > kDragThreshold) {
    dragging_ = true;
    if (button_) button_->SetHeld(false);
    button_ = nullptr;
    dropdown_ = nullptr;
  }
  // Only the movement since the last frame counts: going from 100 to 108 to 115 starts the drag at
  // 115 and scrolls by 7, not 15.
  if (dragging_ && scroll_) scroll_->ScrollBy(cur - last_);
  last_ = cur;
  // The second test ends a press whose release was not seen.
  if (Input::PointerReleased() || !Input::PointerHeld()) {
    pressing_ = false;
    if (button_) button_->SetHeld(false);
    if (!dragging_) {
      Rect r;
      if (button_ && CanvasRectOf(button_->gameObject(), r) && r.Contains(cur)) {
        Ref<Button> b = button_;
        b->Press();
      } else if (dropdown_ && CanvasRectOf(dropdown_->gameObject(), r) && r.Contains(cur)) {
        dropdown_->Show();
        // Show leaves a dropdown without options closed, so it must not claim the next press.
        if (dropdown_->isOpen()) open_ = dropdown_;
      }
    }
    button_ = nullptr;
    dropdown_ = nullptr;
    scroll_ = nullptr;
  }
}

}  // namespace eng
