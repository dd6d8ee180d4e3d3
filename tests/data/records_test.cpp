// Rules of the smaller records: enemy hit points, upgrade flags and star use, the tower
// information text, tips and the gift name rule.
#include <gtest/gtest.h>

#include "core/config/check_in_gift.h"
#include "core/config/enemies_data.h"
#include "core/config/selling_data.h"
#include "core/config/tip_manager.h"
#include "platform/localization.h"
#include <set>
#include "data_world.h"

namespace {

// With a base of 100 the wanted numbers read as percentages of it: on Normal the last of 20 waves
// gives 160 at level 2 and 200 at level 3. The two Hard cases sit on either side of the half-way
// wave, 160 for wave 10 of 20 and 166 for wave 11, so a shifted boundary shows up here.
TEST(EnemyRecord, HitPointsGrowWithTheWaveTheModeAndTheLevel) {
  struct Case { DIFFICUFT mode; int level, wave, waves, want; };
  for (Case c : {Case{DIFFICUFT::Normal, 0, 1, 10, 84}, Case{DIFFICUFT::Nightmate, 5, 15, 20, 250},
                 Case{DIFFICUFT::Hard, 5, 11, 20, 166}, Case{DIFFICUFT::Hard, 5, 10, 20, 160},
                 Case{DIFFICUFT::Nightmate, 5, 10, 20, 170}, Case{DIFFICUFT::Nightmate, 5, 12, 30, 172},
                 Case{DIFFICUFT::Normal, 2, 20, 20, 160}, Case{DIFFICUFT::Normal, 3, 20, 20, 200}}) {
    // GetHp takes the mode and the level from the shared player data, not as arguments. Starting
    // from a new record keeps one case from leaking into the next.
    TheDataManager::THE_PLAYER_DATA = ThePlayerData();
    TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = c.mode;
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = c.level;
    EnemiesData e;
    e.iConfig_BaseHp = 100;
    EXPECT_EQ(e.GetHp(c.wave, c.waves), c.want) << eng::EnumName(c.mode) << " level " << c.level << " wave " << c.wave;
    // The call has a side effect: the computed hit points also become the enemy's current ones.
    EXPECT_EQ(e._currentHP, c.want);
  }
  // The player data is static and outlives the test, so the defaults are put back for whatever
  // runs next.
  TheDataManager::THE_PLAYER_DATA = ThePlayerData();
}

TEST(UpgradeRecords, BoughtFlagsAreStoredSavedAndPayForStarsOfTheirColour) {
  DataWorld w;
  w.Boot();
  auto& m = w.dm->UPGRADE_DATA_MANAGER;
  UpgradeConfig* a = m.Get(UPGRADE::TowerArcher_MoreDamage);
  UpgradeConfig* b = m.Get(UPGRADE::TowerGunmen_MoreDamage);
  ASSERT_TRUE(a && b);
  // Counted after Boot, because starting up can write a save of its own; the check below is on the
  // difference.
  int saves = w.Saves();
  a->ACTIVED(true);
  EXPECT_EQ(w.Saves(), saves + 1);
  EXPECT_TRUE(TheDataManager::THE_PLAYER_DATA.GetActiveOfUpgradeSystem("TowerArcher_MoreDamage"));
  b->ACTIVED(true);
  // Both upgrades are bought by now, so a total equal to one price shows that the other colour is
  // left out.
  EXPECT_EQ(m.GetTotalStarWasUsed(a->eStarType), a->iStarPrice);
  EXPECT_EQ(m.GetTotalStarWasUsed(b->eStarType), b->iStarPrice);
  EXPECT_NE(a->eStarType, b->eStarType);
  // Ten white stars earned, seven in use: a four-star white upgrade is out of reach.
  a->iStarPrice = 7;
  TheDataManager::THE_PLAYER_DATA.SetStar(0, 3, DIFFICUFT::Normal);
  TheDataManager::THE_PLAYER_DATA.SetStar(1, 3, DIFFICUFT::Normal);
  TheDataManager::THE_PLAYER_DATA.SetStar(2, 3, DIFFICUFT::Normal);
  TheDataManager::THE_PLAYER_DATA.SetStar(3, 1, DIFFICUFT::Normal);
  // The price was changed after the purchase and the total follows it: the stars in use are summed
  // from the records as they stand, not remembered from the time of buying. Here 3 + 3 + 3 + 1
  // earned less 7 used leaves 3.
  int available = TheDataManager::THE_PLAYER_DATA.GetTotalStar(DIFFICUFT::Normal) - m.GetTotalStarWasUsed(STAR_TYPE::white);
  EXPECT_EQ(available, 3);
  a->Reset();
  EXPECT_FALSE(TheDataManager::THE_PLAYER_DATA.GetActiveOfUpgradeSystem("TowerArcher_MoreDamage"));
  EXPECT_EQ(m.GetTotalStarWasUsed(STAR_TYPE::white), 0);
  // A missing factor type gives 0; the percentages run in single precision.
  UpgradeConfig u;
  u.fValueConfig = 10;
  u.eFactorType = FACTOR_TYPE::down;
  EXPECT_EQ(ApplyUpgrade(&u, 55), 55);  // not bought
  u.bActived = true;
  // Ten percent off 55 is 49.5 and the result is 49: the fraction is dropped, not rounded.
  EXPECT_EQ(ApplyUpgrade(&u, 55), 49);
  u.eFactorType = static_cast<FACTOR_TYPE>(9);
  EXPECT_EQ(u.GetResuftValueConfig_Percent(55.0f), 0.0f);
  EXPECT_EQ(u.GetValueConfig_Standard(), 10.0f);
}

TEST(ShopRecords, TheTowerInformationTextReadsAsWritten) {
  DataWorld w;
  w.Boot();
  for (auto& u : w.dm->UPGRADE_DATA_MANAGER.MY_LIST) u.bActived = false;
  TowerData* t = w.dm->TOWER_DATA_MANAGER.Get(TOWER::tower_poison);
  t->strTowerName = "POISON";
  t->strContent = "Venom.";
  t->LIST_DAMAGE[0] = 10;
  t->LIST_FIRE_RATE[0] = 1.5f;
  t->LIST_RANGE[0] = 2.5f;
  t->iPriceToUnlock_gem = 200;
  t->iLevelToUnlock = 5;
  SellingTowerData offer;
  offer.eTower = TOWER::tower_poison;
  // The frame comes from the language map; a name and text the map does not hold stand as written.
  ASSERT_TRUE(eng::Localization::LoadMap("Localization/LanguageMap"));
  EXPECT_EQ(offer.GetInfo(),
            "POISON\n______________________ \nVenom.\n* DAMAGE: 10 \n* RELOAD: 1.5s \n* RANGE: 2.5m \n"
            "______________________________ \nPRICE: 200 GEMS \nOR FREE FROM LEVEL 5.");
  eng::Localization::SetCurrentLanguage(eng::Language::Spanish);
  EXPECT_EQ(offer.GetInfo(),
            "POISON\n______________________ \nVenom.\n* DAÑO: 10 \n* RECARGA: 1.5s \n* ALCANCE: 2.5m \n"
            "______________________________ \nPRECIO: 200 GEMAS \nO GRATIS DESDE EL NIVEL 5.");
  eng::Localization::Reset();
}

TEST(Tips, IndexesBeyondTheEndGiveTheLastAndRandomTipsComeFromTheList) {
  TipManager t;
  EXPECT_EQ(t.GetTips(0), "");
  t.LIST_TIPS = {"a", "b", "c"};
  EXPECT_EQ(t.iTotal(), 3);
  EXPECT_EQ(t.GetTips(1), "b");
  // Index 3 equals the count, the first one past the end, and is clamped to the last tip.
  EXPECT_EQ(t.GetTips(3), "c");
  eng::Harness h;
  std::set<std::string> seen;
  // With three tips and even draws, the chance that 200 draws miss one is negligible. Comparing
  // the whole set also rules out a text from outside the list, such as an empty one.
  for (int i = 0; i < 200; ++i) seen.insert(t.GetRandomTips());
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

// The first number in the name is the amount; a second one, as in Gift_GuardiaSkill_2_3, does not
// enter the result. Gift_AddBlood_2_2 counts as a skill gift although no power-up belongs to it,
// so code that handles skill gifts must expect POWER_UP::Null.
TEST(CheckInGifts, NamesCarryTheKindThePowerUpAndTheAmount) {
  struct Case { Gift g; KIND_OF_GIFT kind; POWER_UP skill; int amount; };
  for (Case c : {Case{Gift::Gift_AddGem_75, KIND_OF_GIFT::Gift_Is_Gem, POWER_UP::Null, 75},
                 Case{Gift::Gift_BoomFromSkySkill_2_1, KIND_OF_GIFT::Gifl_Is_Skill, POWER_UP::fire_of_lord, 2},
                 Case{Gift::Gift_GuardiaSkill_2_3, KIND_OF_GIFT::Gifl_Is_Skill, POWER_UP::guardian, 2},
                 Case{Gift::Gift_MineOnRoadSkill_2_4, KIND_OF_GIFT::Gifl_Is_Skill, POWER_UP::mine_on_road, 2},
                 Case{Gift::Gift_AddBlood_2_2, KIND_OF_GIFT::Gifl_Is_Skill, POWER_UP::Null, 2}}) {
    GiftNameRule r = GiftFromName(c.g);
    EXPECT_EQ(r.kind, c.kind) << eng::EnumName(c.g);
    EXPECT_EQ(r.skill, c.skill) << eng::EnumName(c.g);
    EXPECT_EQ(r.amount, c.amount) << eng::EnumName(c.g);
  }
  EXPECT_EQ(eng::EnumCount<Gift>(), 35);
}

}  // namespace

namespace {

TEST(ShopRecords, OffersGrantTheirGoodsAndSave) {
  DataWorld w;
  w.Boot();
  ThePlayerData& p = TheDataManager::THE_PLAYER_DATA;
  int saves = w.Saves();
  w.dm->SELLING_GEMPACK_MANAGER.Get(GEM_PACK::gempack_2)->Get();
  // A new player starts with 80 gems and, further down, 2 freeze skills; the offers add to these
  // and do not replace them.
  EXPECT_EQ(p.GEM(), 80 + w.dm->SELLING_GEMPACK_MANAGER.Get(GEM_PACK::gempack_2)->iValueToAdd());
  SellingSkillData* freeze = w.dm->SELLING_SKILL_MANAGER.Get(POWER_UP::freeze);
  freeze->Get();
  EXPECT_EQ(p.iSkillFreeze, 2 + freeze->iValueToAdd());
  w.dm->SELLING_TOWER_MANAGER.Get(TOWER::tower_thunder)->Get();
  EXPECT_TRUE(p.UnlockTower_Thunder);
  // Three offers were taken, one save for each.
  EXPECT_EQ(w.Saves(), saves + 3);
}

}  // namespace
