/*
 * Turns text keys into power-ups and recognises bosses by searching their member names.
 */
#include "core/the_enum_manager.h"

TheEnumManager::POWER_UP TheEnumManager::ConverStringToEnum_Skill(std::string_view _id) {
  POWER_UP out = POWER_UP::Null;
  eng::ParseEnum(_id, out);
  return out;
}

bool TheEnumManager::IsBoss(ENEMY e) { return eng::EnumName(e).find("boss") != std::string::npos; }
