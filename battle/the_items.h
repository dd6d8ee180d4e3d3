#pragma once
// Marks a touchable battle object with its kind (the object also carries a 2D collider).
#include "core/the_enum_manager.h"
#include "platform/object.h"

class TheItems : public eng::Component {
 public:
  ITEMS m_items = ITEMS::Background;
  void Reflect(eng::Fields& f) override;
};
