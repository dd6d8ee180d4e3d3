#include "platform/ui/text.h"

#include "platform/draw/fonts.h"
#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

void Text::Reflect(Fields& f) {
  f.Field("text", text);
  f.Field("font", font);
  f.Check(font.empty() || Fonts::Has(font), "font", Fonts::Expectation());
  f.Field("fontSize", fontSize);
  f.Check(fontSize > 0 && fontSize <= 400, "fontSize", "a size from 1 to 400 reference pixels");
  f.Field("color", color);
  f.Field("alignment", alignment);
  f.Field("outlineColor", outlineColor);
  f.Field("outlineWidth", outlineWidth);
  f.Field("lineSpacing", lineSpacing);
  f.Field("raycastTarget", raycastTarget);
  f.Field("wrap", wrap);
  f.Field("shrinkToFit", shrinkToFit);
}

KEL_REGISTER_COMPONENT(Text);

}  // namespace eng
