#pragma once
// The one current battle status, kept across scene changes. Leaving play for a victory or a
// defeat asks for the popup of the same name 2.0 seconds later.
class TheGameStatusManager {
 public:
  enum class GAME_STATUS : int { Loading = 0, Playing = 1, Pausing = 2, Victory = 3, Gameover = 4 };

  static inline GAME_STATUS CURRENT_STATUS = GAME_STATUS::Loading;

  static void SetGameStatus(GAME_STATUS eGameStatus);
  static bool CurrentStatus(GAME_STATUS eGameStatus) { return CURRENT_STATUS == eGameStatus; }

  static constexpr float kEndPopupDelay = 2.0f;
};
