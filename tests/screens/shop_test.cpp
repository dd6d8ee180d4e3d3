// The shop popup on the real popup layer: float prices compared as floats and debited
// truncated, exact prices leaving nothing, the coins tab only in battle, unlocked towers
// refusing a second sale, and a tower bought with gems still unlocked after a restart.
#include <gtest/gtest.h>

#include <string>

#include "battle/the_level.h"
#include "core/popup_kind.h"
#include "screens/main_code_level_selection.h"
#include "screens/shop.h"
#include "services/note.h"
#include "services/the_popup_manager.h"
#include "tests/screens/progression_world.h"

namespace {

const std::string kShop = "ThePopupManager/PopupCanvas/Shop/Panel/";
// Unlike kShop this is the full path of one text object, with no slash at the end.
const std::string kNote = "ThePopupManager/PopupCanvas/Note/Panel/Content";

// The world `w` and Boot come from ProgressionTest. A test sets gems, prices or unlocks first,
// opens the shop on a tab, presses buttons by path, and then compares the record, the visible
// objects and the sounds. Preparing the data before OpenShop lets the rows be checked as the shop
// shows them.
struct ShopTest : ProgressionTest {
  void OpenShop(ShopTab tab) {
    ThePopupManager::Instance->Show(POP_UP::Shop);
    OpenShopTab(tab);
    // The popup is awaited, not assumed to be up after Show, so the presses that follow meet a
    // shop that is showing.
    ASSERT_TRUE(w->StepUntil([] { return Shop::Instane.get() && Shop::Instane->isShowing; }));
    // Sounds() hands over what was played since it was last called, so calling it here discards
    // the opening sounds and a test sees just those of its own presses.
    w->Sounds();
  }
  bool NoteShows(const std::string& text) {
    Note* n = Note::Instance.get();
    // The text alone would not do, as a closed note can still hold its last message; the note must
    // be showing as well.
    return n && n->isShowing && w->TextAt(kNote) == text;
  }
};

TEST_F(ShopTest, AFractionalPowerUpPriceIsShownComparedAndChargedAsOneWholePrice) {
  SellingSkillData* freeze = w->dm().SELLING_SKILL_MANAGER.Get(POWER_UP::freeze);
  ASSERT_NE(freeze, nullptr);
  freeze->_priceGem = 12.5f;
  const std::string row = kShop + "Panel_PowerUps/PowerUp_freeze/";
  const int stock = w->record().GetNumberOfSkill(POWER_UP::freeze);

  w->record().GEM(12);
  OpenShop(ShopTab::PowerUps);
  EXPECT_EQ(w->TextAt(row + "ButtonBuy/Price"), "13") << "rounded up to whole gems";
  ASSERT_TRUE(w->h->PressButton(row + "ButtonBuy"));
  EXPECT_EQ(w->record().GEM(), 12) << "12 gems do not pay 13";
  EXPECT_EQ(w->record().GetNumberOfSkill(POWER_UP::freeze), stock);
  EXPECT_TRUE(NoteShows("Woop! Not enghout gem! \n Do you wan't more?"));

  ThePopupManager::Instance->Hide(POP_UP::Note);
  w->Sounds();
  w->record().GEM(20);
  ASSERT_TRUE(w->h->PressButton(row + "ButtonBuy"));
  EXPECT_EQ(w->record().GEM(), 7) << "the price shown is the price charged";
  EXPECT_EQ(w->record().GetNumberOfSkill(POWER_UP::freeze), stock + freeze->iValueToAdd());
  EXPECT_EQ(w->TextAt(row + "Text_Number"), std::to_string(stock + freeze->iValueToAdd()));
  EXPECT_EQ(w->Sounds(), std::vector<std::string>{"ui_buy_something"});
}

// Every shipped power-up offer, the table's own prices (the poison pond's 27.5 among them).
TEST_F(ShopTest, EveryPowerUpChargesThePriceItsButtonShows) {
  OpenShop(ShopTab::PowerUps);
  for (POWER_UP p : {POWER_UP::guardian, POWER_UP::freeze, POWER_UP::fire_of_lord, POWER_UP::mine_on_road, POWER_UP::poison}) {
    SellingSkillData* offer = w->dm().SELLING_SKILL_MANAGER.Get(p);
    ASSERT_NE(offer, nullptr);
    const std::string row = kShop + "Panel_PowerUps/PowerUp_" + eng::EnumName(p) + "/";
    const std::string shown = w->TextAt(row + "ButtonBuy/Price");
    w->record().GEM(181);
    ASSERT_TRUE(w->h->PressButton(row + "ButtonBuy")) << row;
    EXPECT_EQ(std::to_string(181 - w->record().GEM()), shown) << eng::EnumName(p);
  }
}

TEST_F(ShopTest, TheCoinsTabIsOfferedOnlyInBattleAndSwapsTheFreeGemButtonForTheCoinBoard) {
  // The lambda tells Open when the scene counts as ready: here once the level selection has its
  // instance, further down once TheLevel has one.
  ASSERT_TRUE(w->Open("LevelSelection", [] { return MainCode_LevelSelection::Instance.get() != nullptr; }));
  OpenShop(ShopTab::PowerUps);
  EXPECT_FALSE(Shown(kShop + "Tab_Coins")) << "outside a battle";
  EXPECT_TRUE(Shown(kShop + "Tab_Gems"));
  EXPECT_TRUE(Shown(kShop + "FreeGem"));
  EXPECT_FALSE(Shown(kShop + "CoinBoard"));
  // The chosen tab is shown in full white and a tab that is not chosen is dimmed to 0.8.
  EXPECT_EQ(w->ImageAt(kShop + "Tab_PowerUps")->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(w->ImageAt(kShop + "Tab_Towers")->color, (eng::Color{0.8f, 0.8f, 0.8f, 1}));
  EXPECT_TRUE(Shown(kShop + "Panel_PowerUps"));
  EXPECT_FALSE(Shown(kShop + "Panel_Gems"));
  // The shop is closed before the scene changes and opened again in the battle, where the coins
  // tab must appear.
  ThePopupManager::Instance->Hide(POP_UP::Shop);

  ASSERT_TRUE(w->Open("Gameplay", [] { return TheLevel::Instance.get() != nullptr; }));
  OpenShop(ShopTab::Coins);
  EXPECT_TRUE(Shown(kShop + "Tab_Coins")) << "in a battle";
  EXPECT_FALSE(Shown(kShop + "FreeGem"));
  EXPECT_TRUE(Shown(kShop + "CoinBoard"));
  EXPECT_TRUE(Shown(kShop + "Panel_Coins"));
}

TEST_F(ShopTest, ACoinPackOfExactlyThePlayersGemsLeavesNone) {
  ASSERT_TRUE(w->Open("Gameplay", [] { return TheLevel::Instance.get() != nullptr; }));
  CoinpackData* pack = w->dm().SELLING_COINPACK_MANAGER.Get(COIN_PACK::coinpack_2);
  ASSERT_NE(pack, nullptr);
  // The starting coins are read from the running level, which is where a pack is credited; the
  // gems are taken from the player's record.
  const int coins = TheLevel::Instance->iOriginalCoin;
  // The player owns the price to the gem. This is the boundary case: a comparison that demanded
  // more than the price would refuse the sale.
  w->record().GEM(pack->fPriceGem());
  OpenShop(ShopTab::Coins);
  EXPECT_EQ(w->TextAt(kShop + "Panel_Coins/Pack_2/ButtonBuy/Price"), std::to_string(pack->fPriceGem()));
  ASSERT_TRUE(w->h->PressButton(kShop + "Panel_Coins/Pack_2/ButtonBuy"));
  EXPECT_EQ(w->record().GEM(), 0);
  EXPECT_EQ(TheLevel::Instance->iOriginalCoin, coins + pack->iValueToAdd());
}

TEST_F(ShopTest, AnUnlockedTowerIsNotSoldAgain) {
  TowerData* archer = w->dm().TOWER_DATA_MANAGER.Get(TOWER::tower_archer);
  ASSERT_NE(archer, nullptr);
  // IsUnlocked with an argument sets the flag. It is set before the shop opens, so the row must
  // show its ready mask from the beginning.
  archer->IsUnlocked(true);
  OpenShop(ShopTab::Towers);
  const std::string row = kShop + "Panel_Towers/Tower_tower_archer/";
  EXPECT_TRUE(Shown(row + "ReadyMask"));
  // The button still takes the press under the mask. The answer is a note, and the buying board
  // stays closed.
  ASSERT_TRUE(w->h->PressButton(row + "ButtonBuy"));
  EXPECT_TRUE(NoteShows("This Tower is ready to use!"));
  EXPECT_FALSE(Shown(kShop + "Panel_Towers/BuyingBoard"));
}

TEST_F(ShopTest, ATowerUnlockedByItsLevelWhileTheShopWasClosedShowsReadyOnTheNextOpening) {
  TowerData* cannon = w->dm().TOWER_DATA_MANAGER.Get(TOWER::tower_cannonner);
  ASSERT_NE(cannon, nullptr);
  ASSERT_FALSE(cannon->IsUnlocked());
  const std::string row = kShop + "Panel_Towers/Tower_tower_cannonner/";
  OpenShop(ShopTab::Towers);
  EXPECT_FALSE(Shown(row + "ReadyMask"));
  ThePopupManager::Instance->Hide(POP_UP::Shop);
  cannon->SetUnlockWithLevel(cannon->iLevelToUnlock);  // a victory reached its level
  ASSERT_TRUE(cannon->IsUnlocked());
  OpenShop(ShopTab::Towers);
  EXPECT_TRUE(Shown(row + "ReadyMask"));
  ASSERT_TRUE(w->h->PressButton(row + "ButtonBuy"));
  EXPECT_TRUE(NoteShows("This Tower is ready to use!")) << "not offered again for gems";
  EXPECT_FALSE(Shown(kShop + "Panel_Towers/BuyingBoard"));
}

TEST_F(ShopTest, ATowerBoughtWithExactlyItsPriceStaysUnlockedAfterARestart) {
  TowerData* storm = w->dm().TOWER_DATA_MANAGER.Get(TOWER::tower_thunder);
  SellingTowerData* offer = w->dm().SELLING_TOWER_MANAGER.Get(TOWER::tower_thunder);
  ASSERT_TRUE(storm && offer);
  ASSERT_FALSE(storm->IsUnlocked()) << "a fresh record has the storm spire locked";
  // Again the exact price, so a completed purchase must leave 0 gems.
  w->record().GEM(offer->fPriceGem());
  OpenShop(ShopTab::Towers);
  const std::string row = kShop + "Panel_Towers/Tower_tower_thunder/";
  EXPECT_FALSE(Shown(row + "ReadyMask"));
  // A tower is bought in two presses: this one on the row just opens the buying board with the
  // price, and the button on the board pays.
  ASSERT_TRUE(w->h->PressButton(row + "ButtonBuy"));
  ASSERT_TRUE(Shown(kShop + "Panel_Towers/BuyingBoard"));
  EXPECT_EQ(w->TextAt(kShop + "Panel_Towers/BuyingBoard/Board/ButtonBuy/Price"), std::to_string(offer->fPriceGem()));
  ASSERT_TRUE(w->h->PressButton(kShop + "Panel_Towers/BuyingBoard/Board/ButtonBuy"));
  EXPECT_EQ(w->record().GEM(), 0);
  EXPECT_FALSE(Shown(kShop + "Panel_Towers/BuyingBoard"));
  EXPECT_TRUE(Shown(row + "ReadyMask"));

  // A new run is started on the same save. The tower is then looked up again, because `storm` was
  // obtained in the earlier run.
  Boot();
  EXPECT_TRUE(w->dm().TOWER_DATA_MANAGER.Get(TOWER::tower_thunder)->IsUnlocked()) << "read back from the saved record";
  EXPECT_EQ(w->record().GEM(), 0);
}

TEST_F(ShopTest, TheTowerInformationButtonShowsTheTowersNumbers) {
  OpenShop(ShopTab::Towers);
  ASSERT_TRUE(w->h->PressButton(kShop + "Panel_Towers/Tower_tower_magic/Button_ShowInfo"));
  // The expected text is asked from the same data the shop uses, so changing a tower's numbers
  // does not break the test.
  EXPECT_TRUE(NoteShows(w->dm().SELLING_TOWER_MANAGER.Get(TOWER::tower_magic)->GetInfo()));
}

}  // namespace
