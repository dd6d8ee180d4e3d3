// The upgrade tree on the real Upgrade scene: stars of a colour pay only for upgrades of that
// colour, stars held by bought upgrades are not available, resetting gives them back, a
// release build refuses silently, and the tree shows exactly the saved purchases after a
// restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/upgrade_config.h"
#include "core/popup_kind.h"
#include "platform/input.h"
#include "screens/button_upgrade.h"
#include "screens/main_code_upgrade.h"
#include "screens/upgrade_tools.h"
#include "services/the_platform_manager.h"
#include "services/the_popup_manager.h"
#include "tests/screens/progression_world.h"

namespace {

const std::string kCanvas = "UpgradeCanvas/";
const std::string kTree = kCanvas + "Tree/GROUP_UPGRADE_BUTTON/";
const std::string kBuy = kCanvas + "Info/Upgrade";
const std::string kReset = kCanvas + "Info/Reset";

std::string Lower(std::string s) {
  // Only the letters A to Z are changed, whatever the locale; digits and underscores pass through.
  // The arithmetic yields an int, hence the cast back to char.
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}
// Buttons are named after the lower-case enumerator: TowerArcher_MoreDamage gives
// UpgradeCanvas/Tree/GROUP_UPGRADE_BUTTON/towerarcher_moredamage.
std::string ButtonPath(UPGRADE u) { return kTree + Lower(std::string(eng::EnumName(u))); }

// Tests prepare stars and prices through the record and the upgrade data, call OpenTree, and then
// work as a player does: Select presses a tree button, and kBuy or kReset acts on the selected
// upgrade. Results are read from the upgrade data, the texts and pictures on screen, and the
// sounds played. Boot starts a new run where the saved state matters.
struct UpgradeTree : ProgressionTest {
  UpgradeConfig& Record(UPGRADE u) {
    UpgradeConfig* r = w->dm().UPGRADE_DATA_MANAGER.Get(u);
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference.
    EXPECT_NE(r, nullptr) << eng::EnumName(u);
    return *r;
  }
  // Opens the tree and waits until it has selected its first upgrade, as it does on opening.
  void OpenTree() {
    // The instance alone is not enough: the wait goes on until a button is selected, as the info
    // panel and the buy and reset buttons depend on that selection.
    ASSERT_TRUE(w->Open("Upgrade", [] {
      MainCode_Upgrade* s = MainCode_Upgrade::Instance.get();
      return s && s->m_ButtonUpgrade.get();
    })) << "the tree selects its first upgrade on opening";
    w->Sounds();
  }
  // Dereferences the instance unchecked, so it is to be called after OpenTree.
  MainCode_Upgrade& screen() { return *MainCode_Upgrade::Instance.get(); }
  void Select(UPGRADE u) { ASSERT_TRUE(w->h->PressButton(ButtonPath(u))) << eng::EnumName(u); }
  bool Bought(UPGRADE u) { return Record(u).bActived; }
  eng::Color Tint(const std::string& path) { return w->ImageAt(path)->color; }
};

const eng::Color kOpen{1, 1, 1, 1};
// The idle tint halves the alpha too. A button in this tint still accepts presses; the tests below
// press it and expect no effect.
const eng::Color kIdle{0.5f, 0.5f, 0.5f, 0.5f};

TEST_F(UpgradeTree, ButtonsStandInUpgradeOrderAndOpenOnTheFirstWithItsPriceAndColour) {
  OpenTree();
  eng::GameObject* group = w->h->Find(kCanvas + "Tree/GROUP_UPGRADE_BUTTON");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->transform().childCount(), eng::EnumCount<UPGRADE>());
  for (int i = 0; i < eng::EnumCount<UPGRADE>(); ++i) {
    auto* b = group->transform().GetChild(i)->gameObject()->GetComponent<ButtonUpgrade>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->eUpgrade, static_cast<UPGRADE>(i));
    ASSERT_NE(b->m_UpgradeConfig, nullptr) << eng::EnumName(b->eUpgrade);
    EXPECT_EQ(w->TextAt(ButtonPath(b->eUpgrade) + "/Price"), std::to_string(b->m_UpgradeConfig->iStarPrice));
    EXPECT_EQ(b->imaIconStar->sprite, screen().StarPicture(b->m_UpgradeConfig->eStarType));
    EXPECT_EQ(b->CurrentPicture(), b->sprIconImageGray) << "nothing is bought on a fresh record";
  }
  const UpgradeConfig& first = Record(static_cast<UPGRADE>(0));
  EXPECT_EQ(screen().m_ButtonUpgrade->eUpgrade, static_cast<UPGRADE>(0));
  EXPECT_EQ(w->TextAt(kCanvas + "Info/Name"), "WIDER FIRESTORM") << "the name in upper case";
  EXPECT_EQ(w->TextAt(kCanvas + "Info/Description/Content"), first.strContent);
  EXPECT_EQ(w->TextAt(kCanvas + "Info/PriceStar/Price"), std::to_string(first.iStarPrice));
  EXPECT_EQ(w->PictureAt(kCanvas + "Info/PriceStar"), screen().StarPicture(first.eStarType));
  eng::Vec3 mark = w->h->Find(kCanvas + "Tree/Mark")->transform().localPosition;
  eng::Vec3 at = w->h->Find(ButtonPath(static_cast<UPGRADE>(0)))->transform().localPosition;
  EXPECT_FLOAT_EQ(mark.x, at.x);
  EXPECT_FLOAT_EQ(mark.y, at.y + MainCode_Upgrade::kMarkLift);
  // Not bought but no star to pay it: buy looks idle, as reset does.
  EXPECT_EQ(Tint(kBuy), kIdle);
  EXPECT_EQ(Tint(kReset), kIdle);

  // The back button, and the back key, ask for the level map as a back move.
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Back"));
  eng::Input::FeedBack();
  w->h->Step(2);
  const std::pair<SCENE, bool> back{SCENE::LevelSelection, true};
  EXPECT_EQ(w->scenes.loads, (std::vector<std::pair<SCENE, bool>>{back, back}));
  // Not while a popup takes the key.
  PopupRequests::Current->Show(POP_UP::Note);
  eng::Input::FeedBack();
  w->h->Step(2);
  EXPECT_EQ(w->scenes.loads.size(), 2u);
}

TEST_F(UpgradeTree, StarsHeldByBoughtUpgradesAreNotAvailableUntilOneIsReset) {
  // Ten Normal stars; white upgrades of 3 and 4 stars bought on the screen hold 7 of them.
  const UPGRADE three = UPGRADE::TowerArcher_MoreDamage, four = UPGRADE::TowerArcher_MoreRange,
                wanted = UPGRADE::TowerArcher_ReducePriceToBuild;
  for (UPGRADE u : {three, four, wanted}) ASSERT_EQ(Record(u).eStarType, STAR_TYPE::white);
  Record(three).iStarPrice = 3;
  Record(four).iStarPrice = 4;
  Record(wanted).iStarPrice = 4;
  w->record().SetStar(0, 3, DIFFICUFT::Normal);
  w->record().SetStar(1, 3, DIFFICUFT::Normal);
  w->record().SetStar(2, 3, DIFFICUFT::Normal);
  w->record().SetStar(3, 1, DIFFICUFT::Normal);
  ASSERT_EQ(w->record().GetTotalStar(DIFFICUFT::Normal), 10);
  OpenTree();
  EXPECT_EQ(w->TextAt(kCanvas + "StarsNormal/Value"), "0/10");

  Select(three);
  ASSERT_TRUE(w->h->PressButton(kBuy));
  Select(four);
  ASSERT_TRUE(w->h->PressButton(kBuy));
  ASSERT_TRUE(Bought(three) && Bought(four));
  EXPECT_EQ(MainCode_Upgrade::AvailableStars(STAR_TYPE::white), 3);
  EXPECT_EQ(w->TextAt(kCanvas + "Info/AvailableStar/Available"), "3");
  EXPECT_EQ(w->TextAt(kCanvas + "StarsNormal/Value"), "7/10");
  EXPECT_EQ(Tint(kBuy), kIdle) << "a bought upgrade: reset is open, buy is not";
  EXPECT_EQ(Tint(kReset), kOpen);
  w->Sounds();

  // Three stars left: the 4-star upgrade looks idle, and a press says what is missing.
  Select(wanted);
  EXPECT_EQ(w->Sounds(), std::vector<std::string>{"ui_click_next"});
  EXPECT_EQ(Tint(kBuy), kIdle);
  ASSERT_TRUE(w->h->PressButton(kBuy));
  EXPECT_FALSE(Bought(wanted));
  EXPECT_TRUE(PopupRequests::Current->IsShowing());
  EXPECT_EQ(w->TextAt("ThePopupManager/PopupCanvas/Note/Panel/Content"), "1 more star needed");
  EXPECT_EQ(w->Sounds(), std::vector<std::string>{"ui_click_next"}) << "the note's own sound";
  ThePopupManager::Instance->HideAllPopup();
  EXPECT_EQ(w->PictureAt(ButtonPath(wanted)), "Upgrades/towerarcher_reducepricetobuild_gray");
  // Resetting a not-bought upgrade does nothing either.
  ASSERT_TRUE(w->h->PressButton(kReset));
  EXPECT_TRUE(w->Sounds().empty());

  // Resetting the 3-star one gives its stars back at once, saved.
  Select(three);
  w->Sounds();
  ASSERT_TRUE(w->h->PressButton(kReset));
  EXPECT_FALSE(Bought(three));
  EXPECT_EQ(w->Sounds(), std::vector<std::string>{"ui_upgrade_reset"});
  EXPECT_FALSE(w->dm().DeserialzerPlayerData()->GetActiveOfUpgradeSystem("TowerArcher_MoreDamage"));
  EXPECT_EQ(w->PictureAt(ButtonPath(three)), "Upgrades/towerarcher_moredamage_gray");
  EXPECT_EQ(w->TextAt(kCanvas + "StarsNormal/Value"), "4/10");
  EXPECT_EQ(w->TextAt(kCanvas + "Info/AvailableStar/Available"), "6");

  Select(wanted);
  w->Sounds();
  ASSERT_TRUE(w->h->PressButton(kBuy));
  EXPECT_TRUE(Bought(wanted));
  EXPECT_EQ(w->Sounds(), std::vector<std::string>{"ui_upgrade_upgrade"});
  EXPECT_EQ(w->PictureAt(ButtonPath(wanted)), "Upgrades/towerarcher_reducepricetobuild");
  EXPECT_EQ(w->PictureAt(kCanvas + "Info/IconFrame/MainIcon"), "Upgrades/towerarcher_reducepricetobuild");
  EXPECT_TRUE(w->dm().DeserialzerPlayerData()->GetActiveOfUpgradeSystem("TowerArcher_ReducePriceToBuild"));
  EXPECT_EQ(w->TextAt(kCanvas + "StarsNormal/Value"), "8/10");
}

TEST_F(UpgradeTree, EachStarColourIsPaidOnlyByTheStarsOfItsMode) {
  // One 8-star upgrade of each colour, and records rich in one mode only.
  const UPGRADE white = UPGRADE::Skill_MoreRangeForFireFromSky, blue = UPGRADE::Skill_MoreRangeForMineOnRoad,
                yellow = UPGRADE::Reinforcement_MoreTimelife50Percent;
  const std::pair<UPGRADE, STAR_TYPE> colours[] = {{white, STAR_TYPE::white}, {blue, STAR_TYPE::blue},
                                                  {yellow, STAR_TYPE::yellow}};
  for (auto [u, c] : colours) {
    ASSERT_EQ(Record(u).eStarType, c) << eng::EnumName(u);
    ASSERT_EQ(Record(u).iStarPrice, 8) << eng::EnumName(u);
  }
  struct Case {
    const char* name;
    std::vector<int> normal, hard, nightmate;  // stars per level won
    bool whiteBought, blueBought, yellowBought;
  };
  const Case cases[] = {
      {"Normal stars", {3, 3, 3}, {0, 0, 0}, {0, 0, 0}, true, false, false},
      {"Hard stars", {1, 1, 1}, {3, 3, 3}, {0, 0, 0}, false, true, false},
      {"Nightmate stars", {1, 1, 1}, {0, 0, 0}, {3, 3, 3}, false, false, true},
      {"a star short in every mode", {3, 3, 1}, {3, 3, 1}, {3, 3, 1}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->dm().UPGRADE_DATA_MANAGER.Reset();
    w->record().LIST_STAR_NORMAL = c.normal;
    w->record().LIST_STAR_HARD = c.hard;
    w->record().LIST_STAR_NIGHTMATE = c.nightmate;
    OpenTree();
    for (UPGRADE u : {white, blue, yellow}) {
      Select(u);
      ASSERT_TRUE(w->h->PressButton(kBuy));
    }
    EXPECT_EQ(Bought(white), c.whiteBought);
    EXPECT_EQ(Bought(blue), c.blueBought);
    EXPECT_EQ(Bought(yellow), c.yellowBought);
    ThePopupManager::Instance->HideAllPopup();
  }
  // A star short: the note counts what is missing (8 asked, 7 earned).
  w->dm().UPGRADE_DATA_MANAGER.Reset();
  w->record().LIST_STAR_NORMAL = {3, 3, 1};
  OpenTree();
  Select(white);
  ASSERT_TRUE(w->h->PressButton(kBuy));
  EXPECT_EQ(w->TextAt("ThePopupManager/PopupCanvas/Note/Panel/Content"), "1 more star needed");
  ThePopupManager::Instance->HideAllPopup();
  w->record().LIST_STAR_NORMAL = {3};
  Select(white);
  EXPECT_EQ(Tint(kBuy), kIdle);
  ASSERT_TRUE(w->h->PressButton(kBuy));
  EXPECT_EQ(w->TextAt("ThePopupManager/PopupCanvas/Note/Panel/Content"), "5 more stars needed");
  ThePopupManager::Instance->HideAllPopup();

  // A test build buys whatever the stars say.
  w->dm().UPGRADE_DATA_MANAGER.Reset();
  ThePlatformManager::Instance->CHOOSING_MODE = ThePlatformManager::MODE::Testting;
  w->record().LIST_STAR_NORMAL.clear();
  OpenTree();
  Select(white);
  ASSERT_TRUE(w->h->PressButton(kBuy));
  EXPECT_TRUE(Bought(white));
  ThePlatformManager::Instance->CHOOSING_MODE = ThePlatformManager::MODE::Release;
}

TEST_F(UpgradeTree, AfterARestartTheTreeShowsExactlyWhatWasBought) {
  // Ten levels at 3 stars make 30 Normal and 30 Hard stars, with none in Nightmate, so the
  // purchases below have to be paid in white or blue.
  w->record().LIST_STAR_NORMAL = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  w->record().LIST_STAR_HARD = std::vector<int>(10, 3);
  w->record().LIST_STAR_NIGHTMATE = std::vector<int>(10, 0);
  w->dm().SerialzerPlayerData();
  const std::vector<UPGRADE> bought = {UPGRADE::TowerArcher_MoreDamage, UPGRADE::Reinforcement_2To3Man,
                                       UPGRADE::Other_ReducePriceTowerToBuildForAllTower};
  OpenTree();
  for (UPGRADE u : bought) {
    Select(u);
    ASSERT_TRUE(w->h->PressButton(kBuy));
    // Checked at once, so a purchase that was refused is not mistaken later for one that was lost
    // in saving.
    ASSERT_TRUE(Bought(u)) << eng::EnumName(u);
  }
  // Bought and reset again: not bought after the restart.
  Select(UPGRADE::TowerMagic_MoreRange);
  ASSERT_TRUE(w->h->PressButton(kBuy));
  ASSERT_TRUE(w->h->PressButton(kReset));

  Boot();  // a new run on the same save
  OpenTree();
  // The loop covers the whole enum, so an upgrade that wrongly comes back as bought is caught as
  // well as one that is missing.
  for (int i = 0; i < eng::EnumCount<UPGRADE>(); ++i) {
    auto u = static_cast<UPGRADE>(i);
    bool expected = std::find(bought.begin(), bought.end(), u) != bought.end();
    SCOPED_TRACE(eng::EnumName(u));
    EXPECT_EQ(Bought(u), expected);
    std::string look = "Upgrades/" + Lower(std::string(eng::EnumName(u)));
    // A bought upgrade shows the picture named after it, and the others the same name with _gray
    // added.
    EXPECT_EQ(w->PictureAt(ButtonPath(u)), expected ? look : look + "_gray");
  }
  // The third purchase is the one expected to hold Hard stars, so the counter must equal its price
  // alone, out of 30.
  EXPECT_EQ(w->TextAt(kCanvas + "StarsHard/Value"), std::to_string(Record(bought[2]).iStarPrice) + "/30");
}

TEST_F(UpgradeTree, TheLayoutToolNumbersTheButtonsByTheirPlace) {
  OpenTree();
  auto* tools = w->h->Find("UpgradeCanvas")->GetComponent<Upgrade_tools>();
  ASSERT_NE(tools, nullptr);
  eng::Transform& group = tools->GROUP_UPGRADE_BUTTON->transform();
  // The names and upgrade values are overwritten with one and the same content, so correct results
  // afterwards must come from the tool. From here on the buttons are reached by index, because
  // ButtonPath no longer finds them.
  for (int i = 0; i < group.childCount(); ++i) {
    eng::GameObject* child = group.GetChild(i)->gameObject();
    child->name = "button";
    child->GetComponent<ButtonUpgrade>()->eUpgrade = UPGRADE::Other_MoreAttackSpeedForAllTower;
  }
  tools->AutoSetContentForUpgradeButton();
  for (int i = 0; i < group.childCount(); ++i) {
    eng::GameObject* child = group.GetChild(i)->gameObject();
    // The tool derives both the upgrade and the lower-case object name from the child's index, the
    // same naming ButtonPath relies on.
    EXPECT_EQ(child->GetComponent<ButtonUpgrade>()->eUpgrade, static_cast<UPGRADE>(i));
    EXPECT_EQ(child->name, Lower(std::string(eng::EnumName(static_cast<UPGRADE>(i)))));
  }
}

}  // namespace
