// The skill board through a player's taps and touches: arming, the stock and its save, the
// cooldown, the freeze's reach, the fire from the sky, and a battle frozen under a popup.
#include "battle/hud/power_up_aim.h"
#include "battle/power_up_world.h"
#include "platform/draw/renderers.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "services/the_popup_manager.h"

namespace power_up_test {
namespace {

// Works the skill board as a player would, by tapping buttons and touching points on the map, then
// checks the input mode, the stock, the sounds and the enemies. The usual path is to write the
// stock into the player record, refresh the board, arm a power-up and touch the map; Use takes the
// power-up and the point in one call. Stock and cooldown outlast a single use, so a test that uses
// the same power-up again must first step past its 3 s cooldown.
struct Refusal {
  const char* name;
  int stock;
  bool cooling;  // a use of the same power-up has just started its cooldown
};

TEST_F(PowerUpWorld, ArmingWithoutStockOrDuringTheCooldownDoesNothingAndPlaysNothing) {
  for (Refusal c : {Refusal{"no stock", 0, false}, Refusal{"cooling down", 3, true}}) {
    SCOPED_TRACE(c.name);
    Record().SetNumberOfSkill(POWER_UP::freeze, c.stock);
    // The stock was written straight into the record, so the board has to be told to read it
    // again.
    Skills().HandleUpdateUIStatus();
    // This use takes the stock from 3 to 2, so the refusal below can come only from the cooldown
    // and not from an empty stock.
    if (c.cooling) Use(POWER_UP::freeze, {0, 0});
    ASSERT_EQ(Controller().eCURRENT_INPUT, Input::Normal);
    // In the cooling case the use has already left the board open, so the HUD button is tapped
    // only when it is shut.
    if (!BoardOpen()) Tap("HUD/PowerUps");
    // Starts from a known value, so the check after the tap shows that the refused button wrote
    // nothing here.
    Skills().eCURRENT_SKILL = POWER_UP::Null;
    std::string icon = Skills().imaMainIcon->sprite;
    // Drops the sounds of the use and of opening the board; what is counted later belongs to the
    // refused tap alone.
    h->audio().Clear();
    Tap(ButtonPath(POWER_UP::freeze));
    EXPECT_EQ(Controller().eCURRENT_INPUT, Input::Normal);
    EXPECT_EQ(Skills().eCURRENT_SKILL, POWER_UP::Null);
    EXPECT_EQ(Skills().imaMainIcon->sprite, icon);
    EXPECT_TRUE(BoardOpen()) << "the board stays open";
    EXPECT_TRUE(h->audio().OneShots().empty());
    h->StepSeconds(3.1);  // the next case starts with the cooldown over
  }
}

TEST_F(PowerUpWorld, TheLastOneUsedIsSavedAtOnceGreysTheButtonAndShowsZero) {
  Record().SetNumberOfSkill(POWER_UP::poison, 1);
  Skills().HandleUpdateUIStatus();
  Arm(POWER_UP::poison);
  EXPECT_EQ(Controller().eCURRENT_INPUT, Input::ReadyToUseSkill);
  EXPECT_EQ(Skills().imaMainIcon->sprite, "PowerUps/button_poison") << "the main icon shows what is armed";
  EXPECT_FALSE(BoardOpen()) << "arming closes the board";
  h->TouchWorld({1, 0.5f});
  EXPECT_EQ(Controller().eCURRENT_INPUT, Input::Normal);
  // Reads the save back instead of the live record, with no further steps after the touch: a stock
  // lowered only in memory would fail here.
  std::optional<ThePlayerData> saved = TheDataManager::Instance->DeserialzerPlayerData();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->iSkillPoison, 0);
  TheSkillManager::PowerUpUI& ui = Ui(POWER_UP::poison);
  // The colour is compared with the button's own grey, so a restyled board does not break the
  // test.
  EXPECT_EQ(ui.buCall->GetComponent<eng::Image>()->color, ui.coGray);
  EXPECT_EQ(ui.txtCurrentValue->text, "0");
  EXPECT_EQ(Skills().imaMainIcon->sprite, Skills().sprMainIcon);
  EXPECT_TRUE(BoardOpen()) << "the board opens again after the use";
}

TEST_F(PowerUpWorld, ASecondUseInsideTheCooldownIsRefusedEvenWithStockLeft) {
  Record().SetNumberOfSkill(POWER_UP::freeze, 5);
  Use(POWER_UP::freeze, {0, 0});
  ASSERT_EQ(Record().iSkillFreeze, 4);
  CircleTime& circle = *Ui(POWER_UP::freeze).thisCircleTime.get();
  ASSERT_FLOAT_EQ(circle.fTimeLife, 3.0f);
  EXPECT_NEAR(circle.m_Image->fillAmount, 1.0f, 0.02f) << "the circle is full as the cooldown starts";
  // At 2.5 s of the 3 s cooldown the second use must be refused; 0.6 s later, at 3.1 s, the third
  // goes through. The stock therefore runs 5, 4, 4, 3.
  h->StepSeconds(2.5);
  EXPECT_GT(circle.m_Image->fillAmount, 0.0f);
  Use(POWER_UP::freeze, {0, 0});
  EXPECT_EQ(Record().iSkillFreeze, 4);
  EXPECT_EQ(Controller().eCURRENT_INPUT, Input::Normal);
  h->StepSeconds(0.6);
  EXPECT_FLOAT_EQ(circle.m_Image->fillAmount, 0.0f) << "empty when ready";
  Use(POWER_UP::freeze, {0, 0});
  EXPECT_EQ(Record().iSkillFreeze, 3);
}

TEST_F(PowerUpWorld, AFreezeReachesExactlyThreeUnits) {
  // The point a touch at (1, 0.5) lands on, read back through the camera as the game reads it.
  h->TouchWorld({1, 0.5f});
  eng::Vec2 p = Controller().vInputMouse;
  // One enemy stands exactly on the limit and the other 0.01 beyond it on the opposite side, so
  // the reach must include 3.0 itself.
  Enemy* at3 = MakeEnemy(p + eng::Vec2{3.0f, 0});
  Enemy* at301 = MakeEnemy(p + eng::Vec2{-3.01f, 0});
  Record().SetNumberOfSkill(POWER_UP::freeze, 1);
  h->audio().Clear();
  // An exact comparison on purpose: if rounding had moved the enemy off 3.0, the test would no
  // longer be about the limit.
  ASSERT_EQ(eng::Vec2::Distance(at3->GetCurrentPos(), p), 3.0f);
  ASSERT_GT(eng::Vec2::Distance(at301->GetCurrentPos(), p), 3.0f);
  Use(POWER_UP::freeze, {1, 0.5f});
  // The distances above were measured from p, so they hold only if the second touch lands on the
  // very same point.
  ASSERT_EQ(Controller().vInputMouse, p);
  EXPECT_TRUE(at3->bIsFreeze);
  EXPECT_FALSE(at301->bIsFreeze);
  EXPECT_EQ(h->audio().Count("Audio/skill_freeze"), 1);
}

TEST_F(PowerUpWorld, SevenFireballsFallApartAroundTheTouchAndHurtOnlyWithinTheirRadius) {
  eng::Vec2 p{0, 0};
  std::vector<Enemy*> crowd;
  // Nine columns by five rows, 45 enemies one unit apart, reaching past the landing area on each
  // side so that both hits and misses occur.
  for (float x = -4; x <= 4; x += 1)
    for (float y = -2.5f; y <= 1.5f; y += 1) crowd.push_back(MakeEnemy({x, y}));
  // The mine's upgrade widens the mine only.
  Upgrade(UPGRADE::Skill_MoreRangeForMineOnRoad)->ACTIVED(true);
  Use(POWER_UP::fire_of_lord, p);
  // Seven landings 0.3 s apart span 1.8 s, which leaves about 2.2 s for the first fall and for the
  // last fireball to be put away.
  h->StepSeconds(4);
  std::vector<Landings::Landing> fire;
  for (auto& l : landings.list)
    if (l.kind == POWER_UP::fire_of_lord) fire.push_back(l);
  ASSERT_EQ(fire.size(), 7u);
  // The upgrade's default value is the radius without that upgrade. It is read from the record, so
  // retuning the fire does not break the test.
  float radius = static_cast<float>(Upgrade(UPGRADE::Skill_MoreRangeForFireFromSky)->fValueDefaul);
  for (size_t i = 0; i < fire.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(std::abs(fire[i].at.x - p.x), 1.5f);
    EXPECT_TRUE(fire[i].at.y == p.y || fire[i].at.y == p.y - 1) << "never above the touch";
    // Landings are noticed on whole frames, so a gap may be off by one frame of 1/60 s; the 1e-6
    // absorbs rounding.
    if (i > 0) {
      EXPECT_NEAR(fire[i].time - fire[i - 1].time, 0.3, 1.0 / 60 + 1e-6);
    }
  }
  for (Enemy* e : crowd) {
    int hits = 0;
    // Counts each landing that covers this enemy, as the damage adds up: one inside three blasts
    // must have lost 300, one outside them all 0.
    for (auto& l : fire) hits += eng::Vec2::Distance(e->GetCurrentPos(), l.at) < radius;
    EXPECT_EQ(Lost(e), 100 * hits) << "the enemy at " << e->GetCurrentPos().x << ", " << e->GetCurrentPos().y;
  }
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::FireFromSky), 0) << "every fireball has landed";
}

TEST_F(PowerUpWorld, UnderAPopupTheMapTouchGoesToThePopupAndThePowerUpStaysArmed) {
  Record().SetNumberOfSkill(POWER_UP::freeze, 2);
  Enemy* e = MakeEnemy({0, 0});
  Arm(POWER_UP::freeze);
  ThePopupManager::Instance->Show(POP_UP::Note);
  h->Step(1);
  h->TouchWorld({0, 0});
  EXPECT_EQ(Record().iSkillFreeze, 2);
  EXPECT_FALSE(e->bIsFreeze);
  EXPECT_EQ(Controller().eCURRENT_INPUT, Input::ReadyToUseSkill);
  ThePopupManager::Instance->Hide(POP_UP::Note);
  h->Step(1);
  // The same touch at the same place now works without arming again, so the popup alone held it
  // back and the armed state survived.
  h->TouchWorld({0, 0});
  EXPECT_EQ(Record().iSkillFreeze, 1);
  EXPECT_TRUE(e->bIsFreeze);
}

TEST_F(PowerUpWorld, TheArmedPowerUpsAimFollowsThePointerInItsColourAndReach) {
  PowerUpAim* aim = All<PowerUpAim>().at(0);
  eng::GameObject* ring = aim->objAim.get();
  ASSERT_NE(ring, nullptr);
  h->Step(1);
  EXPECT_FALSE(ring->activeSelf()) << "nothing armed, no aim";
  for (POWER_UP p : {POWER_UP::freeze, POWER_UP::guardian}) {
    SCOPED_TRACE(eng::EnumName(p));
    Arm(p);
    eng::Vec2 over{2, -1};
    // The pointer is fed in screen pixels, so the world point goes through the camera first; the
    // small tolerance below covers the way there and back.
    eng::Input::FeedPointerMove(Controller().m_CameraMain->WorldToScreenPoint({over.x, over.y, 0}));
    h->Step(1);
    ASSERT_TRUE(ring->activeSelf());
    EXPECT_LT(eng::Vec2::Distance(ring->transform().position().xy(), over), 1e-3f);
    const PowerUpAim::Look* look = aim->LookOf(p);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(aim->m_ring->color, look->color);
    EXPECT_FLOAT_EQ(aim->m_ring->transform().localScale.x, look->fReach);
    EXPECT_EQ(aim->m_icon->sprite, look->sprIcon);
    // Using the power-up also clears the armed state, so the next round can arm a different one.
    h->TouchWorld(over);
    h->Step(1);
    EXPECT_FALSE(ring->activeSelf()) << "used: the aim goes";
  }
  // The ring must show the same reach the freeze really has, or the player would aim by a wrong
  // circle.
  EXPECT_FLOAT_EQ(aim->LookOf(POWER_UP::freeze)->fReach, Enemy::kFreezeReach);
}

TEST_F(PowerUpWorld, ATouchOnAnEnemyDropsTheArmedPowerUpThere) {
  Enemy* e = MakeEnemy({2, -1});
  Record().SetNumberOfSkill(POWER_UP::freeze, 1);
  // Touches the enemy's body point, not the position that distances are measured from; the freeze
  // must still catch it.
  Use(POWER_UP::freeze, e->BodyPoint());
  EXPECT_TRUE(e->bIsFreeze);
  EXPECT_EQ(Record().iSkillFreeze, 0);
}

}  // namespace
}  // namespace power_up_test
