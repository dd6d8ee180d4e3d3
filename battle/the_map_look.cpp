/*
 * Checks a level's own map look and looks up its build spot.
 */
#include "battle/the_map_look.h"

#include "platform/templates.h"

void TheMapLook::Reflect(eng::Fields& f) {
  f.Field("strLook", strLook);
  f.Field("objTowerPos", objTowerPos);
  f.Check(!strLook.empty(), "strLook", "the name of the map's look");
  f.Check(static_cast<bool>(objTowerPos), "objTowerPos", "the look's build-spot template");
}

// Null for no level, no look or an unset template; otherwise the pointer leads into the component
// and lasts as long as it.
const eng::TemplateRef* TheMapLook::TowerPosOf(const eng::GameObject* level) {
  const TheMapLook* look = level ? level->GetComponent<TheMapLook>() : nullptr;
  return look && look->objTowerPos ? &look->objTowerPos : nullptr;
}

KEL_REGISTER_COMPONENT(TheMapLook);
