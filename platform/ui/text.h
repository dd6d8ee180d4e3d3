#pragma once
// A user-interface text label: the text (with "\n" line breaks), font, size, colour, alignment.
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

  void Reflect(Fields& f) override;
};

}  // namespace eng
