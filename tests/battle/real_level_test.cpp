// The battle on the real content: the Boot scene's managers, then the battle scene with the
// shipped level 1 (its own roads, marks, kinds and tuning), headless with a fixed seed.
#include <gtest/gtest.h>

#include "battle/enemy.h"
#include "battle/the_enemy_pooling.h"
#include "battle/hud/the_button_tower.h"
#include "battle/the_level.h"
#include "battle/the_starting_wave_mark.h"
#include "battle/tower_records.h"
#include "core/player_data_xml.h"
#include "core/the_data_manager.h"
#include "core/the_encryption_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/enum.h"
#include "platform/files.h"
#include "platform/time.h"
#include "services/the_popup_manager.h"

namespace {

using Status = TheGameStatusManager::GAME_STATUS;

// Plays battles on the shipped levels from start to end, without a window and with a fixed seed.
// Open boots the managers, writes the level index and difficulty into the shared player data and
// loads the battle scene; the tests then touch wave marks and step frames until the battle is won
// or lost. The level, the enemy pool and the popups are reached through their singletons, so Open
// has to run before any helper. The player data, time scale and log level are static and outlive
// the harness, so TearDown sets the level index and the other two back.
struct RealLevel : ::testing::Test {
  std::unique_ptr<eng::Harness> h;
  // Has to return void because the ASSERT macros leave the function with a plain return. The index
  // and mode are written after Boot and before the battle scene loads, so that the scene starts
  // with them.
  void Open(int levelIndex, DIFFICUFT mode) {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    eng::Log::Clear();
    eng::Time::SetTimeScale(1);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 11, .assetsRoot = KEL_TEST_ASSETS});
    ASSERT_TRUE(h->OpenScene("Boot"));
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = levelIndex;
    TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = mode;
    eng::SceneManager::LoadScene("Gameplay");
    h->Step(2);
    ASSERT_NE(TheLevel::Instance.get(), nullptr);
    // With the 1.0 s below this makes 1.5 s, past the 1.2 s at which the tutorial opens.
    h->StepSeconds(0.5);
    // The first level's tutorial opens after 1.2 s; a player closes it.
    h->StepSeconds(1.0);
    if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->Hide(POP_UP::Tutorial);
  }
  void TearDown() override {
    // The game goes first, so nothing of the battle is still alive when the shared values change.
    h.reset();
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
    eng::Time::SetTimeScale(1);
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }
  TheLevel& level() { return *TheLevel::Instance.get(); }
  // Gives the first mark now visible, or null when none is, so callers check before they touch it.
  TheStartingWaveMark* ShownMark() {
    for (auto& m : level().LIST_STARTING_MARK)
      if (m && m->gameObject()->activeInHierarchy()) return m.get();
    return nullptr;
  }
  // Copies the pointers out, so a caller can kill enemies in its loop without disturbing a walk
  // over the pool's own list.
  std::vector<Enemy*> InPlay() {
    std::vector<Enemy*> out;
    for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY)
      if (r) out.push_back(r.get());
    return out;
  }
};

TEST_F(RealLevel, LevelOneIsWonByKillingEveryEnemyOfEveryWave) {
  Open(0, DIFFICUFT::Normal);
  EXPECT_FALSE(eng::Log::Contains("has no road")) << "its roads are there, registered after the runner's first frame";
  EXPECT_EQ(level().iOriginalCoin, level().iBasePriceForTowerPos * level().iMAX_WAVE_CONFIG);
  EXPECT_EQ(level().iCurrentHeart, level().iOriginalHeart);
  ASSERT_EQ(static_cast<int>(level().LIST_WAVE.size()), level().iMAX_WAVE_CONFIG);
  for (int wave = 0; wave < level().iMAX_WAVE_CONFIG; ++wave) {
    TheStartingWaveMark* mark = ShownMark();
    ASSERT_NE(mark, nullptr) << "wave " << wave;
    // Despite its name this field is the running purse: it holds the starting coins and also takes
    // the bonus of 30.
    int coins = level().iOriginalCoin;
    h->TouchWorld(mark->transform().position().xy());
    EXPECT_EQ(level().iOriginalCoin, coins + 30) << "a call before the countdown ends pays the bonus";
    h->StepSeconds(0.5);
    ASSERT_EQ(level().iCurrentWave, wave);
    const int planned = level().GetWave(wave)->GetTotalZombieInWave();
    EXPECT_EQ(level().iTotalNumberEnemyOfWave, planned);
    int killed = 0;  // enemies off the map take no damage: they die once they walk into play
    // At most 7200 frames, 120 s at 60 a second, so a wave that never ends fails the count below
    // instead of hanging the run.
    for (int i = 0; i < 120 * 60 && level().iTotalNumberEnemyOfWave > 0; ++i) {
      h->Step(1);
      for (Enemy* e : InPlay()) {
        // One point more than the enemy has left kills in a single blow. An enemy still off the
        // map ignores it and is struck again on the next frame.
        e->HEALTH.ReduceHp(e->HEALTH.iCurrentHp + 1);
        // Read after the blow, so only a real death adds 1. The total matches the plan only if a
        // dead enemy has left the list by the next frame.
        killed += !e->ALIVE;
      }
    }
    EXPECT_EQ(killed, planned) << "wave " << wave << " released exactly its plan";
    // Gives the level a frame to show the next wave's mark or, after the last wave, to declare the
    // victory.
    h->Step(1);
  }
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(Status::Victory));
  EXPECT_EQ(level().iCurrentHeart, level().iOriginalHeart);
}

TEST_F(RealLevel, TheSaveOnDiskHoldsEveryKindTheOpenedLevelUnlocks) {
  Open(6, DIFFICUFT::Normal);  // level 7: opens the kinds of levels up to 7, not those of 9
  ThePlayerData onDisk;
  std::string file, plain, why;
  // Goes through the file itself, read, decrypted and parsed in turn, since the live record could
  // be right while the save is not.
  ASSERT_TRUE(eng::Files::ReadAllText(TheDataManager::Instance->PATH_OF_PLAYER_DATA_XML, file));
  ASSERT_TRUE(TheEncryptionManager::DecryptData(file, plain, why)) << why;
  ASSERT_TRUE(PlayerDataXml::Read(plain, onDisk, why)) << why;
  int opened = 0, shut = 0;
  ASSERT_NE(TheButtonTower::Instance.get(), nullptr);
  for (const auto& board : TheButtonTower::Instance->LIST_BUY_TOWER_UI) {  // the kinds a player can buy
    const TOWER kind = board.eTowerKind;
    const TowerData* data = TowerRecordOf(kind);
    if (!data) continue;
    // The limit is inclusive: at level 7 a kind that unlocks at 7 is open and one that unlocks at
    // 9 is shut.
    const bool opens = RecordLevelToUnlock(data) <= PlayedLevelNumber();
    EXPECT_EQ(onDisk.CheckUnlockTower(kind), opens) << eng::EnumName(kind);
    EXPECT_EQ(PlayerHasUnlocked(kind), opens) << eng::EnumName(kind);
    (opens ? opened : shut) += 1;
  }
  // Both groups must have members; otherwise the loop would have checked only one side of the
  // rule.
  EXPECT_GT(opened, 0);
  EXPECT_GT(shut, 0);
}

TEST_F(RealLevel, UndefendedEnemiesTakeTheHeartsAndTheBattleIsLost) {
  Open(1, DIFFICUFT::Hard);
  ASSERT_NE(ShownMark(), nullptr);
  h->TouchWorld(ShownMark()->transform().position().xy());
  // The cap is 108000 frames, 30 minutes of game time at 60 a second, so a battle that cannot be
  // lost still ends the test.
  for (int i = 0; i < 30 * 60 * 60 && !TheGameStatusManager::CurrentStatus(Status::Gameover); ++i) {
    h->Step(1);
    // Calls each wave as soon as its mark shows, without waiting for the countdown.
    if (TheStartingWaveMark* m = ShownMark()) h->TouchWorld(m->transform().position().xy());
  }
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(Status::Gameover));
  // Exactly 0: enemies that arrive with the last heart must not push the count below it.
  EXPECT_EQ(level().iCurrentHeart, 0);
}

}  // namespace

namespace {
// A level index outside the campaign (a save written by a later version, or edited) opens the
// first level, and the log says so.
TEST_F(RealLevel, ALevelIndexOutsideTheCampaignOpensTheFirstLevelVisibly) {
  eng::Log::Clear();
  Open(9999, DIFFICUFT::Normal);
  // Indices start at 0 and level names at 1, so index 9999 looks for LEVEL_10000 and the fallback,
  // index 0, is LEVEL_1.
  EXPECT_EQ(level().gameObject()->name, "LEVEL_1");
  EXPECT_TRUE(eng::Log::Contains("there is no level index 9999 (Levels/LEVEL_10000) in the campaign"));
}
}  // namespace
