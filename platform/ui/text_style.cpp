/*
 * Lists the fields that labels and world text share, in two runs, with checks on font and size.
 */
#include "platform/ui/text_style.h"

#include "platform/draw/fonts.h"
#include "platform/reflect.h"

namespace eng {

void TextStyle::ReflectWords(Fields& f, std::string_view sizeUnit) {
  f.Field("text", text);
  f.Field("font", font);
  f.Check(font.empty() || Fonts::Has(font), "font", Fonts::Expectation());
  f.Field("fontSize", fontSize);
  // Zero and 401 both fail; the caller's unit completes the message.
  f.Check(fontSize > 0 && fontSize <= 400, "fontSize", "a size from 1 to 400 " + std::string(sizeUnit));
}

void TextStyle::ReflectLook(Fields& f) {
  f.Field("color", color);
  f.Field("alignment", alignment);
  f.Field("outlineColor", outlineColor);
  f.Field("outlineWidth", outlineWidth);
}

}  // namespace eng
