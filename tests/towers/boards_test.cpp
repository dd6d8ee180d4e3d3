// The build-spot boards through the player's touches and presses: buying, the coin check, locked
// kinds, upgrading to the top, selling, and the buy buttons' prices and lock marks.
#include <algorithm>
#include <cmath>

#include "battle/hud/board_layout.h"
#include "battle/the_map_look.h"
#include "platform/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/towers/tower_world.h"

namespace {
// Plays the build boards in a running battle world and checks what a player would see and pay. A
// typical test places a spot, steps a frame, sets the coins, then buys through the board and
// touches the new tower to open the upgrade board. The results are read back from the level's
// coins, the tower, and the labels, colours and rectangles of the controls. The tests share static
// state with the game, such as the selected tower, the current information board and the language,
// so the order of touches within a test matters. These paths name the controls for the lookups and
// presses.
const std::string kBuy = "BuildBoards/Canvas/BuyBoard/Buy_";
const std::string kUpgrade = "BuildBoards/Canvas/UpgradeBoard/Upgrade";
const std::string kSell = "BuildBoards/Canvas/UpgradeBoard/Sell";

// Looks through the root objects only, so a spot parented under another object is not found. When
// a sprite pointer is given, it receives the picture of the first renderer under the spot; with no
// renderer, or no spot, the caller's string keeps what it held.
bool HasPointBuildingAt(eng::Engine& e, eng::Vec2 at, std::string* sprite = nullptr) {
  for (auto& r : e.roots()) {
    auto* item = r->GetComponent<TheItems>();
    if (!item || item->m_items != ITEMS::PointBuilding) continue;
    // World positions are floats, so a spot within 0.001 units of the place counts as standing on
    // it.
    if (eng::Vec2::Distance(r->transform().position().xy(), at) > 1e-3f) continue;
    if (sprite)
      if (auto* pad = r->GetComponentInChildren<eng::SpriteRenderer>()) *sprite = pad->sprite;
    return true;
  }
  return false;
}

// A missing object or a missing Text gives a marker of its own, so a wrong path is not mistaken
// for a label that is there but blank.
std::string TextOf(eng::Engine& e, const std::string& path) {
  eng::GameObject* go = e.FindByPath(path);
  auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
  return t ? t->text : "<no label>";
}

eng::Color TextColorOf(eng::Engine& e, const std::string& path) {
  eng::GameObject* go = e.FindByPath(path);
  auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
  return t ? t->color : eng::Color{-1, -1, -1, -1};
}

// The -1 channels stand for a missing object or Image. They equal none of the values the tests
// compare with (0, 0.5 and 1), so a wrong path fails the check.
eng::Color ColorOf(eng::Engine& e, const std::string& path) {
  eng::GameObject* go = e.FindByPath(path);
  auto* i = go ? go->GetComponent<eng::Image>() : nullptr;
  return i ? i->color : eng::Color{-1, -1, -1, -1};
}
}  // namespace

using Boards = TowerWorld;

TEST_F(Boards, TouchingASpotOpensTheBuyBoardAndTheBackgroundClosesIt) {
  eng::GameObject* spot = PlaceSpot({2, 1});
  h->Step(1);
  h->TouchWorld({2, 1});
  EXPECT_TRUE(boards->objBoardBuyTower->activeSelf());
  EXPECT_TRUE(boards->AREA_NOT_ALLOW_PLAYER_INPUT->activeSelf());
  // The two colliders swap roles: while a board is open the blocking area is on and this one is
  // off, and closing the board turns this one on again.
  EXPECT_FALSE(boards->objBackgroundColliderForUI->activeSelf());
  // The mark stands one unit above the spot, so (2, 1) gives (2, 2). Closing the board parks it
  // far off the map at (1000, 1000).
  EXPECT_EQ(mark->transform().position().xy(), (eng::Vec2{2, 2}));
  EXPECT_EQ(TheButtonTower::OBJ_BUILD_POS.get(), spot);
  h->TouchWorld({-5, 3});  // empty ground, away from the board: the blocking area takes it
  EXPECT_FALSE(boards->objBoardBuyTower->activeSelf());
  EXPECT_TRUE(boards->objBackgroundColliderForUI->activeSelf());
  EXPECT_EQ(mark->transform().position().xy(), (eng::Vec2{1000, 1000}));
}

// A quick second tap on the spot or tower whose board is open keeps the board open.
TEST_F(Boards, ASecondTapOnTheSubjectKeepsItsBoard) {
  eng::GameObject* spot = PlaceSpot({2, 1});
  h->Step(1);
  h->TouchWorld({2, 1});
  h->TouchWorld({2, 1});
  EXPECT_TRUE(boards->objBoardBuyTower->activeSelf()) << "the second tap on the spot closed its board";
  // The second tap has left the buy board open, so it is put away before the purchase starts on
  // the same spot.
  boards->ShowBoard(BuildBoards::Board::HideAll);
  level->iOriginalCoin = 100000;
  Tower* t = BuyOnSpot(TOWER::tower_archer, spot);
  ASSERT_NE(t, nullptr);
  // The touch lands 0.8 above the spot, on the body of the tower that now stands there.
  h->TouchWorld({2, 1.8f});
  ASSERT_TRUE(boards->objBoardUpradeTower->activeSelf());
  h->TouchWorld({2, 1.8f});
  EXPECT_TRUE(boards->objBoardUpradeTower->activeSelf()) << "the second tap on the tower closed its board";
  EXPECT_EQ(TheButtonTower::SELECTED_TOWER.get(), t);
  h->TouchWorld({-5, 3});
  EXPECT_FALSE(boards->objBoardUpradeTower->activeSelf()) << "a tap away still closes it";
}

// Coins equal to the price are the edge of the coin check: they must be enough and leave 0. The
// next test takes the other side of the edge, one coin fewer, and must be refused.
TEST_F(Boards, ExactlyTheBuildPriceBuildsAndLeavesNoCoins) {
  eng::GameObject* spot = PlaceSpot({1, -1});
  h->Step(1);
  int price = BuildPrice(TOWER::tower_archer);
  level->iOriginalCoin = price;
  Tower* t = BuyOnSpot(TOWER::tower_archer, spot);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->eTower, TOWER::tower_archer);
  EXPECT_EQ(t->eTowerLevel, TOWER_LEVEL::level_1);
  EXPECT_EQ(level->iOriginalCoin, 0);
  EXPECT_FALSE(HasPointBuildingAt(h->engine(), {1, -1})) << "the spot is gone";
  EXPECT_FALSE(boards->objBoardBuyTower->activeSelf());
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::Smock), 1) << "a puff of smoke";
  EXPECT_EQ(popups.NotesAsked(), 0);
}

TEST_F(Boards, TooFewCoinsOpensTheNoteAndKeepsTheMap) {
  PlaceSpot({1, -1});
  h->Step(1);
  level->iOriginalCoin = BuildPrice(TOWER::tower_archer) - 1;
  // A refused purchase must change nothing: no tower, the same coins and the spot still in place.
  // The one visible answer is a single note about the coins.
  EXPECT_EQ(BuyAt(TOWER::tower_archer, {1, -1}), nullptr);
  EXPECT_EQ(level->iOriginalCoin, BuildPrice(TOWER::tower_archer) - 1);
  EXPECT_TRUE(HasPointBuildingAt(h->engine(), {1, -1}));
  EXPECT_EQ(popups.NotesAsked(), 1);
  ASSERT_EQ(popups.notes.size(), 1u);
  EXPECT_EQ(popups.notes[0], NoteMessages::NOTE::NotEnoughtCoin);
}

TEST_F(Boards, ALockedKindSaysInOneShortNoteWhatUnlocksItAndBuildsNothing) {
  ASSERT_FALSE(TheDataManager::THE_PLAYER_DATA.CheckUnlockTower(TOWER::tower_rocket_laucher))
      << "the rocket launcher opens later in the campaign";
  ASSERT_TRUE(eng::Localization::LoadMap("Localization/LanguageMap"));
  PlaceSpot({1, -1});
  h->Step(1);
  level->iOriginalCoin = 100000;
  int refusals = h->audio().Count("Audio/ui_can_not");
  int builds = h->audio().Count("Audio/tower_build");
  EXPECT_EQ(BuyAt(TOWER::tower_rocket_laucher, {1, -1}), nullptr);
  EXPECT_EQ(h->audio().Count("Audio/ui_can_not"), refusals + 1);
  EXPECT_EQ(h->audio().Count("Audio/tower_build"), builds);
  EXPECT_EQ(level->iOriginalCoin, 100000);
  EXPECT_TRUE(HasPointBuildingAt(h->engine(), {1, -1}));
  EXPECT_TRUE(boards->objBoardBuyTower->activeSelf()) << "the board stays open";
  EXPECT_EQ(popups.NotesAsked(), 0) << "a note on the board, not a popup";
  eng::GameObject* note = boards->LockedNote();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->activeInHierarchy());
  const int level = RecordLevelToUnlock(Record(TOWER::tower_rocket_laucher));
  EXPECT_EQ(TextOf(h->engine(), "BuildBoards/Canvas/BuyBoard/LockedNote/Text"), "Unlocks at level " + std::to_string(level));
  eng::Rect r;
  ASSERT_TRUE(eng::CanvasRectOf(note, r));
  EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1920 && r.y + r.h <= 1080) << "the note leaves the picture";
  h->StepSeconds(TheButtonTower::kNoteSeconds + 0.1);
  EXPECT_FALSE(note->activeInHierarchy()) << "the note goes by itself";
}

// A price the coins in hand do not reach is red on the ring and on the upgrade button, before
// any press, and turns back as the coins come in; pressing it still opens the coins popup.
TEST_F(Boards, PricesTheCoinsDoNotReachAreRedOnTheRingAndTheUpgradeButton) {
  eng::GameObject* spot = PlaceSpot({2, 1});
  h->Step(1);
  const int archer = BuildPrice(TOWER::tower_archer);
  const std::string price = kBuy + "tower_archer/PriceTag/Price";
  level->iOriginalCoin = archer - 1;
  h->TouchWorld({2, 1});
  h->Step(1);
  ASSERT_TRUE(boards->objBoardBuyTower->activeSelf());
  EXPECT_EQ(TextColorOf(h->engine(), price), boards->coPriceShort);
  level->iOriginalCoin = archer;  // a kill pays
  h->Step(1);
  EXPECT_EQ(TextColorOf(h->engine(), price), boards->coPrice);
  level->iOriginalCoin = archer - 1;
  h->Step(1);
  const int notes = popups.NotesAsked();
  ASSERT_TRUE(h->PressButton(kBuy + "tower_archer"));
  EXPECT_EQ(popups.NotesAsked(), notes + 1) << "the not-enough-coins popup, as before";

  level->iOriginalCoin = 100000;
  boards->ShowBoard(BuildBoards::Board::HideAll);
  Tower* t = BuyOnSpot(TOWER::tower_archer, spot);
  ASSERT_NE(t, nullptr);
  h->TouchWorld({2, 1.8f});
  h->Step(1);
  ASSERT_TRUE(boards->objBoardUpradeTower->activeSelf());
  EXPECT_EQ(TextColorOf(h->engine(), kUpgrade + "/Price"), boards->coPrice);
  level->iOriginalCoin = t->PriceToUpgradeNow() - 1;
  h->Step(1);
  EXPECT_EQ(TextColorOf(h->engine(), kUpgrade + "/Price"), boards->coPriceShort);
}

TEST_F(Boards, BuyButtonsShowPriceAndLockAndRefreshOnBoardInfo) {
  const std::string rocket = kBuy + "tower_rocket_laucher";
  EXPECT_EQ(TextOf(h->engine(), rocket + "/PriceTag/Price"), "");
  // The lock picture stays on the button whether or not the kind is locked; its alpha shows it at
  // 1 and hides it at 0.
  EXPECT_EQ(ColorOf(h->engine(), rocket + "/Lock").a, 1.0f);
  EXPECT_EQ(ColorOf(h->engine(), rocket).r, 0.5f) << "a locked kind is greyed";
  EXPECT_EQ(TextOf(h->engine(), kBuy + "tower_archer/PriceTag/Price"), std::to_string(BuildPrice(TOWER::tower_archer)));
  EXPECT_EQ(ColorOf(h->engine(), kBuy + "tower_archer/Lock").a, 0.0f);
  // Unlocking writes the flag, saves and posts the board event: the open board follows.
  Record(TOWER::tower_rocket_laucher)->bUNLOCK(true);
  EXPECT_EQ(TextOf(h->engine(), rocket + "/PriceTag/Price"), std::to_string(BuildPrice(TOWER::tower_rocket_laucher)));
  EXPECT_EQ(ColorOf(h->engine(), rocket + "/Lock").a, 0.0f);
  EXPECT_EQ(ColorOf(h->engine(), rocket).r, 1.0f);
}

// A locked kind's pill names the level whose battle opens it, in the player's language, in place
// of the coin and the price; an unlocked kind's pill shows them again.
TEST_F(Boards, ALockedKindsPillNamesTheLevelThatOpensIt) {
  const std::string rocket = kBuy + "tower_rocket_laucher";
  // The level number is taken from the record and not written into the test, so moving the unlock
  // to another later level does not break the expected labels.
  const int opens = RecordLevelToUnlock(Record(TOWER::tower_rocket_laucher));
  ASSERT_GT(opens, PlayedLevelNumber()) << "the rocket launcher opens later in the campaign";
  ASSERT_TRUE(eng::Localization::LoadMap("Localization/LanguageMap"));
  const std::pair<eng::Language, std::string> words[] = {
      {eng::Language::English, "LEVEL "}, {eng::Language::Spanish, "NIVEL "}, {eng::Language::Vietnamese, "MÀN "}};
  // Inside this loop level is the word in front of the number and hides the fixture's level object
  // of the same name.
  for (const auto& [lang, level] : words) {
    eng::Localization::SetCurrentLanguage(lang);
    // The labels are read after an explicit refresh, so this test does not show that changing the
    // language redraws them by itself.
    boards->UpdateBuyTowerUiInfo();
    EXPECT_EQ(TextOf(h->engine(), rocket + "/PriceTag/Unlock"), level + std::to_string(opens)) << eng::EnumName(lang);
    EXPECT_EQ(TextOf(h->engine(), rocket + "/PriceTag/Price"), "");
    EXPECT_EQ(ColorOf(h->engine(), rocket + "/PriceTag/Coin").a, 0.0f) << "a coin beside no price";
  }
  EXPECT_EQ(TextOf(h->engine(), kBuy + "tower_archer/PriceTag/Unlock"), "") << "an open kind names no level";
  EXPECT_EQ(ColorOf(h->engine(), kBuy + "tower_archer/PriceTag/Coin").a, 1.0f);
  // A kind no level opens (only the shop sells it) names none.
  Record(TOWER::tower_rocket_laucher)->iLevelToUnlock = 0;
  // Here the record is changed without an unlock, so the buttons are refreshed by hand; the unlock
  // that follows needs no such call.
  boards->UpdateBuyTowerUiInfo();
  EXPECT_EQ(TextOf(h->engine(), rocket + "/PriceTag/Unlock"), "");
  // Unlocked, the pill is a price again.
  Record(TOWER::tower_rocket_laucher)->bUNLOCK(true);
  EXPECT_EQ(TextOf(h->engine(), rocket + "/PriceTag/Unlock"), "");
  EXPECT_EQ(ColorOf(h->engine(), rocket + "/PriceTag/Coin").a, 1.0f);
  EXPECT_EQ(TextOf(h->engine(), rocket + "/PriceTag/Price"), std::to_string(BuildPrice(TOWER::tower_rocket_laucher)));
  // The language is shared by the whole process and the loop ends on Vietnamese, so it is put back
  // for the tests that run later.
  eng::Localization::Reset();
}

// The sprites a tower draws now (its body, figure, glow, range circle).
std::vector<std::string> DrawnBy(Tower* t) {
  // A renderer counts only when it is enabled and its object and all its parents are active.
  // Colour is not looked at, so a fully transparent sprite is still listed.
  std::vector<std::string> out;
  for (auto* r : t->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>())
    if (r->enabled() && r->gameObject()->activeInHierarchy()) out.push_back(r->sprite);
  return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Every buy button's picture is the tower it builds, as it stands when built; the information
// board's icon is the selected tower as it stands at each level, a new picture at every level.
TEST_F(Boards, EveryIconIsTheTowerItStandsForAtItsLevel) {
  auto* info = static_cast<BoardInfoTower*>(TowerInfoBoard::Current.get());
  ASSERT_NE(info, nullptr);
  // An empty list would let the loop below pass without checking a single button.
  ASSERT_FALSE(boards->LIST_BUY_TOWER_UI.empty());
  for (auto& ui : boards->LIST_BUY_TOWER_UI) {
    SCOPED_TRACE(eng::EnumName(ui.eTowerKind));
    eng::GameObject* spot = PlaceSpot({0, 0});
    h->Step(1);
    Unlock(ui.eTowerKind);
    level->iOriginalCoin = 100000;
    // The face is read before the purchase, then looked for among the sprites of the tower that
    // the same button builds.
    const std::string face = ui.buButtonBuyTower->GetComponent<eng::Image>()->sprite;
    Tower* t = BuyOnSpot(ui.eTowerKind, spot);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->eTower, ui.eTowerKind) << "the button built another kind";
    EXPECT_TRUE(Contains(DrawnBy(t), face)) << "the buy button shows " << face << ", a picture the built tower does not draw";
    h->TouchWorld({0, 0.8f});
    ASSERT_EQ(TheButtonTower::SELECTED_TOWER.get(), t);
    std::vector<std::string> seen;
    // Four levels are checked with three upgrades between them: the values 0, 1 and 2 are each
    // followed by a press, and 3 is the top. The level must equal l at each turn, so a press that
    // did not upgrade stops the test.
    for (int l = 0; l < 4; ++l) {
      ASSERT_EQ(eng::Value(t->eTowerLevel), l);
      const std::string icon = info->iImageIconTower->sprite;
      EXPECT_TRUE(Contains(DrawnBy(t), icon)) << "level " << l + 1 << ": the information board shows " << icon
                                              << ", a picture the tower does not draw";
      EXPECT_FALSE(Contains(seen, icon)) << "level " << l + 1 << " shows the icon of a lower level";
      seen.push_back(icon);
      if (l < 3) {
        ASSERT_TRUE(h->PressButton(kUpgrade));
      }
    }
    // Selling clears the place, so the next kind can be built and touched at the same point.
    boards->UpgradeTower(TheButtonTower::Properties::Sell);
    h->Step(1);
  }
}

TEST_F(Boards, UpgradeToTheTopThenTheButtonIsGreyAndTakesNothing) {
  eng::GameObject* spot = PlaceSpot({0, 0});
  h->Step(1);
  level->iOriginalCoin = 100000;
  Tower* t = BuyOnSpot(TOWER::tower_archer, spot);
  ASSERT_NE(t, nullptr);
  h->TouchWorld({0, 0.6f});  // the tower
  ASSERT_TRUE(boards->objBoardUpradeTower->activeSelf());
  EXPECT_EQ(TheButtonTower::SELECTED_TOWER.get(), t);
  // The running total starts after the purchase, so the build price is not mixed into the upgrade
  // sums.
  int coins = level->iOriginalCoin;
  for (int l = 0; l < 3; ++l) {
    EXPECT_EQ(TextOf(h->engine(), kUpgrade + "/Price"), std::to_string(t->PriceToUpgradeNow()));
    EXPECT_EQ(TextOf(h->engine(), kSell + "/Price"), std::to_string(t->PriceToSellNow()));
    // The price is read before the press because the upgrade moves the tower to a level with
    // another price.
    int price = t->PriceToUpgradeNow();
    ASSERT_TRUE(h->PressButton(kUpgrade));
    coins -= price;
    EXPECT_EQ(level->iOriginalCoin, coins);
  }
  EXPECT_EQ(t->eTowerLevel, TOWER_LEVEL::level_4);
  EXPECT_EQ(ColorOf(h->engine(), kUpgrade).r, 0.5f);
  EXPECT_EQ(TextOf(h->engine(), kUpgrade + "/Price"), "");
  // At the top the button can still be pressed, and the press is accepted; what must hold is that
  // neither the coins nor the level move.
  ASSERT_TRUE(h->PressButton(kUpgrade));
  EXPECT_EQ(level->iOriginalCoin, coins);
  EXPECT_EQ(t->eTowerLevel, TOWER_LEVEL::level_4);
  // The information board shows the top level.
  auto* info = static_cast<BoardInfoTower*>(TowerInfoBoard::Current.get());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->gameObject()->activeSelf());
  // The list counts from 0, so index 3 is the picture for level 4.
  EXPECT_EQ(info->imaStarLevel->sprite, info->LIST_STAR[3]);
  EXPECT_EQ(info->txtRange->text, BoardInfoTower::FloatText(t->fCurrentRange) + " m");
  // The board shows the damage of a whole volley: 10 damage with 2 bullets would read 20.
  EXPECT_EQ(info->txtDamage->text, std::to_string(t->iCurrentDamage * t->NumberOfBulletNow()));
}

class SellOnMap : public TowerWorld, public ::testing::WithParamInterface<KIND_OF_MAPS> {
 protected:
  // Replaces the fixture's usual start so that the world boots with the map of this test instance.
  void SetUp() override { Boot(GetParam()); }
};

TEST_P(SellOnMap, SellingLeavesTheMapsSpotAndRefunds) {
  eng::GameObject* spot = PlaceSpot({-2, 1});
  h->Step(1);
  level->iOriginalCoin = 100000;
  Unlock(TOWER::tower_cannonner);
  Tower* t = BuyOnSpot(TOWER::tower_cannonner, spot);
  ASSERT_NE(t, nullptr);
  // The coins are filled up again after the purchase, so the upgrade cannot fall short.
  level->iOriginalCoin = 100000;
  t->UpgradeTower();
  h->TouchWorld({-2, 1.6f});
  ASSERT_TRUE(boards->objBoardUpradeTower->activeSelf());
  // The tower was upgraded once, so the refund expected is the one for level 2. It is looked up
  // before the sale, while the tower still exists to give its record.
  int refund = RecordPriceToSell(t->TOWER_DATA, TOWER_LEVEL::level_2);
  // Read after both payments, so the difference measured below is the refund alone.
  int coins = level->iOriginalCoin;
  ASSERT_TRUE(h->PressButton(kSell));
  h->Step(1);
  EXPECT_EQ(level->iOriginalCoin, coins + refund);
  EXPECT_EQ(TowerAt({-2, 1}), nullptr);
  std::string pad;
  EXPECT_TRUE(HasPointBuildingAt(h->engine(), {-2, 1}, &pad));
  EXPECT_EQ(pad, "") << "the spot put back draws a pad of its own over the one painted into the map";
  EXPECT_FALSE(boards->objBoardUpradeTower->activeSelf());
  EXPECT_FALSE(static_cast<BoardInfoTower*>(TowerInfoBoard::Current.get())->gameObject()->activeSelf());
}
// Runs the test once for each map and uses the enum name as the suffix of the test name, which
// GoogleTest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Maps, SellOnMap,
                         ::testing::Values(KIND_OF_MAPS::GlassMap, KIND_OF_MAPS::SnowLand, KIND_OF_MAPS::RedLand),
                         [](const auto& info) { return eng::EnumName(info.param); });

// A map look of its own (TheMapLook on the level) names the spot a sold tower leaves, whatever
// kind of map the look is nearest; like every spot it draws nothing over the pad of the map.
struct OwnLook {
  const char* look;
  KIND_OF_MAPS kind;
};
class SellOnOwnLook : public TowerWorld, public ::testing::WithParamInterface<OwnLook> {
 protected:
  // Boots with the kind of map paired with the look; the look itself is added later, inside the
  // test.
  void SetUp() override { Boot(GetParam().kind); }
};

TEST_P(SellOnOwnLook, SellingLeavesTheLooksOwnBareSpot) {
  // The look goes onto the level before the spot is placed and the tower sold, so it is in force
  // when the sale puts a spot back. For "Autumn" the spot's path becomes Towers/TowerPos_Autumn.
  auto* look = level->gameObject()->AddComponent<TheMapLook>();
  look->strLook = GetParam().look;
  look->objTowerPos.path = std::string("Towers/TowerPos_") + GetParam().look;
  eng::GameObject* spot = PlaceSpot({2, -1});
  h->Step(1);
  level->iOriginalCoin = 100000;
  Unlock(TOWER::tower_archer);
  Tower* t = BuyOnSpot(TOWER::tower_archer, spot);
  ASSERT_NE(t, nullptr);
  h->TouchWorld({2, -0.4f});
  ASSERT_TRUE(boards->objBoardUpradeTower->activeSelf());
  ASSERT_TRUE(h->PressButton(kSell));
  h->Step(1);
  std::string pad;
  EXPECT_TRUE(HasPointBuildingAt(h->engine(), {2, -1}, &pad));
  EXPECT_EQ(pad, "") << "the spot put back draws a pad of its own over the one painted into the map";
}
INSTANTIATE_TEST_SUITE_P(Looks, SellOnOwnLook,
                         ::testing::Values(OwnLook{"Autumn", KIND_OF_MAPS::GlassMap},
                                           OwnLook{"Volcano", KIND_OF_MAPS::RedLand}),
                         [](const auto& info) { return std::string(info.param.look); });

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting at x = 10 are apart.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rectangle of a shown control on the reference canvas; fails the test when it has none.
eng::Rect CanvasRect(eng::GameObject* g) {
  eng::Rect r;
  EXPECT_TRUE(g && eng::CanvasRectOf(g, r)) << "not on a canvas";
  float sx = g ? g->transform().localScale.x : 1, sy = g ? g->transform().localScale.y : 1;
  // The scale works about the centre, so the corner moves in by half of what the size loses: x = 0
  // and width 100 at scale 0.5 give x = 25 and width 50.
  return {r.x + r.w * (1 - sx) / 2, r.y + r.h * (1 - sy) / 2, r.w * sx, r.h * sy};
}

// Whether a control lies wholly inside the picture and off the top bar and the power-up button.
void ExpectInsideAndOffTheHud(const std::string& what, const eng::Rect& r) {
  EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1920 && r.y + r.h <= 1080) << what << " leaves the picture";
  // The HUD rectangles come from the layout's own list, so a control added there is checked here
  // as well. Touching the border of the picture is allowed, and so is touching a control's edge.
  for (const eng::Rect& c : board_layout::Room::Battle().controls)
    EXPECT_FALSE(Overlap(r, c)) << what << " at " << r.x << ", " << r.y << " (" << r.w << " x " << r.h << ") covers the HUD";
}

// The boards of a spot in each corner of the map and in its middle stand round the spot: the buy
// buttons in a ring, none over another, upgrade above sell, the information board beside the
// tower; all inside the picture and off the HUD.
TEST_F(Boards, TheBoardsStandRoundTheSpotInsideThePicture) {
  for (eng::Vec2 at : {eng::Vec2{0, 0}, eng::Vec2{-7.9f, 1.6f}, eng::Vec2{7.9f, 1.6f}, eng::Vec2{-6.2f, -4.0f},
                       eng::Vec2{7.9f, -4.0f}, eng::Vec2{5.0f, 4.0f}}) {
    SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
    eng::GameObject* spot = PlaceSpot(at);
    h->Step(1);
    h->TouchWorld(at);
    ASSERT_TRUE(boards->objBoardBuyTower->activeSelf());
    eng::Canvas* canvas = eng::CanvasOf(boards->objBoardBuyTower.get());
    ASSERT_NE(canvas, nullptr);
    eng::Vec2 spotOnCanvas = canvas->ScreenToCanvas(eng::Camera::main()->WorldToScreenPoint({at.x, at.y, 0}));
    std::vector<eng::Rect> buttons;
    for (auto& ui : boards->LIST_BUY_TOWER_UI) {
      eng::Rect r = CanvasRect(ui.buButtonBuyTower->gameObject());
      ExpectInsideAndOffTheHud(eng::EnumName(ui.eTowerKind), r);
      for (auto& o : buttons) EXPECT_FALSE(Overlap(r, o)) << eng::EnumName(ui.eTowerKind) << " lies on another button";
      EXPECT_FALSE(r.Contains(spotOnCanvas)) << eng::EnumName(ui.eTowerKind) << " covers the spot";
      buttons.push_back(r);
    }
    for (auto& r : buttons)
      EXPECT_LT(std::hypot(r.x + r.w / 2 - spotOnCanvas.x, r.y + r.h / 2 - spotOnCanvas.y), board_layout::kReach)
          << "a buy button stands away from the spot";

    boards->ShowBoard(BuildBoards::Board::HideAll);
    level->iOriginalCoin = 100000;
    Tower* t = BuyOnSpot(TOWER::tower_archer, spot);
    ASSERT_NE(t, nullptr);
    h->TouchWorld({at.x, at.y + 0.8f});
    ASSERT_TRUE(boards->objBoardUpradeTower->activeSelf());
    eng::Rect up = CanvasRect(boards->buUpgradeTower->gameObject());
    eng::Rect sell = CanvasRect(boards->buSellTower->gameObject());
    ExpectInsideAndOffTheHud("the upgrade button", up);
    ExpectInsideAndOffTheHud("the sell button", sell);
    EXPECT_GT(up.y, sell.y) << "upgrade is not above sell";
    EXPECT_FALSE(Overlap(up, sell));
    auto* info = dynamic_cast<BoardInfoTower*>(TowerInfoBoard::Current.get());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->gameObject()->activeSelf());
    eng::Rect board = CanvasRect(info->gameObject());
    ExpectInsideAndOffTheHud("the information board", board);
    EXPECT_FALSE(Overlap(board, up) || Overlap(board, sell)) << "the information board (" << board.x << "," << board.y << " " << board.w << "x" << board.h << ") covers a button: up " << up.x << "," << up.y << " " << up.w << "x" << up.h << " sell " << sell.x << "," << sell.y << " " << sell.w << "x" << sell.h;
    EXPECT_TRUE(board.x >= spotOnCanvas.x + 100 || board.x + board.w <= spotOnCanvas.x - 100)
        << "the information board is not beside the tower";
    boards->UpgradeTower(TheButtonTower::Properties::Sell);
    h->Step(1);
  }
}
