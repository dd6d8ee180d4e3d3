#pragma once
// The 35-day check-in calendar's gift table: entry i is the gift of day i + 1. A member name
// carries the gift: "AddGem_20" is 20 gems; the power-up gifts ("..._2_...") give 2 units.
#include <string>

#include "core/config/the_generic.h"
#include "core/the_enum_manager.h"
#include "platform/reflect.h"

KEL_ENUM(KIND_OF_GIFT, Gifl_Is_Skill, Gift_Is_Gem);

KEL_ENUM(Gift, Gift_BoomFromSkySkill_2_1, Gift_AddGem_20, Gift_FreezeSkill_2_1, Gift_AddGem_30,
         Gift_AddBloodSkill_2, Gift_AddGem_40, Gift_AddGem_50, Gift_FreezeSkill_2_2, Gift_GuardiaSkill_2_1,
         Gift_AddGem_60, Gift_MineOnRoadSkill_2_1, Gift_FreezeSkill_2_3, Gift_BoomFromSkySkill_2_2, Gift_AddGem_70,
         Gift_GuardiaSkill_2_2, Gift_FreezeSkill_2_4, Gift_MineOnRoadSkill_2_2, Gift_AddGem_75, Gift_AddBlood_2_1,
         Gift_BoomFromSkySkill_2_3, Gift_FreezeSkill_2_5, Gift_AddGem_80, Gift_AddBlood_2_2, Gift_GuardiaSkill_2_3,
         Gift_BoomFromSkySkill_2_4, Gift_MineOnRoadSkill_2_3, Gift_AddGem_90, Gift_AddBlood_2_3, Gift_AddBlood_2_4,
         Gift_MineOnRoadSkill_2_4, Gift_AddGem_120, Gift_AddBlood_2_5, Gift_FreezeSkill_2_6,
         Gift_BoomFromSkySkill_2_5, Gift_AddGem_200);

struct GIFT_ELE {
  Gift eGift = Gift::Gift_BoomFromSkySkill_2_1;
  KIND_OF_GIFT eKindOfGift = KIND_OF_GIFT::Gifl_Is_Skill;
  POWER_UP eSkill = POWER_UP::Null;
  std::string sprIcon;  // sprite resource path shown on the day button
  int iValue = 0;
  bool bReceied = false;  // run-time mark of gifts already taken; not authored

  void Reflect(eng::Fields& f);
};

// What a member name says about its gift: the kind, the power-up (Null when the name names
// none, as for the "AddBlood" gifts, whose power-up is authored) and the amount.
struct GiftNameRule {
  KIND_OF_GIFT kind;
  POWER_UP skill;
  int amount;
};
GiftNameRule GiftFromName(Gift g);

class CheckInGiftTable : public TheGeneric<GIFT_ELE> {
 public:
  using TheGeneric::Get;
  GIFT_ELE* Get(Gift g) { return FindFirst(g, [](const GIFT_ELE& e) { return e.eGift; }); }
};
