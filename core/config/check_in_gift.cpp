/*
 * Derives a gift's kind, power-up and amount from the spelling of its enum member, then checks
 * each table entry's fields against that result during reflection.
 */
#include "core/config/check_in_gift.h"

#include <string_view>

GiftNameRule GiftFromName(Gift g) {
  std::string_view n = eng::EnumName(g);
  auto has = [&n](std::string_view w) { return n.find(w) != std::string_view::npos; };
  if (has("AddGem")) {
    int amount = 0;
    // Builds the amount from the digits after the last underscore, so Gift_AddGem_120 goes 1, 12,
    // 120; a gem member's name must therefore end in plain digits.
    for (char c : n.substr(n.rfind('_') + 1)) amount = amount * 10 + (c - '0');
    return {KIND_OF_GIFT::Gift_Is_Gem, POWER_UP::Null, amount};
  }
  POWER_UP s = POWER_UP::Null;
  // Tested in this order, a later match overriding an earlier one.
  if (has("BoomFromSkySkill")) s = POWER_UP::fire_of_lord;
  if (has("FreezeSkill")) s = POWER_UP::freeze;
  if (has("Poison")) s = POWER_UP::poison;
  if (has("MineOnRoadSkill")) s = POWER_UP::mine_on_road;
  if (has("GuardiaSkill")) s = POWER_UP::guardian;
  // The amount is fixed rather than parsed, because the last number in a name like
  // Gift_FreezeSkill_2_6 only keeps repeated gifts distinct.
  return {KIND_OF_GIFT::Gifl_Is_Skill, s, 2};
}

void GIFT_ELE::Reflect(eng::Fields& f) {
  f.Field("eGift", eGift);
  f.Field("eKindOfGift", eKindOfGift);
  f.Field("eSkill", eSkill);
  f.Field("sprIcon", sprIcon);
  f.Field("iValue", iValue);
  // Worked out after the Field calls, so the checks follow whatever eGift they leave.
  const GiftNameRule rule = GiftFromName(eGift);
  f.Check(eKindOfGift == rule.kind, "eKindOfGift", "the kind the gift's name says");
  if (rule.kind == KIND_OF_GIFT::Gifl_Is_Skill) {
    if (rule.skill != POWER_UP::Null) f.Check(eSkill == rule.skill, "eSkill", "the power-up the gift's name says");
    else f.Check(eSkill != POWER_UP::Null, "eSkill", "a power-up (this gift's name names none)");
  }
  f.Check(iValue == rule.amount, "iValue", "the amount the gift's name says");
}
