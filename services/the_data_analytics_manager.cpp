#include "services/the_data_analytics_manager.h"

#include "core/saturating.h"

#include <limits>

#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/templates.h"

namespace {
// The casts keep the fraction: 3 wins in 4 battles give 0.75, where integer division would give 0.
// Zero battles give a value that is not a number, which Regrade relies on.
float Ratio(int wins, int played) {
  if (played == 0) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(wins) / static_cast<float>(played);
}

// One step up above the raise threshold, one down below the lower one, within Level_1..Level_10.
// A ratio that is not a number compares false both ways: the grade stays.
LEVEL_DIFFICIFT Regrade(LEVEL_DIFFICIFT grade, float ratio, TheDataAnalyticsManager::Thresholds t) {
  int g = static_cast<int>(grade);
  const int top = static_cast<int>(LEVEL_DIFFICIFT::Level_10);
  const int bottom = static_cast<int>(LEVEL_DIFFICIFT::Level_1);
  // Both comparisons are strict, so a ratio equal to a threshold changes nothing. With kNormal,
  // 0.6 takes Level_3 to Level_4, 0.2 takes it to Level_2, and 0.5 leaves it alone. At either end
  // of the range the grade stays put.
  if (ratio > t.fRaise) {
    if (g < top) ++g;
  } else if (ratio < t.fLower) {
    if (g > bottom) --g;
  }
  return static_cast<LEVEL_DIFFICIFT>(g);
}

// Without a live data manager nothing is written out, and the change stays in the record in
// memory.
void Save() {
  if (TheDataManager* dm = TheDataManager::Instance.get()) dm->SerialzerPlayerData();
}
}  // namespace

void TheDataAnalyticsManager::Awake() {
  gameObject()->dontDestroyOnLoad = true;
  Instance.ClaimOrDestroy(this);
}

void TheDataAnalyticsManager::OnDestroy() { Instance.Release(this); }

void TheDataAnalyticsManager::OnEnable() {
  if (Instance.get() != this) return;  // a later copy, on its way out
  TheEventManager::OnGameWinning.Subscribe(this, &TheDataAnalyticsManager::GameWinning);
  TheEventManager::OnGameDefeat.Subscribe(this, &TheDataAnalyticsManager::GameDefeat);
  TheEventManager::OnGameStart.Subscribe(this, &TheDataAnalyticsManager::GameStart);
}

void TheDataAnalyticsManager::OnDisable() {
  TheEventManager::OnGameWinning.Unsubscribe(this, &TheDataAnalyticsManager::GameWinning);
  TheEventManager::OnGameDefeat.Unsubscribe(this, &TheDataAnalyticsManager::GameDefeat);
  TheEventManager::OnGameStart.Unsubscribe(this, &TheDataAnalyticsManager::GameStart);
}

// Once per start, a little after the record has loaded: battles of this run count next time.
void TheDataAnalyticsManager::Start() {
  // Keeps a rejected copy from grading a second time.
  if (Instance.get() != this) return;
  Invoke("Init", kInitDelaySeconds, [this] { Init(); });
}

void TheDataAnalyticsManager::Init() {
  Calculation();
  AutoBalance();
}

// The grades are loaded along with the counters because AutoBalance steps from them; starting from
// the Level_1 defaults would overwrite the stored progress.
void TheDataAnalyticsManager::GetDataFromStorage() {
  const ThePlayerData& r = TheDataManager::THE_PLAYER_DATA;
  iNumberOfTimePlayed_ModeNormal = r.iNumberOfTimePlayed_ModeNormal;
  iNumberOfTimePlayed_ModeHard = r.iNumberOfTimePlayed_ModeHard;
  iNumberOfTimePlayed_ModeNightmate = r.iNumberOfTimePlayed_ModeNightmate;
  iNumberOfWinning_1star_ModeNormal = r.iNumberOfWinning_1star_ModeNormal;
  iNumberOfWinning_2star_ModeNormal = r.iNumberOfWinning_2star_ModeNormal;
  iNumberOfWinning_3star_ModeNormal = r.iNumberOfWinning_3star_ModeNormal;
  iNumberOfWinning_1star_ModeHard = r.iNumberOfWinning_1star_ModeHard;
  iNumberOfWinning_2star_ModeHard = r.iNumberOfWinning_2star_ModeHard;
  iNumberOfWinning_3star_ModeHard = r.iNumberOfWinning_3star_ModeHard;
  iNumberOfWinning_1star_ModeNightmate = r.iNumberOfWinning_1star_ModeNightmate;
  iNumberOfWinning_2star_ModeNightmate = r.iNumberOfWinning_2star_ModeNightmate;
  iNumberOfWinning_3star_ModeNightmate = r.iNumberOfWinning_3star_ModeNightmate;
  CURRENT_LEVEL_DIFFICUFT_NORMAL = r.CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL;
  CURRENT_LEVEL_DIFFICUFT_HARD = r.CURRENT_LEVEL_DIFFICUFT_MODE_HARD;
  CURRENT_LEVEL_DIFFICUFT_NIGHTMATE = r.CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE;
}

void TheDataAnalyticsManager::Calculation() {
  GetDataFromStorage();
  // Each stored counter may be as large as an int holds: the sums stop there too.
  iNumberOfWin_ModeNormal = AddClamped(
      AddClamped(iNumberOfWinning_1star_ModeNormal, iNumberOfWinning_2star_ModeNormal), iNumberOfWinning_3star_ModeNormal);
  iNumberOfWin_ModeHard = AddClamped(AddClamped(iNumberOfWinning_1star_ModeHard, iNumberOfWinning_2star_ModeHard),
                                     iNumberOfWinning_3star_ModeHard);
  iNumberOfWin_ModeNightmate =
      AddClamped(AddClamped(iNumberOfWinning_1star_ModeNightmate, iNumberOfWinning_2star_ModeNightmate),
                 iNumberOfWinning_3star_ModeNightmate);
  fRatioOfVictory_ModeNormal = Ratio(iNumberOfWin_ModeNormal, iNumberOfTimePlayed_ModeNormal);
  fRatioOfVictory_ModeHard = Ratio(iNumberOfWin_ModeHard, iNumberOfTimePlayed_ModeHard);
  fRatioOfVictory_ModeNightmate = Ratio(iNumberOfWin_ModeNightmate, iNumberOfTimePlayed_ModeNightmate);
}

void TheDataAnalyticsManager::AutoBalance() {
  CURRENT_LEVEL_DIFFICUFT_NORMAL = Regrade(CURRENT_LEVEL_DIFFICUFT_NORMAL, fRatioOfVictory_ModeNormal, kNormal);
  CURRENT_LEVEL_DIFFICUFT_HARD = Regrade(CURRENT_LEVEL_DIFFICUFT_HARD, fRatioOfVictory_ModeHard, kHard);
  CURRENT_LEVEL_DIFFICUFT_NIGHTMATE =
      Regrade(CURRENT_LEVEL_DIFFICUFT_NIGHTMATE, fRatioOfVictory_ModeNightmate, kNightmate);
  ThePlayerData& r = TheDataManager::THE_PLAYER_DATA;
  r.CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL = CURRENT_LEVEL_DIFFICUFT_NORMAL;
  r.CURRENT_LEVEL_DIFFICUFT_MODE_HARD = CURRENT_LEVEL_DIFFICUFT_HARD;
  r.CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE = CURRENT_LEVEL_DIFFICUFT_NIGHTMATE;
  Save();
}

void TheDataAnalyticsManager::GameWinning(int _star) {
  ThePlayerData& r = TheDataManager::THE_PLAYER_DATA;
  int* played = nullptr;
  int* byStars[3] = {};
  switch (r.GAME_DIFFICUFT) {
    case DIFFICUFT::Normal:
      played = &r.iNumberOfTimePlayed_ModeNormal;
      byStars[0] = &r.iNumberOfWinning_1star_ModeNormal;
      byStars[1] = &r.iNumberOfWinning_2star_ModeNormal;
      byStars[2] = &r.iNumberOfWinning_3star_ModeNormal;
      break;
    case DIFFICUFT::Hard:
      played = &r.iNumberOfTimePlayed_ModeHard;
      byStars[0] = &r.iNumberOfWinning_1star_ModeHard;
      byStars[1] = &r.iNumberOfWinning_2star_ModeHard;
      byStars[2] = &r.iNumberOfWinning_3star_ModeHard;
      break;
    case DIFFICUFT::Nightmate:
      played = &r.iNumberOfTimePlayed_ModeNightmate;
      byStars[0] = &r.iNumberOfWinning_1star_ModeNightmate;
      byStars[1] = &r.iNumberOfWinning_2star_ModeNightmate;
      byStars[2] = &r.iNumberOfWinning_3star_ModeNightmate;
      break;
  }
  if (played) {
    *played = AddClamped(*played, 1);
    if (_star >= 1 && _star <= 3) *byStars[_star - 1] = AddClamped(*byStars[_star - 1], 1);
  }
  Save();
}

void TheDataAnalyticsManager::GameDefeat(int /*_star*/) {
  ThePlayerData& r = TheDataManager::THE_PLAYER_DATA;
  switch (r.GAME_DIFFICUFT) {
    case DIFFICUFT::Normal:
      r.iNumberOfTimePlayed_ModeNormal = AddClamped(r.iNumberOfTimePlayed_ModeNormal, 1);
      r.iNumberOfDefeat_ModeNormal = AddClamped(r.iNumberOfDefeat_ModeNormal, 1);
      break;
    case DIFFICUFT::Hard:
      r.iNumberOfTimePlayed_ModeHard = AddClamped(r.iNumberOfTimePlayed_ModeHard, 1);
      r.iNumberOfDefeat_ModeHard = AddClamped(r.iNumberOfDefeat_ModeHard, 1);
      break;
    case DIFFICUFT::Nightmate:
      r.iNumberOfTimePlayed_ModeNightmate = AddClamped(r.iNumberOfTimePlayed_ModeNightmate, 1);
      r.iNumberOfDefeat_ModeNightmate = AddClamped(r.iNumberOfDefeat_ModeNightmate, 1);
      break;
  }
  Save();
}

// Battles are counted when their result arrives, so a start changes nothing.
void TheDataAnalyticsManager::GameStart(int /*_star*/) {}

KEL_REGISTER_COMPONENT(TheDataAnalyticsManager);
