// What the guardian, the mine and the poison pond put on the road, placed through a player's
// taps and touches: the soldiers' fight, their bar, death and life time; the mine's one blast;
// the pond's poison and its 10 s.
#include "battle/power_up_world.h"
#include "battle/supporter.h"

namespace power_up_test {
namespace {

// Places soldiers, mines and poison ponds with a player's touch, then steps time and reads what
// they did to the enemies around them. What was placed is found by type, so a count is right only
// if earlier rounds' objects are gone or subtracted. Anything expected to vanish is watched
// through an eng::Ref, which turns false once the object is destroyed, while a raw pointer would
// dangle. Upgrades are switched before the placing, and loops let the cooldown run out before they
// use the same power-up again.
constexpr eng::Vec2 kAt{0, 0};

TEST_F(PowerUpWorld, TheGuardianPlacesThreeSoldiersWithItsUpgradeAndTwoWithout) {
  struct Case {
    bool threeMen;
    size_t soldiers;
  };
  for (Case c : {Case{false, 2}, Case{true, 3}}) {
    SCOPED_TRACE(c.threeMen);
    Upgrade(UPGRADE::Reinforcement_2To3Man)->ACTIVED(c.threeMen);
    // The first round's soldiers are still standing in the second, so the new group is counted as
    // a difference.
    size_t before = All<Soldier>().size();
    h->audio().Clear();
    Use(POWER_UP::guardian, kAt);
    h->Step(1);
    std::vector<Soldier*> now = All<Soldier>();
    EXPECT_EQ(now.size() - before, c.soldiers);
    for (Soldier* s : now) {
      EXPECT_EQ(s->eTower, TOWER::soldier);
      EXPECT_LT(eng::Vec2::Distance(s->GetCurrentPos(), kAt), 0.6f) << "around the touch";
    }
    EXPECT_EQ(h->audio().Count("Audio/skill_soldier"), 1);
    h->StepSeconds(3.1);  // past the cooldown
  }
}

// The group's soldiers, placed at the touch, after their first frame.
struct Guardians : PowerUpWorld {
  // Returns every soldier alive, not only the new ones, so call it when no earlier group is left.
  std::vector<Soldier*> Place(eng::Vec2 at = kAt) {
    Use(POWER_UP::guardian, at);
    h->Step(1);
    return All<Soldier>();
  }
};

TEST_F(Guardians, SoldiersIdleAtTheirRallyPointUntilAWalkingEnemyComesAndFightOnlyWalkers) {
  // The flyer hovers at 0.8, nearer than the walker placed later at about 1.0, so distance cannot
  // be the reason it is left alone.
  Enemy* flyer = MakeEnemy(kAt + eng::Vec2{0.8f, 0}, 100000, ENEMY::enemy_airship);
  // Confirms that this kind really flies in the shipped data; otherwise the checks on it would
  // prove nothing.
  ASSERT_TRUE(flyer->DATA && flyer->DATA->bIsAirForece);
  std::vector<Soldier*> group = Place();
  ASSERT_FALSE(group.empty());
  h->StepSeconds(1.5);
  for (Soldier* s : group) {
    EXPECT_EQ(s->eStatus, Soldier::STATUS::Idiel);
    // Equal to the last bit, since an idle soldier has not moved at all; after the fight the walk
    // back is allowed a tiny error.
    EXPECT_EQ(s->GetCurrentPos(), s->vOldPos);
    EXPECT_EQ(s->CURRENT_ENEMY.get(), nullptr);
  }
  EXPECT_EQ(Lost(flyer), 0) << "flyers are never fought";

  Enemy* walker = MakeEnemy(kAt + eng::Vec2{1.0f, 0.1f});
  h->StepSeconds(3);
  int fighting = 0;
  // Adds 1 only for a soldier that both targets the walker and is attacking, so the sum equals the
  // group size only if all of them fight.
  for (Soldier* s : group) fighting += s->CURRENT_ENEMY.get() == walker && s->eStatus == Soldier::STATUS::Attacking;
  EXPECT_EQ(fighting, static_cast<int>(group.size()));
  EXPECT_GT(Lost(walker), 0);
  EXPECT_EQ(walker->CURRENT_SOLDIER_TARGET.get() != nullptr, true) << "the walker fights back";
  EXPECT_EQ(Lost(flyer), 0);

  // The walker falls: every soldier walks back to where it stood and idles there.
  walker->HEALTH.ReduceHp(walker->HEALTH.iCurrentHp + 1);
  h->StepSeconds(2);
  for (Soldier* s : group) {
    EXPECT_EQ(s->eStatus, Soldier::STATUS::Idiel);
    EXPECT_LT(eng::Vec2::Distance(s->GetCurrentPos(), s->vOldPos), 1e-4f);
  }
}

TEST_F(Guardians, ASoldierBelowOneHitPointShowsAnEmptyBarAndDiesAtOnceWithABloodMark) {
  std::vector<Soldier*> group = Place();
  ASSERT_GE(group.size(), 2u);
  Soldier* s = group[0];
  eng::Ref<Soldier> ref = s;
  // Taken while the soldier exists, because its parent cannot be reached through it after the next
  // frame.
  eng::Ref<eng::GameObject> holder = s->transform().parent()->gameObject();
  eng::Transform* bar = &s->m_tranHp->transform();
  int marks = ActiveIn(ITEMS_POOLING::BloodMark);
  s->iCurrentHP = 5;
  // 5 minus 8 would be -3, and a bar scaled by that would flip over; it has to stop at 0. Status
  // and blood mark are checked before any frame passes, so they must be set within this call.
  s->ReduceHP(8);
  EXPECT_EQ(bar->localScale.x, 0.0f) << "empty, never negative";
  EXPECT_EQ(s->eStatus, Soldier::STATUS::Die);
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::BloodMark), marks + 1);
  h->Step(1);
  EXPECT_FALSE(ref) << "removed at once";
  EXPECT_TRUE(holder) << "its comrade still stands";
  // Damage equal to what is left brings the soldier to exactly 0, which must kill as well.
  group[1]->ReduceHP(group[1]->iCurrentHP);
  h->Step(1);
  EXPECT_FALSE(holder) << "the group goes with its last soldier";
}

TEST_F(Guardians, SoldiersLeaveAtTheEndOfTheirLifeTimeLengthenedByTheBoughtUpgrades) {
  struct Case {
    bool plus30, plus50;
    float life;
  };
  // The bonuses add up instead of multiplying: 30 s with +30% is 39, with +50% is 45, and with
  // both 30 x 1.8 = 54, not 58.5.
  for (Case c : {Case{false, false, 30}, Case{true, false, 39}, Case{false, true, 45}, Case{true, true, 54}}) {
    SCOPED_TRACE(testing::Message() << "+30%: " << c.plus30 << ", +50%: " << c.plus50);
    Upgrade(UPGRADE::Reinforcement_MoreTimelife30Percent)->ACTIVED(c.plus30);
    Upgrade(UPGRADE::Reinforcement_MoreTimelife50Percent)->ACTIVED(c.plus50);
    Record().SetNumberOfSkill(POWER_UP::guardian, 3);
    std::vector<Soldier*> group = Place();
    ASSERT_EQ(group.size(), 2u);
    // The soldier's own field stays at 30 whatever was bought; the upgrades show only in when it
    // leaves.
    ASSERT_FLOAT_EQ(group[0]->fTimelife, 30.0f);
    // Checks 0.1 s before the end and 0.1 s after it, a margin that also covers the frame stepped
    // while placing.
    h->StepSeconds(c.life - 0.1);
    EXPECT_EQ(All<Soldier>().size(), 2u);
    h->StepSeconds(0.2);
    EXPECT_TRUE(All<Soldier>().empty());
  }
}

TEST_F(PowerUpWorld, AMineGoesOffOnceOnTheFirstEnemyAndHurtsEveryEnemyInItsBlast) {
  struct Case {
    bool bigger;  // the mine's own upgrade: its blast 25 % wider than the fire's radius
    float inside, outside;
  };
  float fire = static_cast<float>(Upgrade(UPGRADE::Skill_MoreRangeForFireFromSky)->fValueDefaul);
  ASSERT_EQ(Upgrade(UPGRADE::Skill_MoreRangeForMineOnRoad)->fValueConfig, 25);
  // Each pair stands 0.05 inside and outside the blast. With the upgrade the edge moves to 1.25
  // times the fire's radius.
  for (Case c : {Case{false, fire - 0.05f, fire + 0.05f}, Case{true, fire * 1.25f - 0.05f, fire * 1.25f + 0.05f}}) {
    SCOPED_TRACE(c.bigger);
    Upgrade(UPGRADE::Skill_MoreRangeForMineOnRoad)->ACTIVED(c.bigger);
    Record().SetNumberOfSkill(POWER_UP::mine_on_road, 1);
    Use(POWER_UP::mine_on_road, kAt);
    h->Step(1);
    ASSERT_EQ(All<Supporter>().size(), 1u);
    eng::Ref<Supporter> mine = All<Supporter>()[0];
    Enemy* near = MakeEnemy(kAt + eng::Vec2{c.inside, 0});
    Enemy* far = MakeEnemy(kAt + eng::Vec2{-c.outside, 0});
    Enemy* first = MakeEnemy({0, -3});
    // The near enemy already stands inside the blast radius, yet the mine must wait: what sets it
    // off is a touch, not the blast's reach.
    h->StepSeconds(0.5);
    ASSERT_TRUE(mine) << "nothing has touched it yet";
    landings.list.clear();
    // An explosion from the round before may still be active, so the new one is counted on top of
    // it.
    int explosions = ActiveIn(ITEMS_POOLING::Explosion_of_mine);
    MoveEnemy(first, kAt);
    h->Step(2);
    EXPECT_FALSE(mine);
    EXPECT_EQ(landings.list.size(), 1u);
    EXPECT_EQ(ActiveIn(ITEMS_POOLING::Explosion_of_mine), explosions + 1);
    EXPECT_EQ(Lost(first), 100);
    EXPECT_EQ(Lost(near), 100);
    EXPECT_EQ(Lost(far), 0);
    Enemy* second = MakeEnemy({0, 3});
    MoveEnemy(second, kAt);
    h->Step(2);
    EXPECT_EQ(Lost(second), 0) << "a mine goes off once";
    // Clears the field: two of these enemies stand on the mine's spot and would set off the next
    // one at once.
    for (Enemy* e : {near, far, first, second}) e->HEALTH.ReduceHp(e->HEALTH.iCurrentHp + 1);
    h->StepSeconds(3.1);
  }
}

TEST_F(PowerUpWorld, APondPoisonsEveryEnemyThatWalksInAndIsGoneTenSecondsAfterItWasPlaced) {
  Use(POWER_UP::poison, kAt);
  double placed = h->engine().time().time;
  h->Step(1);
  ASSERT_EQ(All<Supporter>().size(), 1u);
  eng::Ref<Supporter> pond = All<Supporter>()[0];
  EXPECT_FLOAT_EQ(pond->fTimelife, 10.0f);
  Enemy* stayedOut = MakeEnemy({0, -3});
  std::vector<Enemy*> walkers;
  // The walkers go in one after another, about a second apart, so the pond has to catch late
  // arrivals as well as the first.
  for (float x : {-0.8f, 0.0f, 0.8f}) {
    Enemy* e = MakeEnemy({x, 3});
    h->StepSeconds(1);
    MoveEnemy(e, {x, 0});
    walkers.push_back(e);
  }
  h->StepSeconds(1.1);
  for (Enemy* e : walkers) EXPECT_GT(Lost(e), 0) << "the walker at x " << e->GetCurrentPos().x;
  EXPECT_EQ(Lost(stayedOut), 0);
  // Steps to a moment measured from the placing, not by a fixed amount, so the time spent on the
  // walkers cannot shift the check. The pond must be there at 9.9 s and gone at 10.1 s.
  h->StepSeconds(placed + 9.9 - h->engine().time().time);
  EXPECT_TRUE(pond);
  h->StepSeconds(0.2);
  EXPECT_FALSE(pond);
}

}  // namespace
}  // namespace power_up_test
