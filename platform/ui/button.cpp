/*
 * Runs a button's handlers on a press and picks the tint for its state; the press is reported to
 * the signal file once the handlers have returned.
 */
#include "platform/ui/button.h"

#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/test_signals.h"

namespace eng {

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  auto handlers = onClick_;  // a handler may change the list
  for (auto& h : handlers) h();
  if (TestSignals::Enabled()) TestSignals::Emit("pressed " + TestSignals::PathOf(gameObject()));
  return true;
}

Color Button::StateColor() const {
  // Tested first, so a button disabled while held looks disabled, not pressed.
  if (!interactable) return disabledColor;
  return held_ ? pressedColor : normalColor;
}

void Button::Reflect(Fields& f) {
  f.Field("interactable", interactable);
  f.Field("normalColor", normalColor);
  f.Field("pressedColor", pressedColor);
  f.Field("disabledColor", disabledColor);
  f.Field("pressedScale", pressedScale);
}

KEL_REGISTER_COMPONENT(Button);

}  // namespace eng
