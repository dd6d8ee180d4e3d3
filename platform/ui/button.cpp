#include "platform/ui/button.h"

#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  auto handlers = onClick_;  // a handler may change the list
  for (auto& h : handlers) h();
  return true;
}

void Button::Reflect(Fields& f) { f.Field("interactable", interactable); }

KEL_REGISTER_COMPONENT(Button);

}  // namespace eng
