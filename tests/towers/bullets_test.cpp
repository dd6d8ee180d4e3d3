// Projectiles: the arc, the arrow's turn, landing times, the flask's delay, the arming rule.
#include <cmath>

#include "battle/bullets.h"
#include "tests/towers/tower_world.h"

TEST(BezierArc, EndsAtBothPointsAndRaisesTheMiddle) {
  eng::Vec2 a{-2, 1}, b{4, -1};
  EXPECT_EQ(Bezier::GetBezier(a, b, 0, 3), a);
  EXPECT_EQ(Bezier::GetBezier(a, b, 1, 3), b);
  eng::Vec2 mid = Bezier::GetBezier(a, b, 0.5f, 3);
  EXPECT_FLOAT_EQ(mid.x, 1.0f);
  EXPECT_FLOAT_EQ(mid.y, 0.0f + 1.5f);
  EXPECT_EQ(Bezier::vHigh, (eng::Vec2{1, 3}));
}

using Projectiles = TowerWorld;
// Towers that only lend their record stand out of reach of the enemies here.
constexpr eng::Vec2 kAside{-7, 4};

TEST_F(Projectiles, AnArrowTurnsAlongItsFlightWithoutDividingByZero) {
  eng::GameObject* go = PoolObjects(ITEMS_POOLING::Bullet_TowerArcher).front();
  auto* arrow = go->GetComponent<BulletArcher>();
  struct Case {
    eng::Vec2 from, to;
    float angle;
  };
  for (Case c : {Case{{0, 0}, {1, 1}, 45}, Case{{0, 0}, {-1, 0}, 180}, Case{{0, 0}, {-1, -1}, 225}}) {
    arrow->Rotation(c.from, c.to);
    EXPECT_NEAR(go->transform().eulerAngles().z, c.angle, 0.1f);
  }
  arrow->Rotation({0, 0}, {0, 2});
  EXPECT_TRUE(std::isfinite(arrow->alphal));
  EXPECT_LT(arrow->alphal, 90.0f);
  EXPECT_GT(arrow->alphal, 89.9f);
  arrow->Rotation({0, 0}, {0, -2});
  EXPECT_GT(arrow->alphal, -90.0f);
  EXPECT_LT(arrow->alphal, -89.9f);
}

TEST_F(Projectiles, AStoneLandsOnTheBodyAfterItsFlightTimeAndCracksTheGround) {
  h->StepSeconds(1.1);  // armed
  Tower* t = PlaceTower(TOWER::tower_cannonner, kAside);
  Enemy* e = MakeEnemy({1.5f, 0});
  eng::GameObject* go = PoolObjects(ITEMS_POOLING::Bullet_TowerStone).front();
  auto* stone = go->GetComponent<BulletStone>();
  stone->fSpeed = 2;
  stone->Shot({0, 1}, e, t);
  go->SetActive(true);
  h->StepSeconds(0.49);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(Damage(e), 0);
  h->StepSeconds(0.03);
  EXPECT_FALSE(go->activeSelf()) << "lands 0.5 s after the shot";
  EXPECT_EQ(Damage(e), t->DamageNow());
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::CrackHole), 1);
  // where the last frame of its flight left it: within one frame's travel of the body point
  EXPECT_LT(eng::Vec2::Distance(go->transform().position().xy(), e->BodyPoint()), 0.25f);
}

TEST_F(Projectiles, AFlaskExplodesAndHitsThreeTenthsOfASecondAfterLanding) {
  h->StepSeconds(1.1);
  Tower* t = PlaceTower(TOWER::tower_poison, kAside);
  Enemy* e = MakeEnemy({1.5f, 0});
  eng::GameObject* go = PoolObjects(ITEMS_POOLING::Bullet_Posion).front();
  auto* flask = go->GetComponent<BulletArcher>();
  flask->fSpeed = 2;
  flask->Shot({0, 1}, e, t);
  go->SetActive(true);
  h->StepSeconds(0.55);
  EXPECT_FALSE(flask->bShot) << "landed";
  EXPECT_TRUE(go->activeSelf()) << "but lingers";
  EXPECT_EQ(Damage(e), 0);
  h->StepSeconds(0.3);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(Damage(e), t->DamageNow());
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::Explosion_Poision), 1);
}

// Within a second of their first activation projectiles are not armed: turning them off then
// delivers nothing but an arrow's hit.
TEST_F(Projectiles, UnarmedProjectilesDeliverNoArrivalEffect) {
  Tower* t = PlaceTower(TOWER::tower_cannonner, kAside);
  Enemy* e = MakeEnemy({1.5f, 0});
  eng::GameObject* stone = PoolObjects(ITEMS_POOLING::Bullet_TowerStone).front();
  stone->GetComponent<BulletStone>()->Shot({0, 1}, e, t);
  stone->SetActive(true);
  stone->SetActive(false);
  EXPECT_EQ(Damage(e), 0);
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::CrackHole), 0);
  eng::GameObject* arrow = PoolObjects(ITEMS_POOLING::Bullet_TowerArcher).front();
  arrow->GetComponent<BulletArcher>()->Shot({0, 1}, e, t);
  arrow->SetActive(true);
  arrow->SetActive(false);
  EXPECT_EQ(Damage(e), t->DamageNow()) << "an arrow hits whether armed or not";
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::BowDetail), 0);
}

// An arrow whose target is gone still lands where it was last seen and sticks in the ground.
TEST_F(Projectiles, AnArrowWhoseTargetDiedSticksInTheGround) {
  h->StepSeconds(1.1);
  Tower* t = PlaceTower(TOWER::tower_archer, kAside);
  Enemy* e = MakeEnemy({2, 0});
  eng::GameObject* go = PoolObjects(ITEMS_POOLING::Bullet_TowerArcher).front();
  go->GetComponent<BulletArcher>()->Shot({0, 1}, e, t);
  go->SetActive(true);
  h->StepSeconds(0.1);
  e->HEALTH.ReduceHp(10000000);
  h->StepSeconds(1.0);
  EXPECT_FALSE(go->activeSelf());
  ASSERT_EQ(ActiveIn(ITEMS_POOLING::BowDetail), 1);
  for (auto* d : PoolObjects(ITEMS_POOLING::BowDetail)) {
    if (d->activeSelf()) {
      EXPECT_LT(eng::Vec2::Distance(d->transform().position().xy(), {2, 0}), 0.1f);
    }
  }
}

// A bolt flies straight at its speed, hits and returns to its pool.
TEST_F(Projectiles, AMagicBoltHitsWhenItReachesItsTarget) {
  Tower* t = PlaceTower(TOWER::tower_magic, kAside);
  Enemy* e = MakeEnemy({3.0f, 0});
  eng::GameObject* go = PoolObjects(ITEMS_POOLING::Bullet_TowerMagic).front();
  auto* bolt = go->GetComponent<BulletMove>();
  bolt->fSpeed = 6;
  bolt->Shot({0, 0}, e, t);
  go->SetActive(true);
  h->StepSeconds(0.45);
  EXPECT_EQ(Damage(e), 0);
  h->StepSeconds(0.1);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(Damage(e), t->DamageNow());
}
