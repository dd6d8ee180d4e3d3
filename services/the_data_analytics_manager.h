#pragma once
// The play statistics: battles played, victories by stars and defeats per difficulty mode,
// counted from the battle's result events into the player record; and once per start a
// balance grade per mode, one step up or down from the victory ratio, stored there too.
// Nothing is sent anywhere.
#include "platform/live.h"
#include "platform/object.h"
#include "core/the_enum_manager.h"

class TheDataAnalyticsManager : public eng::Component {
 public:
  static inline eng::Live<TheDataAnalyticsManager> Instance;

  LEVEL_DIFFICIFT CURRENT_LEVEL_DIFFICUFT_NORMAL = LEVEL_DIFFICIFT::Level_1;
  LEVEL_DIFFICIFT CURRENT_LEVEL_DIFFICUFT_HARD = LEVEL_DIFFICIFT::Level_1;
  LEVEL_DIFFICIFT CURRENT_LEVEL_DIFFICUFT_NIGHTMATE = LEVEL_DIFFICIFT::Level_1;

  int iNumberOfTimePlayed_ModeNormal = 0, iNumberOfTimePlayed_ModeHard = 0, iNumberOfTimePlayed_ModeNightmate = 0;
  int iNumberOfWinning_1star_ModeNormal = 0, iNumberOfWinning_2star_ModeNormal = 0,
      iNumberOfWinning_3star_ModeNormal = 0;
  int iNumberOfWinning_1star_ModeHard = 0, iNumberOfWinning_2star_ModeHard = 0, iNumberOfWinning_3star_ModeHard = 0;
  int iNumberOfWinning_1star_ModeNightmate = 0, iNumberOfWinning_2star_ModeNightmate = 0,
      iNumberOfWinning_3star_ModeNightmate = 0;
  int iNumberOfWin_ModeNormal = 0, iNumberOfWin_ModeHard = 0, iNumberOfWin_ModeNightmate = 0;
  // Victories per battle played; not a number for a mode never played (its grade then stays).
  float fRatioOfVictory_ModeNormal = 0, fRatioOfVictory_ModeHard = 0, fRatioOfVictory_ModeNightmate = 0;

  // The grade goes up above the first ratio and down below the second (single precision, so
  // a ratio of exactly 4 in 10 equals the 0.4 threshold).
  struct Thresholds {
    float fRaise, fLower;
  };
  static constexpr Thresholds kNormal{0.5f, 0.25f}, kHard{0.4f, 0.2f}, kNightmate{0.3f, 0.2f};
  static constexpr float kInitDelaySeconds = 2;

  void GameWinning(int _star);
  void GameDefeat(int _star);
  void GameStart(int _star);
  void Init();
  void GetDataFromStorage();
  void Calculation();
  void AutoBalance();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
};
