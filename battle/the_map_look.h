#pragma once
// A level's map look where it is none of the kinds of map: the picture the map is painted in
// (tools/mapgen reads strLook from the template) and the empty build spot that stands where a
// tower is sold. The level's eKindOfMap stays the kind the look is nearest; a level without
// this component takes its build spot from its kind of map.
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"

class TheMapLook : public eng::Component {
 public:
  std::string strLook;
  eng::TemplateRef objTowerPos;
  void Reflect(eng::Fields& f) override;

  // The build spot for a sold tower on the running level: its look's own, else none.
  static const eng::TemplateRef* TowerPosOf(const eng::GameObject* level);
};
