// The play statistics on the real Boot scene: the result events count into the record and are
// saved, and the balance grade moves one step per start by each mode's thresholds.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/time.h"
#include "services/the_data_analytics_manager.h"

namespace {

using L = LEVEL_DIFFICIFT;

struct Analytics : ::testing::Test {
  std::unique_ptr<eng::Harness> h;

  void SetUp() override {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    eng::Time::SetTimeScale(1);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 5, .assetsRoot = KEL_TEST_ASSETS});
    ASSERT_TRUE(h->OpenScene("Boot"));
    h->Step(1);  // the record is loaded (a fresh one) on the first frame
    ASSERT_NE(keeper(), nullptr);
  }
  void TearDown() override {
    h.reset();
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }
  TheDataAnalyticsManager* keeper() { return TheDataAnalyticsManager::Instance.get(); }
  ThePlayerData& rec() { return TheDataManager::THE_PLAYER_DATA; }
  ThePlayerData OnDisk() {
    std::optional<ThePlayerData> d = TheDataManager::Instance->DeserialzerPlayerData();
    EXPECT_TRUE(d.has_value());
    return d.value_or(ThePlayerData{});
  }
};

// Battles played and victories of one mode, spread over the star counts; grades of a mode.
void SetPlayed(ThePlayerData& r, DIFFICUFT mode, int played, int wins) {
  int one = wins / 3, two = wins / 3, three = wins - one - two;
  switch (mode) {
    case DIFFICUFT::Normal:
      r.iNumberOfTimePlayed_ModeNormal = played;
      r.iNumberOfWinning_1star_ModeNormal = one;
      r.iNumberOfWinning_2star_ModeNormal = two;
      r.iNumberOfWinning_3star_ModeNormal = three;
      break;
    case DIFFICUFT::Hard:
      r.iNumberOfTimePlayed_ModeHard = played;
      r.iNumberOfWinning_1star_ModeHard = one;
      r.iNumberOfWinning_2star_ModeHard = two;
      r.iNumberOfWinning_3star_ModeHard = three;
      break;
    case DIFFICUFT::Nightmate:
      r.iNumberOfTimePlayed_ModeNightmate = played;
      r.iNumberOfWinning_1star_ModeNightmate = one;
      r.iNumberOfWinning_2star_ModeNightmate = two;
      r.iNumberOfWinning_3star_ModeNightmate = three;
      break;
  }
}
L& Grade(ThePlayerData& r, DIFFICUFT mode) {
  switch (mode) {
    case DIFFICUFT::Hard: return r.CURRENT_LEVEL_DIFFICUFT_MODE_HARD;
    case DIFFICUFT::Nightmate: return r.CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE;
    default: return r.CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL;
  }
}

TEST_F(Analytics, TheGradeMovesOneStepByTheModesThresholds) {
  struct Case {
    DIFFICUFT mode;
    L before;
    int played, wins;
    L after;
  };
  const Case cases[] = {
      {DIFFICUFT::Normal, L::Level_3, 10, 6, L::Level_4},    // 0.6 > 0.5
      {DIFFICUFT::Normal, L::Level_3, 10, 2, L::Level_2},    // 0.2 < 0.25
      {DIFFICUFT::Normal, L::Level_3, 10, 4, L::Level_3},    // 0.4 between
      {DIFFICUFT::Normal, L::Level_3, 20, 10, L::Level_3},   // exactly 0.5 does not raise
      {DIFFICUFT::Hard, L::Level_5, 10, 4, L::Level_5},      // exactly 0.4 stays
      {DIFFICUFT::Hard, L::Level_5, 5, 2, L::Level_5},       // 0.4 again, from another fraction
      {DIFFICUFT::Hard, L::Level_5, 10, 2, L::Level_5},      // exactly 0.2 stays
      {DIFFICUFT::Hard, L::Level_5, 10, 5, L::Level_6},
      {DIFFICUFT::Hard, L::Level_5, 10, 1, L::Level_4},
      {DIFFICUFT::Nightmate, L::Level_2, 10, 4, L::Level_3},  // 0.4 > 0.3
      {DIFFICUFT::Nightmate, L::Level_2, 10, 3, L::Level_2},  // exactly 0.3 stays
      {DIFFICUFT::Nightmate, L::Level_2, 10, 1, L::Level_1},
      {DIFFICUFT::Normal, L::Level_10, 10, 10, L::Level_10},  // clamped at the top
      {DIFFICUFT::Hard, L::Level_1, 10, 0, L::Level_1},       // and at the bottom
      {DIFFICUFT::Nightmate, L::Level_7, 0, 0, L::Level_7},   // never played: no ratio, no change
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::EnumName(c.mode) + " " + std::to_string(c.wins) + "/" + std::to_string(c.played) + " from " +
                 eng::EnumName(c.before));
    rec() = ThePlayerData();
    // The other modes are left unplayed at grades of their own; they must not move.
    for (DIFFICUFT m : {DIFFICUFT::Normal, DIFFICUFT::Hard, DIFFICUFT::Nightmate}) Grade(rec(), m) = L::Level_6;
    Grade(rec(), c.mode) = c.before;
    SetPlayed(rec(), c.mode, c.played, c.wins);
    keeper()->Init();
    ThePlayerData disk = OnDisk();
    for (DIFFICUFT m : {DIFFICUFT::Normal, DIFFICUFT::Hard, DIFFICUFT::Nightmate}) {
      L want = m == c.mode ? c.after : L::Level_6;
      EXPECT_EQ(Grade(rec(), m), want) << "in the record, " << eng::EnumName(m);
      EXPECT_EQ(Grade(disk, m), want) << "in the save, " << eng::EnumName(m);
    }
  }
}

TEST_F(Analytics, ResultsAreCountedPerModeAndStarsAndSavedAtOnce) {
  rec().GAME_DIFFICUFT = DIFFICUFT::Hard;
  TheEventManager::OnGameWinning.Post(3);
  ThePlayerData d = OnDisk();
  EXPECT_EQ(d.iNumberOfTimePlayed_ModeHard, 1);
  EXPECT_EQ(d.iNumberOfWinning_3star_ModeHard, 1);
  EXPECT_EQ(d.iNumberOfWinning_1star_ModeHard + d.iNumberOfWinning_2star_ModeHard, 0);
  EXPECT_EQ(d.iNumberOfTimePlayed_ModeNormal + d.iNumberOfTimePlayed_ModeNightmate, 0) << "other modes untouched";

  rec().GAME_DIFFICUFT = DIFFICUFT::Nightmate;
  TheEventManager::OnGameDefeat.Post(0);
  TheEventManager::OnGameWinning.Post(1);
  d = OnDisk();
  EXPECT_EQ(d.iNumberOfTimePlayed_ModeNightmate, 2);
  EXPECT_EQ(d.iNumberOfDefeat_ModeNightmate, 1);
  EXPECT_EQ(d.iNumberOfWinning_1star_ModeNightmate, 1);
  EXPECT_EQ(d.iNumberOfTimePlayed_ModeHard, 1);

  // A star count outside 1..3 is a battle played but no victory of a star count.
  TheEventManager::OnGameWinning.Post(0);
  d = OnDisk();
  EXPECT_EQ(d.iNumberOfTimePlayed_ModeNightmate, 3);
  EXPECT_EQ(d.iNumberOfWinning_1star_ModeNightmate + d.iNumberOfWinning_2star_ModeNightmate +
                d.iNumberOfWinning_3star_ModeNightmate,
            1);
}

// Every counter at the most a save may hold: a result and the sums stop there, never wrap.
TEST_F(Analytics, CountersAtTheirLargestStayThere) {
  constexpr int kTop = std::numeric_limits<int>::max();
  for (DIFFICUFT mode : {DIFFICUFT::Normal, DIFFICUFT::Hard, DIFFICUFT::Nightmate}) {
    SCOPED_TRACE(std::string(eng::EnumName(mode)));
    SetPlayed(rec(), mode, kTop, kTop);
    rec().iNumberOfWinning_1star_ModeNormal = rec().iNumberOfWinning_2star_ModeNormal =
        rec().iNumberOfWinning_3star_ModeNormal = kTop;
    rec().iNumberOfWinning_1star_ModeHard = rec().iNumberOfWinning_3star_ModeHard = kTop;
    rec().iNumberOfWinning_3star_ModeNightmate = rec().iNumberOfDefeat_ModeNightmate = kTop;
    rec().GAME_DIFFICUFT = mode;
    TheEventManager::OnGameWinning.Post(3);
    TheEventManager::OnGameDefeat.Post(0);
    keeper()->Calculation();
    ThePlayerData d = OnDisk();
    EXPECT_EQ(d.iNumberOfTimePlayed_ModeNormal, mode == DIFFICUFT::Normal ? kTop : d.iNumberOfTimePlayed_ModeNormal);
    EXPECT_EQ(keeper()->iNumberOfWin_ModeNormal, kTop);
    EXPECT_GE(keeper()->iNumberOfWin_ModeHard, 0);
    EXPECT_GE(keeper()->iNumberOfWin_ModeNightmate, 0);
    EXPECT_GE(d.iNumberOfDefeat_ModeNightmate, 0);
  }
}

TEST_F(Analytics, TheGradeIsReworkedOnceAStartAboutTwoSecondsIn) {
  // A player who wins most Normal battles, when the keeper first runs.
  rec().CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL = L::Level_3;
  SetPlayed(rec(), DIFFICUFT::Normal, 10, 9);
  while (rec().CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL == L::Level_3 && eng::Time::unscaledTime() < 5) h->Step();
  EXPECT_EQ(rec().CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL, L::Level_4);
  EXPECT_GE(eng::Time::unscaledTime(), 2.0f) << "not before its delay";
  EXPECT_EQ(OnDisk().CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL, L::Level_4);
  // Battles of this run count toward the next start only.
  h->StepSeconds(3);
  EXPECT_EQ(rec().CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL, L::Level_4);
}

}  // namespace
