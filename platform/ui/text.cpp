/*
 * Lists a label's fields: the shared words first, then the shared look, then the label's own
 * layout settings.
 */
#include "platform/ui/text.h"

#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

void Text::Reflect(Fields& f) {
  ReflectWords(f, "reference pixels");
  ReflectLook(f);
  f.Field("lineSpacing", lineSpacing);
  f.Field("raycastTarget", raycastTarget);
  f.Field("wrap", wrap);
  f.Field("shrinkToFit", shrinkToFit);
}

KEL_REGISTER_COMPONENT(Text);

}  // namespace eng
