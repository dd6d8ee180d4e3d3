// The battle's comforts on the real battle scene: what the tower and wave previews say, that a
// resting mouse shows them and a finger does not, and that every key does what its touch does,
// through the same button or mark.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/battle_keys.h"
#include "battle/hud/build_preview.h"
#include "battle/hud/coming_wave.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/hud/the_button_tower.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/hud/the_skill_manager.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower.h"
#include "battle/hud/tower_preview.h"
#include "battle/tower_records.h"
#include "battle/hud/ui_gameplay.h"
#include "battle/hud/wave_preview.h"
#include "core/config/enemies_data.h"
#include "core/config/tower_data.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "battle/game_data.h"
#include "platform/camera.h"
#include "platform/draw/picture.h"
#include "platform/headless/harness.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "services/the_popup_manager.h"
#include "tests/comforts/battle_on_boot.h"

namespace {

// The enum name of a tower kind is appended to this to give the path of its buy button, as in kBuy
// + "tower_archer".
const std::string kBuy = "BuildBoards/Canvas/BuyBoard/Buy_";

struct Comforts : ::testing::Test {
  std::unique_ptr<eng::Harness> h;

  void SetUp() override {
    h = HarnessOnBoot();
    ASSERT_TRUE(h) << "the Boot scene does not open";
    h->StepSeconds(0.3);
    // Level 2: the first level's tutorial would open over the battle.
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 1;
    TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Normal;
    ASSERT_TRUE(h->OpenScene("Gameplay"));
    h->StepSeconds(0.7);  // the waves are planned and the first marks show
    ASSERT_NE(TheLevel::Instance.get(), nullptr);
    ASSERT_FALSE(Level().LIST_WAVE.empty());
    ASSERT_FALSE(WavePreview::ShowingMarks().empty());
  }
  void TearDown() override {
    h.reset();
    PutBackAfterBattle();
  }

  TheLevel& Level() { return *TheLevel::Instance.get(); }
  TheButtonTower& Boards() { return *TheButtonTower::Instance.get(); }

  // The level's build spots, where they stand.
  std::vector<eng::Vec2> Spots() {
    // The order is that of the engine's live colliders, so an index means the same spot only
    // within one returned list. A test that builds on several spots takes the list once, before
    // the first tower stands.
    std::vector<eng::Vec2> out;
    for (eng::Collider2D* c : h->engine().colliders())
      if (auto* item = c->GetComponent<TheItems>(); item && item->m_items == ITEMS::PointBuilding)
        out.push_back(c->transform().position().xy());
    return out;
  }
  // The screen point of a control's centre.
  eng::Vec2 ScreenOf(const std::string& path) {
    // A missing control gives (-1, -1), a point off the screen, so a wrong path shows up as a
    // failed check on the preview and not as a crash. The rectangle is in canvas units: with x 10
    // and w 40 the centre is 30, which the canvas then turns into screen units.
    eng::Rect r;
    eng::Canvas* canvas = nullptr;
    eng::GameObject* go = h->Find(path);
    if (!go || !eng::CanvasRectOf(go, r, &canvas) || !canvas) return {-1, -1};
    return canvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  }
  // Looks only at root objects, and matches within a thousandth of a unit because the position is
  // a float. Null means that no tower stands there, which tests use as a result too; after a
  // purchase or a sale they step a frame before asking.
  Tower* TowerAt(eng::Vec2 at) {
    for (auto& r : h->engine().roots())
      if (auto* t = r->GetComponent<Tower>(); t && eng::Vec2::Distance(t->transform().position().xy(), at) < 1e-3f) return t;
    return nullptr;
  }
  void Unlock(TOWER t) { TheDataManager::THE_PLAYER_DATA.SetUnlockTower(t, true); }
};

// ---- what the previews say ---------------------------------------------------------------------

TEST_F(Comforts, ABuyPreviewGivesTheKindsLevelOneNumbersAndWhetherThePurseCanPayIt) {
  Unlock(TOWER::tower_archer);
  const TowerData* d = TowerRecordOf(TOWER::tower_archer);
  ASSERT_NE(d, nullptr);
  const int price = RecordPriceToBuild(d, TOWER_LEVEL::level_1);
  struct Case { int coins; bool affordable; };
  // The cases stand on both sides of the limit: a purse of exactly the price can pay, one coin
  // less cannot. With a price of 70 that is 70 and 71 against 69 and 0.
  for (Case c : {Case{price, true}, Case{price + 1, true}, Case{price - 1, false}, Case{0, false}}) {
    TowerPreview p;
    ASSERT_TRUE(BuyPreviewOf(TOWER::tower_archer, {1, 2, 0}, c.coins, p));
    EXPECT_EQ(p.bAffordable, c.affordable) << c.coins << " coins for a price of " << price;
    EXPECT_EQ(p.iPrice, price);
    EXPECT_FLOAT_EQ(p.fRange, RecordRange(d, TOWER_LEVEL::level_1));
    // The preview shows the damage of a whole shot, not of one bullet: 10 damage with 3 bullets
    // reads 30.
    EXPECT_EQ(p.iDamage, RecordDamage(d, TOWER_LEVEL::level_1) * RecordNumberOfBullet(d, TOWER_LEVEL::level_1));
    EXPECT_FLOAT_EQ(p.fFireRate, RecordFireRate(d, TOWER_LEVEL::level_1));
    EXPECT_EQ(p.strName, RecordName(d));
    EXPECT_EQ(p.vAt.xy(), (eng::Vec2{1, 2}));
  }
  // A kind not unlocked has no price to pay and cannot be afforded, whatever the purse.
  TheDataManager::THE_PLAYER_DATA.SetUnlockTower(TOWER::tower_thunder, false);
  TowerPreview locked;
  // A locked kind still gets a preview, so the call returns true and bLocked tells the difference.
  // The huge purse rules out lack of coins as the reason that it is not affordable.
  ASSERT_TRUE(BuyPreviewOf(TOWER::tower_thunder, {}, 100000, locked));
  EXPECT_TRUE(locked.bLocked);
  EXPECT_FALSE(locked.bAffordable);
}

TEST_F(Comforts, AnUpgradePreviewGivesTheNextLevelsNumbersAndNoneAtTheTop) {
  Unlock(TOWER::tower_archer);
  eng::Vec2 spot = Spots().at(0);
  Level().iOriginalCoin = 100000;
  // The touch opens the buy board for this spot; the button pressed next buys for the spot touched
  // last.
  h->TouchWorld(spot);
  ASSERT_TRUE(h->PressButton(kBuy + "tower_archer"));
  h->Step(1);
  Tower* t = TowerAt(spot);
  ASSERT_NE(t, nullptr);
  // Each round takes the preview before upgrading, since the preview describes the level after the
  // tower's present one. The kept copy is then compared with the tower once it has reached that
  // level.
  for (TOWER_LEVEL next : {TOWER_LEVEL::level_2, TOWER_LEVEL::level_3, TOWER_LEVEL::level_4}) {
    TowerPreview p;
    ASSERT_TRUE(UpgradePreviewOf(*t, t->PriceToUpgradeNow(), p));
    EXPECT_EQ(p.eLevel, next);
    EXPECT_FLOAT_EQ(p.fRange, RecordRange(t->TOWER_DATA, next));
    EXPECT_EQ(p.iDamage, RecordDamage(t->TOWER_DATA, next) * RecordNumberOfBullet(t->TOWER_DATA, next));
    EXPECT_EQ(p.iPrice, t->PriceToUpgradeNow());
    EXPECT_TRUE(p.bAffordable);
    TowerPreview shortOf;
    // One coin under the price flips only the affordable flag; the call still succeeds, because a
    // next level exists.
    ASSERT_TRUE(UpgradePreviewOf(*t, p.iPrice - 1, shortOf));
    EXPECT_FALSE(shortOf.bAffordable);
    t->UpgradeTower();
    // The upgraded tower has exactly the numbers its preview promised.
    EXPECT_EQ(t->eTowerLevel, next);
    EXPECT_FLOAT_EQ(t->fCurrentRange, p.fRange);
    // The tower holds its damage per bullet, so it is multiplied by the bullet count before it is
    // compared with the preview's total.
    EXPECT_EQ(t->iCurrentDamage * t->NumberOfBulletNow(), p.iDamage);
  }
  TowerPreview top;
  // The loop has left the tower at level 4, and here the call itself returns false, unlike the
  // case of a purse that is too small.
  EXPECT_FALSE(UpgradePreviewOf(*t, 100000, top)) << "a tower at the top level has no next level";
}

TEST_F(Comforts, TheWavePreviewCountsEachKindTheMarksUnitWavesBring) {
  const TheLevel::Wave* wave = Level().GetWave(0);
  ASSERT_NE(wave, nullptr);
  std::vector<TheStartingWaveMark*> marks = WavePreview::ShowingMarks();
  int listed = 0;
  for (TheStartingWaveMark* m : marks) {
    std::map<ENEMY, int> planned;
    // Several unit waves may bring the same kind to one mark, and the panel lists a kind once: 5
    // and 7 of a kind make one entry of 12.
    for (const auto& u : wave->LIST_UNIT_WAVE)
      if (u.m_WaveMark.get() == m) planned[u.eEnemy] += u.GetTotalZombie();
    std::vector<ComingEnemies> said = ComingWaveOf(Level(), m);
    // Equal sizes are required before the counts are compared. A listed kind that was not planned
    // then reads as 0 from the map and fails on its count.
    ASSERT_EQ(said.size(), planned.size());
    for (const ComingEnemies& e : said) {
      EXPECT_EQ(e.iCount, planned[e.eEnemy]) << eng::EnumName(e.eEnemy);
      const EnemiesData* d = EnemyRecord(e.eEnemy);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(e.bFlying, d->bIsAirForece);
      EXPECT_FALSE(e.bBoss) << "the first wave is not the last";
      listed += e.iCount;
    }
  }
  // The sum over the showing marks must reach the wave's own total, which catches a unit wave
  // whose mark is not showing; the checks mark by mark would miss it.
  EXPECT_EQ(listed, wave->GetTotalZombieInWave()) << "every enemy of the wave is on one mark's panel";
}

TEST_F(Comforts, TheLastWavesBossIsOnThePanelOfItsFirstRoadsMarkOnly) {
  TheLevel& l = Level();
  // The boss is set here, so the test does not depend on whether this level names one of its own.
  l.OBJ_BOSS.path = "Enemies/boss_bear";
  // Waves count from 0 and the preview describes the one after the current: of 10 waves, a current
  // wave of 8 makes wave 9, the last, the coming one.
  l.iCurrentWave = static_cast<int>(l.LIST_WAVE.size()) - 2;  // the last wave comes next
  const TheLevel::Wave* last = l.GetWave(l.iCurrentWave + 1);
  ASSERT_TRUE(last && last->IsLastWave());
  const TheStartingWaveMark* first = last->LIST_UNIT_WAVE.at(0).m_WaveMark.get();
  ASSERT_NE(first, nullptr);
  int bosses = 0;
  // Goes through all the level's marks, not just the showing ones, so a boss listed on a second
  // mark would raise the count above one.
  for (auto& m : l.LIST_STARTING_MARK)
    for (const ComingEnemies& e : ComingWaveOf(l, m.get()))
      if (e.bBoss) {
        ++bosses;
        EXPECT_EQ(m.get(), first);
        EXPECT_EQ(e.eEnemy, ENEMY::boss_bear);
        EXPECT_EQ(e.iCount, 1);
      }
  EXPECT_EQ(bosses, 1);
  l.iCurrentWave = static_cast<int>(l.LIST_WAVE.size()) - 1;  // no wave comes any more
  for (auto& m : l.LIST_STARTING_MARK) EXPECT_TRUE(ComingWaveOf(l, m.get()).empty());
}

// ---- hover -------------------------------------------------------------------------------------

TEST_F(Comforts, AMouseRestingOnABuyButtonShowsTheRangeCircleAndARedPriceItCannotPay) {
  Unlock(TOWER::tower_archer);
  eng::Vec2 spot = Spots().at(0);
  h->TouchWorld(spot);
  ASSERT_TRUE(Boards().objBoardBuyTower->activeSelf());
  BuildPreview* preview = h->Find("BuildPreview")->GetComponent<BuildPreview>();
  ASSERT_NE(preview, nullptr);
  const int price = RecordPriceToBuild(TowerRecordOf(TOWER::tower_archer), TOWER_LEVEL::level_1);

  // The same hover is repeated with exactly the price and with one coin less, so the only thing
  // that may change is the colour of the price.
  for (int coins : {price, price - 1}) {
    Level().iOriginalCoin = coins;
    h->HoverScreen(ScreenOf(kBuy + "tower_archer"));
    TowerPreview p;
    ASSERT_TRUE(BuildPreview::CurrentPreview(p));
    EXPECT_EQ(p.eTower, TOWER::tower_archer);
    eng::GameObject* circle = preview->objCircle.get();
    ASSERT_TRUE(circle->activeSelf());
    EXPECT_EQ(circle->transform().position().xy(), spot);
    // The circle is sized by its scale alone, so the scale must equal the range itself.
    EXPECT_FLOAT_EQ(circle->transform().localScale.x, p.fRange);
    ASSERT_TRUE(preview->objPanel->activeSelf());
    EXPECT_EQ(preview->txtPrice->text, std::to_string(price));
    // Compares two truths, so one line checks that the price is in the short colour when the purse
    // is short and in another colour when it is not.
    EXPECT_EQ(preview->txtPrice->color == preview->coPriceShort, coins < price) << coins << " coins";
  }
  // The panel stands off every button of the board.
  eng::Rect panel;
  ASSERT_TRUE(eng::CanvasRectOf(preview->objPanel.get(), panel));
  for (auto& ui : Boards().LIST_BUY_TOWER_UI) {
    eng::Rect b;
    ASSERT_TRUE(eng::CanvasRectOf(ui.buButtonBuyTower->gameObject(), b));
    // Two rectangles overlap only when they do so on both axes. The comparisons are strict, so a
    // panel ending at 100 beside a button starting at 100 merely touches it and passes.
    bool overlap = panel.x < b.x + b.w && b.x < panel.x + panel.w && panel.y < b.y + b.h && b.y < panel.y + panel.h;
    EXPECT_FALSE(overlap) << eng::EnumName(ui.eTowerKind);
  }
  // Off the buttons, or the mouse gone: nothing.
  h->HoverWorld({-8, -4.5f});
  EXPECT_FALSE(preview->objCircle->activeSelf());
  // The preview is brought back first, so that the mouse leaving is what hides it in the next
  // check.
  h->HoverScreen(ScreenOf(kBuy + "tower_archer"));
  EXPECT_TRUE(preview->objCircle->activeSelf());
  h->HoverLeave();
  EXPECT_FALSE(preview->objCircle->activeSelf());
  EXPECT_FALSE(preview->objPanel->activeSelf());
}

// A mouse that bought and stays where it pressed leaves no range circle of the kind it bought:
// the tower's own short glimpse of its reach is all that shows.
TEST_F(Comforts, BuyingWithAMouseThatDoesNotMoveLeavesNoPreviewCircle) {
  Unlock(TOWER::tower_archer);
  eng::Vec2 spot = Spots().at(0);
  Level().iOriginalCoin = 100000;
  h->TouchWorld(spot);
  BuildPreview* preview = h->Find("BuildPreview")->GetComponent<BuildPreview>();
  eng::Vec2 at = ScreenOf(kBuy + "tower_archer");
  h->HoverScreen(at);
  ASSERT_TRUE(preview->objCircle->activeSelf());
  eng::Input::FeedPointerDown(at);
  h->Step(1);
  eng::Input::FeedPointerUp(at);
  h->Step(1);
  ASSERT_NE(TowerAt(spot), nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(preview->objCircle->activeSelf()) << "frame " << frame << " after the purchase";
    EXPECT_FALSE(preview->objPanel->activeSelf());
    h->Step(1);
  }
  Tower* t = TowerAt(spot);
  ASSERT_NE(t, nullptr);
  h->StepSeconds(3);
  EXPECT_FALSE(t->m_objCricleRange->activeSelf()) << "the tower's own circle goes after its moment";
  EXPECT_TRUE(eng::Input::PointerHovers()) << "the mouse never moved";
}

TEST_F(Comforts, AFingerShowsNoPreviewAndItsPressBuysAsBefore) {
  Unlock(TOWER::tower_archer);
  eng::Vec2 spot = Spots().at(0);
  Level().iOriginalCoin = 100000;
  h->TouchWorld(spot);
  BuildPreview* preview = h->Find("BuildPreview")->GetComponent<BuildPreview>();
  eng::Vec2 at = ScreenOf(kBuy + "tower_archer");
  // The press is fed without a hover before it, as a finger gives it. The frame between down and
  // up gives a preview the chance to appear wrongly, and the release at the same point completes
  // the press.
  eng::Input::FeedPointerDown(at);
  h->Step(1);
  EXPECT_FALSE(preview->objCircle->activeSelf()) << "a finger pressing a buy button does not hover it";
  eng::Input::FeedPointerUp(at);
  h->Step(2);
  EXPECT_NE(TowerAt(spot), nullptr);
}

TEST_F(Comforts, AMouseOnAWaveMarkOpensItsPanelWithTheKindsNames) {
  WavePreview* wp = h->Find("WavePreview")->GetComponent<WavePreview>();
  ASSERT_NE(wp, nullptr);
  TheStartingWaveMark* mark = WavePreview::ShowingMarks().front();
  WavePreview::Panel& panel = wp->LIST_PANEL.at(0);
  std::vector<ComingEnemies> said = ComingWaveOf(Level(), mark);
  ASSERT_FALSE(said.empty());
  ASSERT_TRUE(panel.objPanel->activeSelf()) << "the panel shows beside a showing mark, hovered or not";
  WavePreview::Row& row = panel.LIST_ROW.at(0);
  // The two bytes are the multiplication sign in UTF-8, so a count of 5 reads as that sign
  // followed by 5.
  EXPECT_EQ(row.txtCount->text, "\xC3\x97" + std::to_string(said[0].iCount));
  EXPECT_FALSE(row.txtName->gameObject()->activeSelf());
  // Kept before the hover, because the names that the hover opens make the panel wider.
  float narrow = panel.objPanel->GetComponent<eng::RectTransform>()->sizeDelta.x;

  h->HoverWorld(mark->transform().position().xy());
  EXPECT_TRUE(WavePreview::Hovered(mark));
  EXPECT_TRUE(row.txtName->gameObject()->activeSelf());
  EXPECT_EQ(row.txtName->text, EnemyRecord(said[0].eEnemy)->strName);
  EXPECT_GT(panel.objPanel->GetComponent<eng::RectTransform>()->sizeDelta.x, narrow);
  // Every row's picture and words lie inside the panel.
  eng::Rect p, r;
  ASSERT_TRUE(eng::CanvasRectOf(panel.objPanel.get(), p));
  for (eng::Component* c : {static_cast<eng::Component*>(row.txtCount.get()), static_cast<eng::Component*>(row.txtName.get()),
                            static_cast<eng::Component*>(row.txtTag.get())}) {
    ASSERT_TRUE(eng::CanvasRectOf(c->gameObject(), r));
    EXPECT_TRUE(r.x >= p.x && r.y >= p.y && r.x + r.w <= p.x + p.w && r.y + r.h <= p.y + p.h) << c->gameObject()->name;
  }
  // Each kind's picture is drawn in its row, before its count.
  eng::Picture pic;
  eng::BuildPicture(h->engine(), pic);
  eng::Canvas* canvas = eng::CanvasOf(panel.objPanel.get());
  eng::Rect rowRect, count;
  ASSERT_TRUE(eng::CanvasRectOf(row.objRow.get(), rowRect));
  ASSERT_TRUE(eng::CanvasRectOf(row.txtCount->gameObject(), count));
  // The corners span the part of the row from the panel's left edge to the count's left edge,
  // taken to screen units because draw commands are compared in those.
  eng::Vec2 lo = canvas->CanvasToScreen({p.x, rowRect.y}), hi = canvas->CanvasToScreen({count.x, rowRect.y + rowRect.h});
  const std::string picture = "Enemies/" + eng::EnumName(said[0].eEnemy) + "/walk_0";
  int drawn = 0;
  for (const eng::DrawCommand& c : pic.commands)
    if (c.kind == eng::DrawCommand::Kind::Sprite && c.sprite && c.sprite->name == picture) {
      ++drawn;
      EXPECT_TRUE(c.center.x > lo.x && c.center.x < hi.x && c.center.y > lo.y && c.center.y < hi.y)
          << picture << " drawn at " << c.center.x << "," << c.center.y << " size " << c.size.x << "x" << c.size.y;
    }
  // Without this count the loop above would pass when the picture is not drawn at all.
  EXPECT_EQ(drawn, 1) << picture;
  // Calling the wave hides the marks and their panels.
  mark->OnMouseDown();
  h->Step(2);
  EXPECT_FALSE(panel.objPanel->activeSelf());
}

// ---- keys --------------------------------------------------------------------------------------

TEST_F(Comforts, SpaceCallsTheWaveAtTheFirstShowingMarkWithTheEarlyCallBonus) {
  const int coins = Level().iOriginalCoin;
  h->PressKey(' ');
  // The bonus is paid on the key press itself, while the wave number moves from -1 to 0 only after
  // a short delay, hence the stepping before it is checked.
  EXPECT_EQ(Level().iOriginalCoin, coins + TheLevel::kEarlyCallBonus);
  EXPECT_TRUE(WavePreview::ShowingMarks().empty());
  h->StepSeconds(0.6);
  EXPECT_EQ(Level().iCurrentWave, 0);
  h->PressKey(' ');  // no mark shows while the wave runs
  EXPECT_EQ(Level().iCurrentWave, 0);
}

TEST_F(Comforts, FTogglesTheSpeedAsTheSpeedButtonDoes) {
  h->PressKey('f');
  EXPECT_EQ(eng::Time::timeScale(), 2.0f);
  // The capital letter is the same key, and the second press must bring the speed back to normal.
  h->PressKey('F');
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(Comforts, NumberKeysBuyTheNthKindOnlyWhileTheBuyBoardIsOpen) {
  // With every kind unlocked and a large purse, a key that buys nothing can only mean that the
  // board is not open.
  for (auto& ui : Boards().LIST_BUY_TOWER_UI) Unlock(ui.eTowerKind);
  Level().iOriginalCoin = 100000;
  std::vector<eng::Vec2> spots = Spots();
  ASSERT_GE(spots.size(), 3u);
  h->PressKey('1');
  EXPECT_EQ(TowerAt(spots[0]), nullptr) << "no board open: the key does nothing";
  struct Case { char key; size_t spot; };
  // Each case has a spot of its own, since a bought tower occupies its spot. The digit less '1' is
  // the index on the board: '3' gives 2, the third button.
  for (Case c : {Case{'1', 0}, Case{'3', 1}, Case{'7', 2}}) {
    h->TouchWorld(spots[c.spot]);
    TOWER kind = Boards().LIST_BUY_TOWER_UI.at(static_cast<size_t>(c.key - '1')).eTowerKind;
    int before = Level().iOriginalCoin;
    h->PressKey(c.key);
    h->Step(1);
    Tower* t = TowerAt(spots[c.spot]);
    ASSERT_NE(t, nullptr) << "key " << c.key;
    EXPECT_EQ(t->eTower, kind);
    EXPECT_EQ(Level().iOriginalCoin, before - RecordPriceToBuild(TowerRecordOf(kind), TOWER_LEVEL::level_1));
    EXPECT_FALSE(Boards().objBoardBuyTower->activeSelf());
  }
  h->TouchWorld(spots[0]);  // a tower's board, not a buy board: a number buys nothing
  h->PressKey('2');
  EXPECT_TRUE(Boards().objBoardUpradeTower->activeSelf());
}

TEST_F(Comforts, UUpgradesAndSSellsTheSelectedTower) {
  Unlock(TOWER::tower_archer);
  Level().iOriginalCoin = 100000;
  eng::Vec2 spot = Spots().at(0);
  h->TouchWorld(spot);
  h->PressKey('1');
  h->Step(1);
  Tower* t = TowerAt(spot);
  ASSERT_NE(t, nullptr);
  // The purchase closed the buy board and selected nothing, so the key has no tower to act on
  // until the spot is touched again.
  h->PressKey('u');
  EXPECT_EQ(t->eTowerLevel, TOWER_LEVEL::level_1) << "no tower selected: the key does nothing";
  h->TouchWorld(spot);
  ASSERT_TRUE(Boards().objBoardUpradeTower->activeSelf());
  // Both numbers are read before the key, because the price to upgrade belongs to the present
  // level and changes with it.
  int before = Level().iOriginalCoin, price = t->PriceToUpgradeNow();
  h->PressKey('u');
  EXPECT_EQ(t->eTowerLevel, TOWER_LEVEL::level_2);
  EXPECT_EQ(Level().iOriginalCoin, before - price);
  EXPECT_TRUE(Boards().objBoardUpradeTower->activeSelf()) << "the board stays open, as after a press";
  // The refund is read at level 2 while the tower still exists; once it is sold, t must not be
  // used, so the check afterwards looks the spot up again.
  int refund = t->PriceToSellNow();
  before = Level().iOriginalCoin;
  h->PressKey('s');
  h->Step(1);
  EXPECT_EQ(TowerAt(spot), nullptr);
  EXPECT_EQ(Level().iOriginalCoin, before + refund);
  EXPECT_FALSE(Boards().objBoardUpradeTower->activeSelf());
}

TEST_F(Comforts, QToTArmTheFivePowerUpsFromAClosedBoard) {
  TheSkillManager& skills = *TheSkillManager::Instance.get();
  UIGameplay& hud = *UIGameplay::Instance.get();
  MainCode_Gameplay& mc = *MainCode_Gameplay::Instance.get();
  // A stock of 3 keeps any key from being refused for lack of stock. The cast relies on the five
  // power-ups having the values 0 to 4, in the order of the keys.
  for (int i = 0; i < 5; ++i) TheDataManager::THE_PLAYER_DATA.SetNumberOfSkill(static_cast<POWER_UP>(i), 3);
  h->Step(1);
  for (int i = 0; i < 5; ++i) {
    // vBoardSkillPos is where the board stands when open, so being anywhere else counts as closed.
    ASSERT_NE(hud.objBoardSkill->transform().localPosition, hud.vBoardSkillPos) << "the board starts closed";
    h->PressKey(BattleKeys::kPowerUpKeys[i]);
    EXPECT_EQ(skills.eCURRENT_SKILL, static_cast<POWER_UP>(i)) << BattleKeys::kPowerUpKeys[i];
    EXPECT_EQ(mc.eCURRENT_INPUT, MainCode_Gameplay::INPUT_PLAYER::ReadyToUseSkill);
    EXPECT_NE(hud.objBoardSkill->transform().localPosition, hud.vBoardSkillPos) << "arming closes the board, as a press does";
    ASSERT_TRUE(h->PressButton("HUD/PowerUps"));  // disarm; the board opens
    ASSERT_TRUE(h->PressButton("HUD/PowerUps"));  // and closes
  }
  // Without stock the key does nothing at all.
  TheDataManager::THE_PLAYER_DATA.SetNumberOfSkill(POWER_UP::freeze, 0);
  h->PressKey('w');
  // The last round of the loop disarmed its skill, so the input was already Normal and must stay
  // so.
  EXPECT_EQ(mc.eCURRENT_INPUT, MainCode_Gameplay::INPUT_PLAYER::Normal);
  EXPECT_NE(hud.objBoardSkill->transform().localPosition, hud.vBoardSkillPos);
}

TEST_F(Comforts, KeysDoNothingWhileAPopupIsOpen) {
  ThePopupManager::Instance->Show(POP_UP::Setting);
  // The popup must be up before the keys are pressed, and the assert makes sure that the checks
  // below are not passing for want of one.
  h->Step(2);
  ASSERT_TRUE(ThePopupManager::Instance->IsShowing());
  const int coins = Level().iOriginalCoin;
  h->PressKey(' ');
  h->PressKey('f');
  h->StepSeconds(0.6);
  // A wave call pays its bonus at once, so unchanged coins show that Space was ignored even though
  // the frozen clock might hold back the wave itself.
  EXPECT_EQ(Level().iOriginalCoin, coins);
  EXPECT_EQ(Level().iCurrentWave, -1);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the popup's freeze holds";
}

}  // namespace
