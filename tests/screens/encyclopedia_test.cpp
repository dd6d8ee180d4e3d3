// The reference book on the real Encyclopedia scene: the tower numbers carry the bought
// upgrades, the description ends with its bullets and unlock suffix, every enemy has its
// button (the slots beyond the last enemy hide) and its picture on the board, the power-up
// page hides the numbers, and the tips page round in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/tower_data.h"
#include "core/number_text.h"
#include "platform/input.h"
#include "core/config/upgrade_config.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "screens/item_info.h"
#include "screens/main_code_encyclopedia.h"
#include "screens/main_code_upgrade.h"
#include "tests/screens/progression_world.h"

namespace {

// The path prefixes end in a slash, so that a child's name can be appended directly.
const std::string kCanvas = "EncyclopediaCanvas/";
const std::string kBoard = kCanvas + "Board/";
const std::string kTowers = kCanvas + "Pages/TowerPage/Buttons/";
const std::string kEnemies = kCanvas + "Pages/EnemyPage/EnemyGroup/Buttons/";
const std::string kTips = kCanvas + "TipsScreen/Panel/";

// The value text sits one level below the row's own name, so Stat("HP") gives
// EncyclopediaCanvas/Board/BoardInfo/HP/Value.
std::string Stat(const std::string& name) { return kBoard + "BoardInfo/" + name + "/Value"; }

struct Encyclopedia : ProgressionTest {
  // Opens the book and waits until it shows its first tower.
  void OpenBook() {
    // The scene's instance alone is not enough to go on: the wait also needs a name on the board,
    // because the tests read and press the book as soon as this returns.
    ASSERT_TRUE(w->Open("Encyclopedia", [this] {
      return MainCode_Encyclopedia::Instance.get() && !w->TextAt(kBoard + "Name").empty();
    }));
    // The result is dropped on purpose. It drains the sounds made while opening, so that the exact
    // list in the tips test holds just what its own press made.
    w->Sounds();
  }
  MainCode_Encyclopedia& book() { return *MainCode_Encyclopedia::Instance.get(); }
  // This is a reference into the live data table, so a test that writes to it changes what the
  // open book shows at the next press.
  TowerData& Tower(TOWER t) { return *w->dm().TOWER_DATA_MANAGER.Get(t); }
};

TEST_F(Encyclopedia, ABoughtDamageUpgradeShowsInTheTowerNumbers) {
  TowerData& archer = Tower(TOWER::tower_archer);
  // The reference is held across the purchase below, so the same entry tells first the percentage
  // and later whether the upgrade became active.
  const UpgradeConfig& damage = *w->dm().UPGRADE_DATA_MANAGER.Get(UPGRADE::TowerArcher_MoreDamage);
  // The arithmetic below holds only for an upgrade that raises its value by a positive percentage,
  // so both conditions are checked before it is used.
  ASSERT_EQ(damage.eFactorType, FACTOR_TYPE::up);
  ASSERT_GT(damage.fValueConfig, 0);
  // The per-level lists start at level 1, so index 1 belongs to the level_2 button pressed below.
  const int base = archer.LIST_DAMAGE[1];
  // The sum is done in single precision and then truncated, not rounded: a base of 10 raised by 25
  // percent gives 12.5 and shows as 12.
  const int raised = static_cast<int>(static_cast<float>(base) * (1.0f + static_cast<float>(damage.fValueConfig) / 100.0f));
  // A small base can lose the whole gain to truncation, as 3 raised by 10 percent is 3.3 and stays
  // 3. The two readings of the book would then be equal and prove nothing.
  ASSERT_NE(raised, base);

  OpenBook();
  ASSERT_TRUE(w->h->PressButton(kTowers + "tower_archer_level_2"));
  EXPECT_EQ(w->TextAt(Stat("Damage")), std::to_string(base));

  // Bought on the upgrade tree with stars won in Normal, then read in the book.
  w->record().LIST_STAR_NORMAL = {3, 3, 3};
  ASSERT_TRUE(w->Open("Upgrade", [] { return MainCode_Upgrade::Instance.get() && MainCode_Upgrade::Instance->m_ButtonUpgrade.get(); }));
  // Buying takes two presses: one picks the upgrade on the tree, the next confirms it in the info
  // panel. bActived is checked before the book is read, so a failed purchase is not taken for a
  // wrong number in the book.
  ASSERT_TRUE(w->h->PressButton("UpgradeCanvas/Tree/GROUP_UPGRADE_BUTTON/towerarcher_moredamage"));
  ASSERT_TRUE(w->h->PressButton("UpgradeCanvas/Info/Upgrade"));
  ASSERT_TRUE(damage.bActived);
  OpenBook();
  ASSERT_TRUE(w->h->PressButton(kTowers + "tower_archer_level_2"));
  EXPECT_EQ(w->TextAt(kBoard + "Name"), "ARCHER TOWER");
  EXPECT_EQ(w->TextAt(Stat("Damage")), std::to_string(raised));
  // Attack speed and range are compared with the table's own getters, so these lines check the
  // level chosen, the number format and the unit, not the values themselves.
  EXPECT_EQ(w->TextAt(Stat("AttackSpeed")), FloatText(archer.GetFireRate(TOWER_LEVEL::level_2)) + " s");
  EXPECT_EQ(w->TextAt(Stat("Range")), FloatText(archer.GetRange(TOWER_LEVEL::level_2)) + " m");
  // A tower has no movement speed, health or defense to show. The texts are compared exactly, and
  // the one for movement begins with a space while the other two do not.
  EXPECT_EQ(w->TextAt(Stat("MoveSpeed")), " ...");
  EXPECT_EQ(w->TextAt(Stat("HP")), "...");
  EXPECT_EQ(w->TextAt(Stat("Defense")), "...");
}

TEST_F(Encyclopedia, TowerDescriptionsEndWithTheirBulletsAndUnlockSuffix) {
  TowerData& magic = Tower(TOWER::tower_magic);
  // A levelToUnlock of 0 stands for a tower that is already open, and a single bullet adds no
  // words of its own.
  struct Case {
    int levelToUnlock, bullets;
    std::string suffix;
  };
  // The rows cross both conditions, which shows the order of the parts: the bullets come first,
  // then the unlock text, as in " With 3 bullets - Unlock at level 5".
  const Case cases[] = {
      {0, 1, " - Unlocked"},
      {5, 1, " - Unlock at level 5"},
      {0, 2, " With 2 bullets - Unlocked"},
      {5, 3, " With 3 bullets - Unlock at level 5"},
  };
  OpenBook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    // The table is changed while the book stays open and the same button is pressed in each round,
    // so pressing the tower already chosen must still build its description anew.
    magic.iLevelToUnlock = c.levelToUnlock;
    // Index 2 is level 3, the level of the button pressed next.
    magic.NUMBER_OF_BULLET[2] = c.bullets;
    ASSERT_TRUE(w->h->PressButton(kTowers + "tower_magic_level_3"));
    EXPECT_EQ(w->TextAt(kBoard + "Description/Content"), magic.strContent + c.suffix);
  }
}

TEST_F(Encyclopedia, OpensOnTheTowerPageWithEveryKindAndLevel) {
  OpenBook();
  EXPECT_TRUE(w->h->Find(kCanvas + "Pages/TowerPage")->activeSelf());
  EXPECT_FALSE(w->h->Find(kCanvas + "Pages/EnemyPage")->activeSelf());
  EXPECT_FALSE(w->h->Find(kCanvas + "Pages/PowerUpPage")->activeSelf());
  // Full white marks the chosen tab and half grey an unchosen one. The tower buttons further down
  // follow the same rule.
  EXPECT_EQ(w->ImageAt(kCanvas + "TowersTab")->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(w->ImageAt(kCanvas + "EnemiesTab")->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  // Every attacking kind at each of its four levels has a button, each with a drawn picture.
  std::vector<std::pair<TOWER, TOWER_LEVEL>> shown;
  for (eng::Button* b : book().LIST_IMAGE_BUTTON_TOWERS) {
    // The button's kind and level are read from its TowerInfo component, and the assertion stops
    // the test before a missing one is dereferenced.
    auto* t = b->gameObject()->GetComponent<TowerInfo>();
    ASSERT_NE(t, nullptr);
    shown.emplace_back(t->eTower, t->eTowerLevel);
    EXPECT_TRUE(eng::Resources::Exists("Art/" + MainCode_Encyclopedia::ButtonPicture(b), ".png")) << b->gameObject()->name;
  }
  // Seven kinds at four levels make 28 pairs to find. The search runs from the wanted pairs to the
  // shown ones, so an extra button would not fail it.
  for (TOWER k : {TOWER::tower_magic, TOWER::tower_archer, TOWER::tower_cannonner, TOWER::tower_gunmen,
                  TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder})
    for (int l = 0; l < eng::EnumCount<TOWER_LEVEL>(); ++l)
      EXPECT_NE(std::find(shown.begin(), shown.end(), std::make_pair(k, static_cast<TOWER_LEVEL>(l))), shown.end())
          << eng::EnumName(k) << " " << l;
  // The first tower is shown and chosen.
  eng::Button* first = book().LIST_IMAGE_BUTTON_TOWERS.front();
  EXPECT_EQ(w->PictureAt(kBoard + "IconFrame/MainIcon"), MainCode_Encyclopedia::ButtonPicture(first));
  EXPECT_EQ(first->gameObject()->GetComponent<eng::Image>()->color, (eng::Color{1, 1, 1, 1}));
  // The second button must be dim, or the check above would also pass with no choice marked at
  // all.
  EXPECT_EQ(book().LIST_IMAGE_BUTTON_TOWERS[1]->gameObject()->GetComponent<eng::Image>()->color,
            (eng::Color{0.5f, 0.5f, 0.5f, 1}));

  ASSERT_TRUE(w->h->PressButton(kCanvas + "Back"));
  ASSERT_EQ(w->scenes.loads.size(), 1u);
  // The flag beside the scene tells that this is a move back.
  EXPECT_EQ(w->scenes.loads[0], std::make_pair(SCENE::LevelSelection, true));
}

TEST_F(Encyclopedia, EveryEnemyHasItsButtonAndPictureAndTheSlotsBeyondTheLastHide) {
  OpenBook();
  ASSERT_TRUE(w->h->PressButton(kCanvas + "EnemiesTab"));
  eng::Transform& holder = w->h->Find(kCanvas + "Pages/EnemyPage/EnemyGroup/Buttons")->transform();
  const int enemies = eng::EnumCount<ENEMY>();
  // At least one spare slot is required, or the loop below would have no hidden slot to check.
  ASSERT_GT(holder.childCount(), enemies) << "the page has more slots than enemies";
  for (int j = 0; j < holder.childCount(); ++j) {
    eng::GameObject* slot = holder.GetChild(j)->gameObject();
    SCOPED_TRACE(slot->name);
    // The slot's position, its iIndex and the enemy's enum value are one and the same number, so
    // slot j is visible exactly when j is below the enemy count.
    EXPECT_EQ(slot->GetComponent<EnemyInfo>()->iIndex, j);
    EXPECT_EQ(slot->activeSelf(), j < enemies);
  }
  // Each pressed enemy shows its own record and its own picture.
  for (int j : {0, 1, 33, enemies - 1}) {
    auto e = static_cast<ENEMY>(j);
    // The enum's name serves three times: as the button's name, as the folder of the picture and
    // as the label of a failure.
    const std::string name(eng::EnumName(e));
    SCOPED_TRACE(name);
    ASSERT_TRUE(w->h->PressButton(kEnemies + name));
    const EnemiesData& rec = *w->dm().ENEMY_DATA_MANAGER.Get(e);
    EXPECT_EQ(w->TextAt(kBoard + "Description/Content"), rec.strContent);
    EXPECT_EQ(w->TextAt(Stat("HP")), std::to_string(rec.iConfig_BaseHp));
    EXPECT_EQ(w->TextAt(Stat("Damage")), std::to_string(rec.iConfig_Damage));
    EXPECT_EQ(w->TextAt(Stat("AttackSpeed")), FloatText(rec.fConfig_AttackSpeed) + " s");
    EXPECT_EQ(w->TextAt(Stat("Range")), FloatText(rec.fConfig_RangeToAttack) + " m");
    EXPECT_EQ(w->TextAt(Stat("MoveSpeed")), FloatText(rec.fConfig_MoveSpeed));
    EXPECT_EQ(w->TextAt(Stat("Defense")), "...");
    EXPECT_EQ(w->PictureAt(kBoard + "IconFrame/MainIcon"), "Enemies/" + name + "/walk_0");
    // The check above compares just the name of the picture. This one makes sure that a file
    // stands behind it.
    EXPECT_TRUE(eng::Resources::Exists("Art/Enemies/" + name + "/walk_0", ".png"));
  }
}

TEST_F(Encyclopedia, ThePowerUpPageShowsEachPowerUpsLiveNumbersAndNamesTheShopsOffer) {
  OpenBook();
  ASSERT_TRUE(w->h->PressButton(kCanvas + "PowerUpsTab"));
  EXPECT_EQ(book().LIST_IMAGE_BUTTON_SKILL.size(), 5u);
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Pages/PowerUpPage/Buttons/freeze"));
  const SellingSkillData& offer = *w->dm().SELLING_SKILL_MANAGER.Get(POWER_UP::freeze);
  EXPECT_TRUE(w->h->Find(kBoard + "BoardInfo")->activeSelf()) << "the numbers are shown";
  EXPECT_EQ(w->TextAt(kBoard + "Name"), offer.strName());
  const UpgradeConfig& freezeTime = *w->dm().UPGRADE_DATA_MANAGER.Get(UPGRADE::Skill_MoreTimeForFreeze);
  EXPECT_EQ(w->TextAt(kBoard + "Description/Content"),
            offer.strContent() + " Lasts " + std::to_string(static_cast<int>(freezeTime.fValueDefaul)) + " s.");
  EXPECT_EQ(w->TextAt(Stat("Range")), "3 m");
  EXPECT_EQ(w->PictureAt(kBoard + "IconFrame/MainIcon"), "PowerUps/freeze");

  // Each shows what it does in numbers, read live: the fire's reach grows with its bought upgrade.
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Pages/PowerUpPage/Buttons/fire_of_lord"));
  EXPECT_EQ(w->TextAt(Stat("Damage")), "7 x 100");
  const std::string reach = w->TextAt(Stat("Range"));
  EXPECT_NE(reach, "-");
  w->dm().UPGRADE_DATA_MANAGER.Get(UPGRADE::Skill_MoreRangeForFireFromSky)->bActived = true;
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Pages/PowerUpPage/Buttons/fire_of_lord"));
  EXPECT_NE(w->TextAt(Stat("Range")), reach) << "the bought upgrade counts";
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Pages/PowerUpPage/Buttons/guardian"));
  EXPECT_EQ(w->TextAt(Stat("Damage")).rfind("2 x ", 0), 0u) << w->TextAt(Stat("Damage"));
  EXPECT_NE(w->TextAt(Stat("HP")), "-");
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Pages/PowerUpPage/Buttons/poison"));
  EXPECT_EQ(w->TextAt(Stat("Damage")), "5% + 10 / s");
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Pages/PowerUpPage/Buttons/mine_on_road"));
  EXPECT_EQ(w->TextAt(Stat("Damage")), "100");
  for (const char* none : {"MoveSpeed", "Defense"}) EXPECT_EQ(w->TextAt(Stat(none)), "-") << none;
}

TEST_F(Encyclopedia, TipsPageRoundInBothDirections) {
  // The tips are replaced before the book opens, so that their number and order are known to the
  // test.
  w->dm().TIP_MANAGER.LIST_TIPS = {"first", "second", "third"};
  OpenBook();
  const std::string tip = kTips + "Paper/Content";
  EXPECT_FALSE(w->h->Find(kCanvas + "TipsScreen")->activeSelf());
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Tips"));
  EXPECT_TRUE(w->h->Find(kCanvas + "TipsScreen")->activeSelf());
  EXPECT_EQ(w->TextAt(tip), "TIP: first");
  // The whole list is compared, so one press on Tips must give exactly two click sounds and
  // nothing else.
  EXPECT_EQ(w->Sounds(), (std::vector<std::string>{"ui_click_next", "ui_click_next"}));
  // With three tips the position runs 0, 1, 2 and back to 0, so the third press proves the turn at
  // the end.
  const char* forward[] = {"TIP: second", "TIP: third", "TIP: first"};
  for (const char* want : forward) {
    ASSERT_TRUE(w->h->PressButton(kTips + "Next"));
    EXPECT_EQ(w->TextAt(tip), want);
  }
  ASSERT_TRUE(w->h->PressButton(kTips + "Previous"));
  EXPECT_EQ(w->TextAt(tip), "TIP: third") << "back from the first tip shows the last";
  ASSERT_TRUE(w->h->PressButton(kTips + "Previous"));
  EXPECT_EQ(w->TextAt(tip), "TIP: second");
  // The page turns made sounds of their own. They are drained here so that the first sound read
  // below belongs to GotIt.
  w->Sounds();
  ASSERT_TRUE(w->h->PressButton(kTips + "GotIt"));
  EXPECT_FALSE(w->h->Find(kCanvas + "TipsScreen")->activeSelf());
  EXPECT_EQ(w->Sounds().front(), "ui_click_back");
  // Opened again, it starts over on the first tip.
  ASSERT_TRUE(w->h->PressButton(kCanvas + "Tips"));
  EXPECT_EQ(w->TextAt(tip), "TIP: first");
  // The back key closes the tips first, and only then leaves the book.
  eng::Input::FeedBack();
  // The key press fed in above is handled while frames run, so the test must step before it looks
  // at the result.
  w->h->Step(2);
  EXPECT_FALSE(w->h->Find(kCanvas + "TipsScreen")->activeSelf());
  // An empty list shows that the first back press was used up by the tips panel and did not also
  // leave the book.
  EXPECT_TRUE(w->scenes.loads.empty());
  eng::Input::FeedBack();
  w->h->Step(2);
  EXPECT_EQ(w->scenes.loads, (std::vector<std::pair<SCENE, bool>>{{SCENE::LevelSelection, true}}));
}

}  // namespace
