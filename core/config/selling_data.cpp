#include "core/config/selling_data.h"

#include <cmath>

#include "core/saturating.h"
#include "core/config/tower_data.h"
#include "core/number_text.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/config/text_keys.h"
#include "platform/localization.h"

void SellingProduct::ReflectProduct(eng::Fields& f) {
  f.Field("_name", _name);
  f.Check(!_name.empty(), "_name", "an offer name");
  f.Field("_content", _content);
  f.Field("_valueToAdd", _valueToAdd);
  f.Check(_valueToAdd >= 1, "_valueToAdd", "an amount of at least 1");
}

void GempackData::Reflect(eng::Fields& f) {
  f.Field("ePack", ePack);
  ReflectProduct(f);
}

int SellingSkillData::WholePriceGem() const {
  const float whole = std::ceil(_priceGem);
  return whole >= 2147483647.0f ? 2147483647 : static_cast<int>(whole);
}

void SellingSkillData::Reflect(eng::Fields& f) {
  f.Field("eSkill", eSkill);
  // The field defaults to Null, so this also catches a record whose key was never set.
  f.Check(eSkill != POWER_UP::Null, "eSkill", "one of the five power-ups, not Null");
  ReflectProduct(f);
  f.Field("_priceGem", _priceGem);
  f.Check(_priceGem > 0.0f, "_priceGem", "a gem price above 0");
}

void CoinpackData::Reflect(eng::Fields& f) {
  f.Field("eCoin", eCoin);
  ReflectProduct(f);
  f.Field("_priceGem", _priceGem);
  f.Check(_priceGem >= 1, "_priceGem", "a gem price of at least 1");
}

void SellingTowerData::Reflect(eng::Fields& f) {
  f.Field("eTower", eTower);
  f.Check(eTower != TOWER::tower_soldier && eTower != TOWER::soldier, "eTower",
          "a tower kind that can be unlocked (not tower_soldier or soldier)");
  ReflectProduct(f);
  f.Field("_priceGem", _priceGem);
  f.Check(_priceGem >= 1, "_priceGem", "a gem price of at least 1");
}

std::string SellingTowerData::GetInfo() const {
  TheDataManager* dm = TheDataManager::Instance.get();
  const TowerData* t = dm ? dm->TOWER_DATA_MANAGER.Get(eTower) : nullptr;
  if (!t) return {};
  // "{0}\n___ \n{1}\n* DAMAGE: {2} \n* RELOAD: {3}s \n* RANGE: {4}m \n___ \nPRICE: {5} GEMS \nOR FREE FROM LEVEL {6}."
  return eng::Localization::Translate(
      "shop_tower_info", {eng::RecordArg(text_keys::TowerName(eTower), t->strTowerName), eng::RecordArg(text_keys::TowerText(eTower), t->strContent),
                          eng::Plain(std::to_string(t->GetDamage(TOWER_LEVEL::level_1))),
                          eng::Plain(FloatText(t->GetFireRate(TOWER_LEVEL::level_1))),
                          eng::Plain(FloatText(t->GetRange(TOWER_LEVEL::level_1))),
                          eng::Plain(std::to_string(t->iPriceToUnlock_gem)), eng::Plain(std::to_string(t->iLevelToUnlock))});
}

void GempackData::Get() {
  ThePlayerData& p = TheDataManager::THE_PLAYER_DATA;
  // GEM() reads the balance and GEM(v) writes it; the sum goes through AddClamped instead of a
  // plain +.
  p.GEM(AddClamped(p.GEM(), _valueToAdd));
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

void SellingSkillData::Get() {
  ThePlayerData& p = TheDataManager::THE_PLAYER_DATA;
  p.SetNumberOfSkill(eSkill, AddClamped(p.GetNumberOfSkill(eSkill), _valueToAdd));
}

void SellingTowerData::Get() {
  TheDataManager* dm = TheDataManager::Instance.get();
  // Uses IsUnlocked rather than bUNLOCK, which would also post OnUpdateBoardInfo. The unlock event
  // below goes out whether or not a record was found.
  if (TowerData* t = dm ? dm->TOWER_DATA_MANAGER.Get(eTower) : nullptr) t->IsUnlocked(true);
  TheEventManager::PostGameEvent_OnUnlockTower();
}
