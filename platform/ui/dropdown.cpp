#include "platform/ui/dropdown.h"

#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

void Dropdown::SetValue(int v) {
  if (v == value_) return;
  value_ = v;
  auto handlers = onValueChanged_;
  for (auto& h : handlers) h(v);
}

void Dropdown::Reflect(Fields& f) {
  f.Field("options", options);
  f.Field("value", value_);
}

KEL_REGISTER_COMPONENT(Dropdown);

}  // namespace eng
