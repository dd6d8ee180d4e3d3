#pragma once
// What a user-interface label and a world-space text share: the words, the font and the look.
// Sizes are in the pixels of the drawer that holds the style: reference pixels of the
// 1920 x 1080 canvas for a label, picture pixels at characterSize 1 for world text.
#include <string>
#include <string_view>

#include "platform/enum.h"
#include "platform/object.h"

namespace eng {

class Fields;

KEL_ENUM(TextAlign, Left, Center, Right);

struct TextStyle {
  std::string text;        // "\n" breaks lines
  std::string font;        // a font name the drawing layer knows; empty: the game's default
  int fontSize = 36;
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::Center;
  Color outlineColor{0.16f, 0.1f, 0.07f, 1};
  int outlineWidth = 0;    // 0: no outline

  // The fields in two runs, so a drawer can place its own fields between them as its
  // templates list them: text, font and fontSize (`sizeUnit` names the pixels in the error)...
  void ReflectWords(Fields& f, std::string_view sizeUnit);
  // ...then color, alignment, outlineColor and outlineWidth.
  void ReflectLook(Fields& f);
};

}  // namespace eng
