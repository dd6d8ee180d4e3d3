#pragma once
// A user-interface text label: the text (with "\n" line breaks), font, size, colour, alignment,
// laid out inside its rectangle (centred from top to bottom), with an optional dark outline
// that keeps it readable over busy art. A label may wrap its words at the rectangle's width
// and shrink its font until the block fits, so a caption fits in every language.
#include <string>

#include "platform/enum.h"
#include "platform/object.h"

namespace eng {

KEL_ENUM(TextAlign, Left, Center, Right);

class Text : public Component {
 public:
  std::string text;
  std::string font;       // a font name the drawing layer knows; empty: the game's default
  int fontSize = 36;      // reference pixels of the 1920 x 1080 canvas
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::Center;
  Color outlineColor{0.16f, 0.1f, 0.07f, 1};
  int outlineWidth = 0;   // reference pixels; 0: no outline
  float lineSpacing = 1.1f;
  bool raycastTarget = false;
  bool wrap = false;         // breaks lines between words at the rectangle's width
  bool shrinkToFit = false;  // a smaller font (down to half) while the block overflows the rectangle

  void Reflect(Fields& f) override;
};

}  // namespace eng
