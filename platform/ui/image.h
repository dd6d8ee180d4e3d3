#pragma once
// A picture on the canvas: a sprite stretched over its rectangle, tinted; sliced (the
// border stays unstretched, for panels and buttons of any size); or filled radially, as the
// cooldown circle of a power-up.
#include <string>

#include "platform/draw/sprites.h"
#include "platform/enum.h"
#include "platform/object.h"

namespace eng {

KEL_ENUM(ImageType, Simple, Sliced, Filled);
KEL_ENUM(FillOrigin, Top, Right, Bottom, Left);

class Image : public Component {
 public:
  std::string sprite;  // empty: nothing drawn (and no hits, unless raycastTarget)
  Color color{1, 1, 1, 1};
  ImageType type = ImageType::Simple;
  float sliceBorder = 0;     // Sliced: the border, in picture pixels
  float fillAmount = 1;      // Filled: 0..1 of the full circle
  bool fillClockwise = true;
  FillOrigin fillOrigin = FillOrigin::Top;
  bool preserveAspect = false;
  bool raycastTarget = true;  // takes pointer presses (blocks the world below)
  SpriteHandle drawnSprite;   // `sprite` as the picture builder last resolved it

  void SetNativeSize();
  void Reflect(Fields& f) override;
};

}  // namespace eng
