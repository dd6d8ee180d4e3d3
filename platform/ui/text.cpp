#include "platform/ui/text.h"

#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

void Text::Reflect(Fields& f) {
  f.Field("text", text);
  f.Field("font", font);
  f.Field("fontSize", fontSize);
  f.Field("color", color);
  f.Field("alignment", alignment);
}

KEL_REGISTER_COMPONENT(Text);

}  // namespace eng
