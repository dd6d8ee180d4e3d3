// Towers in a headless battle: when they attack, whom they reach, volleys, splash, upgrades.
#include "battle/bullets.h"
#include "battle/tower_kinds.h"
#include "tests/towers/tower_world.h"

namespace {
constexpr float kStep = 1.0f / 60.0f;
}

using TowerAttack = TowerWorld;

// Built through the boards on a touched spot; an instant-hit gunner shows when the attack lands.
TEST_F(TowerAttack, FirstAttackComesHalfASecondAfterTheTowerIsBuilt) {
  Unlock(TOWER::tower_gunmen);
  Enemy* e = MakeEnemy({1.0f, 0});
  eng::GameObject* spot = PlaceSpot({0, 0});
  h->Step(1);
  level->iOriginalCoin = BuildPrice(TOWER::tower_gunmen);
  Tower* t = BuyOnSpot(TOWER::tower_gunmen, spot);
  ASSERT_NE(t, nullptr);
  h->StepSeconds(0.45);
  EXPECT_EQ(Damage(e), 0) << "no attack before 0.5 s";
  h->StepSeconds(0.1);
  EXPECT_EQ(Damage(e), t->DamageNow()) << "exactly one attack at 0.5 s";
}

struct RangeCase {
  float distance;
  bool hit;
};
class TowerRange : public TowerWorld, public ::testing::WithParamInterface<RangeCase> {};

// Only enemies strictly closer than the range are targeted.
TEST_P(TowerRange, TargetsOnlyEnemiesStrictlyInsideTheRange) {
  Tower* t = PlaceTower(TOWER::tower_gunmen, {0, 0});
  h->Step(1);
  ASSERT_EQ(t->fCurrentRange, 2.5f) << "the case table assumes the authored level-1 range";
  Enemy* e = MakeEnemy({GetParam().distance, 0});
  h->StepSeconds(2.0);
  EXPECT_EQ(Damage(e) > 0, GetParam().hit) << "enemy at " << GetParam().distance;
}
INSTANTIATE_TEST_SUITE_P(Distances, TowerRange,
                         ::testing::Values(RangeCase{2.49f, true}, RangeCase{2.5f, false}, RangeCase{2.51f, false}),
                         [](const auto& info) {
                           return "At" + std::to_string(static_cast<int>(info.param.distance * 100 + 0.5f)) + "Hundredths";
                         });

// Pausing stops every attack although the repeating calls go on; play resumes them.
TEST_F(TowerAttack, NoAttackWhileTheBattleIsNotPlaying) {
  Tower* t = PlaceTower(TOWER::tower_gunmen, {0, 0});
  Enemy* e = MakeEnemy({1.0f, 0});
  TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Pausing;
  h->StepSeconds(2.0);
  EXPECT_EQ(Damage(e), 0);
  TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Playing;
  h->StepSeconds(1.0);
  EXPECT_GT(Damage(e), 0);
  EXPECT_EQ(Damage(e) % t->DamageNow(), 0);
}

class ArcherVolley : public TowerWorld {
 protected:
  // An archer raised to level 3 with four arrows a volley, and a counter of arrows fired.
  Tower* archer = nullptr;
  std::vector<bool> was;
  int fired = 0;

  void MakeArcher() {
    Record(TOWER::tower_archer)->NUMBER_OF_BULLET[2] = 4;
    archer = PlaceTower(TOWER::tower_archer, {0, 0});
    h->Step(1);
    level->iOriginalCoin = 100000;
    archer->UpgradeTower();
    archer->UpgradeTower();
    ASSERT_EQ(archer->eTowerLevel, TOWER_LEVEL::level_3);
    was.assign(PoolObjects(ITEMS_POOLING::Bullet_TowerArcher).size(), false);
  }
  void StepCounting(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      h->Step(1);
      auto arrows = PoolObjects(ITEMS_POOLING::Bullet_TowerArcher);
      for (size_t k = 0; k < arrows.size(); ++k) {
        bool on = arrows[k]->activeInHierarchy();
        fired += on && !was[k];
        was[k] = on;
      }
    }
  }
};

TEST_F(ArcherVolley, FiresTheRecordsCountOfArrowsAFifthOfASecondApart) {
  MakeArcher();
  MakeEnemy({2.0f, 0});
  StepCounting(0.5f);   // the upgrade restarted the timer: the volley starts now
  StepCounting(0.65f);  // 0, 0.2, 0.4, 0.6 s (the next volley is due at 0.7 s)
  EXPECT_EQ(fired, 4);
}

TEST_F(ArcherVolley, StopsWhenItsTargetDies) {
  MakeArcher();
  Enemy* e = MakeEnemy({2.0f, 0});
  StepCounting(0.5f);
  StepCounting(0.3f);  // two arrows are out
  ASSERT_EQ(fired, 2);
  e->HEALTH.ReduceHp(10000000);
  ASSERT_FALSE(e->isInGameplay());
  StepCounting(0.6f);
  EXPECT_EQ(fired, 2) << "no arrow after the target left play";
}

// A rocket's explosion hurts every enemy whose body point is closer than 0.65 to where it
// lands, its own target included, once.
TEST_F(TowerAttack, RocketSplashReachesBodiesCloserThanItsRadius) {
  h->StepSeconds(1.2);  // the pooled rockets are armed a second after the pools are made
  Tower* t = PlaceTower(TOWER::tower_rocket_laucher, {-2.0f, 0});
  Enemy* target = MakeEnemy({0.5f, 0});
  Enemy* near = MakeEnemy({5, 0});
  Enemy* far = MakeEnemy({5, 1});
  eng::GameObject* rocket = nullptr;
  for (int i = 0; i < 240; ++i) {
    // Keep the two bystanders at 0.6 and 0.7 from the rocket; it lands where it last was.
    for (auto* g : PoolObjects(ITEMS_POOLING::Bullet_RocketLaucher))
      if (g->activeInHierarchy()) rocket = g;
    if (rocket && rocket->activeInHierarchy()) {
      eng::Vec2 p = rocket->transform().position().xy();
      MoveEnemy(near, p + eng::Vec2{0, -0.6f});
      MoveEnemy(far, p + eng::Vec2{0.7f, 0});
    }
    h->Step(1);
    if (rocket && !rocket->activeInHierarchy()) break;
  }
  ASSERT_NE(rocket, nullptr) << "no rocket was fired";
  ASSERT_FALSE(rocket->activeInHierarchy()) << "the rocket never landed";
  EXPECT_EQ(Damage(target), t->DamageNow());
  EXPECT_EQ(Damage(near), t->DamageNow());
  EXPECT_EQ(Damage(far), 0);
  EXPECT_EQ(ActiveIn(ITEMS_POOLING::Explosion_of_Rocket), 1);
}

// Thunder: the arc, the flash by level, then the damage.
TEST_F(TowerAttack, ThunderFlashesOnTheTargetAndHitsAtOnce) {
  Tower* t = PlaceTower(TOWER::tower_thunder, {0, 0});
  Enemy* e = MakeEnemy({1.5f, 0.5f});
  h->StepSeconds(0.52);
  auto* thunder = static_cast<TowerElectric*>(t);
  ASSERT_TRUE(thunder->m_objThunder);
  EXPECT_TRUE(thunder->m_objThunder->activeSelf());
  EXPECT_EQ(thunder->m_objThunder->transform().localScale.x, 2.0f);
  EXPECT_EQ(thunder->m_objThunder->transform().position().xy(), e->BodyPoint());
  EXPECT_FLOAT_EQ(thunder->m_objThunder->transform().position().z, e->BodyPoint3().z - 0.02f)
      << "the flash stands just in front of the body it strikes";
  EXPECT_EQ(Damage(e), t->DamageNow());
  h->StepSeconds(0.25);
  EXPECT_FALSE(thunder->m_objThunder->activeSelf()) << "the flash lasts 0.2 s";
}

// Each kind shows its level's look; the glow only at level 4.
TEST_F(TowerAttack, LevelLooksFollowTheLevel) {
  level->iOriginalCoin = 1000000;
  auto* archer = static_cast<TowerArcher*>(PlaceTower(TOWER::tower_archer, {-3, 0}));
  auto* stone = static_cast<TowerStone*>(PlaceTower(TOWER::tower_cannonner, {3, 0}));
  h->Step(1);
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(archer->sprTowerRender->sprite, archer->LIST_TOWER_SPRITE[static_cast<size_t>(l)]);
    EXPECT_EQ(archer->objEffMagicCircle->activeSelf(), l == 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stone->LIST_TOWER_LEVEL[static_cast<size_t>(i)]->activeSelf(), i == l);
    archer->UpgradeTower();
    stone->UpgradeTower();
  }
  EXPECT_EQ(archer->eTowerLevel, TOWER_LEVEL::level_4);
}

// An upgrade without the coins logs, asks for the note and changes nothing.
TEST_F(TowerAttack, UpgradeWithoutTheCoinsShowsTheNote) {
  Tower* t = PlaceTower(TOWER::tower_archer, {0, 0});
  h->Step(1);
  level->iOriginalCoin = t->PriceToUpgradeNow() - 1;
  t->UpgradeTower();
  EXPECT_EQ(t->eTowerLevel, TOWER_LEVEL::level_1);
  EXPECT_EQ(level->iOriginalCoin, t->PriceToUpgradeNow() - 1);
  EXPECT_TRUE(eng::Log::Contains("NOT ENOUGHT COIN"));
  EXPECT_EQ(popups.NotesAsked(), 1);
  ASSERT_EQ(popups.notes.size(), 1u);
  EXPECT_EQ(popups.notes[0], NoteMessages::NOTE::NotEnoughtCoin);
}

// A tower template whose looks are broken is refused when it loads, naming the file and field.
TEST(TowerTemplate, MissingLevelLooksAreAClearError) {
  struct Case {
    const char* fields;
    const char* field;
  };
  for (Case c : {Case{R"("LIST_TOWER_SPRITE": ["Towers/archer_1", "Towers/archer_2", "Towers/archer_3"])", "LIST_TOWER_SPRITE"},
                 Case{R"("LIST_TOWER_SPRITE": ["Towers/archer_1", "Towers/archer_2", "Towers/archer_3", "Towers/nope"])",
                      "LIST_TOWER_SPRITE"},
                 Case{R"("m_sprArcher_attack": "Towers/nope")", "m_sprArcher_attack"}}) {
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    std::string text = std::string(R"({"name": "t", "components": [{"type": "TowerArcher", "fields": {)") + c.fields +
                       R"(, "eTower": "tower_archer"}}]})";
    eng::LoadError err;
    auto t = eng::Template::Parse(text, "broken_tower.json", "Towers/broken_tower", err);
    EXPECT_EQ(t, nullptr) << c.fields;
    EXPECT_EQ(err.file, "broken_tower.json");
    EXPECT_NE(err.path.find(c.field), std::string::npos) << err.ToString();
  }
}

// At the top level the thunder tower strikes with both of its level-4 arcs, and a bigger flash.
TEST_F(TowerAttack, TopLevelThunderUsesTwoArcs) {
  level->iOriginalCoin = 1000000;
  auto* t = static_cast<TowerElectric*>(PlaceTower(TOWER::tower_thunder, {0, 0}));
  h->Step(1);
  for (int i = 0; i < 3; ++i) t->UpgradeTower();
  ASSERT_EQ(t->eTowerLevel, TOWER_LEVEL::level_4);
  EXPECT_EQ(t->m_MainTheElectric1.get(), t->LIST_ELECTRIC_LEVEL[3].get());
  EXPECT_EQ(t->m_MainTheElectric2.get(), t->LIST_ELECTRIC_LEVEL[4].get());
  MakeEnemy({1.0f, -1.0f});
  h->StepSeconds(0.5);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(t->LIST_ELECTRIC_LEVEL[i]->gameObject()->activeSelf(), i >= 3) << "arc " << i;
  EXPECT_EQ(t->m_objThunder->transform().localScale.x, 3.0f);
  h->StepSeconds(0.2);
  EXPECT_FALSE(t->LIST_ELECTRIC_LEVEL[3]->gameObject()->activeSelf()) << "an arc shows for 0.13 s";
}

// The witch shows her attack picture for 0.3 s, then turns to face the side of her target.
TEST_F(TowerAttack, TheWitchTurnsToHerTarget) {
  auto* t = static_cast<TowerMagic*>(PlaceTower(TOWER::tower_magic, {0, 0}));
  Enemy* e = MakeEnemy({1.5f, 0});
  h->StepSeconds(0.52);
  EXPECT_EQ(t->m_WitchSpriterRenderer->sprite, t->m_spriteWitch_attack);
  h->StepSeconds(0.3);
  EXPECT_EQ(t->m_WitchSpriterRenderer->sprite, t->m_spriteWitch_normal);
  EXPECT_EQ(t->m_WitchSpriterRenderer->transform().localEulerAngles.y, 180.0f) << "target on the right";
  MoveEnemy(e, {-1.5f, 0});
  h->StepSeconds(t->fCurrentFireRate + 0.5f);
  EXPECT_EQ(t->m_WitchSpriterRenderer->transform().localEulerAngles.y, 0.0f) << "target on the left";
}

// The gunner's flash points the way of the shot.
TEST_F(TowerAttack, GunnerFlashFollowsTheDirectionOfTheShot) {
  auto* g = static_cast<TowerGunner*>(PlaceTower(TOWER::tower_gunmen, {0, 0}));
  struct Case {
    eng::Vec2 enemy;
    eng::GameObject* fire;
  };
  for (Case c : {Case{{2, 1}, g->objFire_0.get()}, Case{{2, -1}, g->objFire_45.get()}, Case{{1, -2}, g->objFire_90.get()},
                 Case{{-2, 1}, g->objFire_180.get()}, Case{{-2, -1}, g->objFire_135.get()},
                 Case{{-1, -2}, g->objFire_90.get()}, Case{{0, -2}, g->objFire_90.get()}})
    EXPECT_EQ(g->ChooseFire({0, 0}, c.enemy), c.fire) << c.enemy.x << "," << c.enemy.y;
}
