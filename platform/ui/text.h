#pragma once
// A user-interface text label: the text (with "\n" line breaks), font, size, colour, alignment,
// laid out inside its rectangle (centred from top to bottom), with an optional dark outline
// that keeps it readable over busy art. Sizes are reference pixels of the 1920 x 1080 canvas.
// A label may wrap its words at the rectangle's width and shrink its font until the block
// fits, so a caption fits in every language.
#include "platform/object.h"
#include "platform/ui/text_style.h"

namespace eng {

class Text : public Component, public TextStyle {
 public:
  float lineSpacing = 1.1f;
  bool raycastTarget = false;
  bool wrap = false;         // breaks lines between words at the rectangle's width
  bool shrinkToFit = false;  // a smaller font (down to half) while the block overflows the rectangle

  void Reflect(Fields& f) override;
};

}  // namespace eng
