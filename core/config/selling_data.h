#pragma once
// The shop's offer records and their four keyed lists. The records are authored data; Get
// grants an offer's goods to the player record (the shop plays its sounds itself).
#include <string>

#include "core/config/the_generic.h"
#include "core/the_enum_manager.h"
#include "platform/reflect.h"

class SellingProduct {
 public:
  virtual ~SellingProduct() = default;
  const std::string& strName() const { return _name; }
  const std::string& strContent() const { return _content; }
  int iValueToAdd() const { return _valueToAdd; }
  // Grants the offer's goods; the base grants nothing.
  virtual void Get() {}

  std::string _name;
  std::string _content;
  int _valueToAdd = 0;

 protected:
  void ReflectProduct(eng::Fields& f);
};

class GempackData : public SellingProduct {
 public:
  GEM_PACK ePack = GEM_PACK::gempack_1;
  // GEM += the pack (saves), then OnUpdateBoardInfo.
  void Get() override;
  void Reflect(eng::Fields& f);
};

class SellingSkillData : public SellingProduct {
 public:
  POWER_UP eSkill = POWER_UP::Null;
  float _priceGem = 0;
  float fPriceGem() const { return _priceGem; }
  // The price the shop shows and charges: a fractional table price rounded up to whole gems,
  // so the player pays exactly what the button says and never less than the table asks.
  int WholePriceGem() const;
  // The power-up's stock grows by the offer (saves).
  void Get() override;
  void Reflect(eng::Fields& f);
};

class CoinpackData : public SellingProduct {
 public:
  COIN_PACK eCoin = COIN_PACK::coinpack_1;
  int _priceGem = 0;
  // Battle coins go to the running level, which the battle's shop row reaches; the record
  // itself grants nothing outside a battle.
  int fPriceGem() const { return _priceGem; }
  void Reflect(eng::Fields& f);
};

class SellingTowerData : public SellingProduct {
 public:
  TOWER eTower = TOWER::tower_archer;
  int _priceGem = 0;
  int fPriceGem() const { return _priceGem; }
  // The tower's information text (name, description, level-1 numbers, unlock price and level).
  std::string GetInfo() const;
  // Unlocks the kind (IsUnlocked, which saves), then OnUnlockTower.
  void Get() override;
  void Reflect(eng::Fields& f);
};

namespace DATA_CONFIG {

class SellingGempack : public TheGeneric<GempackData> {
 public:
  using TheGeneric::Get;
  GempackData* Get(GEM_PACK k) { return FindFirst(k, [](const GempackData& d) { return d.ePack; }); }
};
class SellingCoinpack : public TheGeneric<CoinpackData> {
 public:
  using TheGeneric::Get;
  CoinpackData* Get(COIN_PACK k) { return FindFirst(k, [](const CoinpackData& d) { return d.eCoin; }); }
};
class SellingTower : public TheGeneric<SellingTowerData> {
 public:
  using TheGeneric::Get;
  SellingTowerData* Get(TOWER k) { return FindFirst(k, [](const SellingTowerData& d) { return d.eTower; }); }
};
class SellingSkill : public TheGeneric<SellingSkillData> {
 public:
  using TheGeneric::Get;
  SellingSkillData* Get(POWER_UP k) { return FindFirst(k, [](const SellingSkillData& d) { return d.eSkill; }); }
};

}  // namespace DATA_CONFIG
