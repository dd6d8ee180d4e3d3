#include "core/the_event_manager.h"
#include "platform/resets.h"

void TheEventManager::ClearAll() {
  OnEnemyIsDetroyOnRoad.Clear();
  OnEnemyCompletedRoad.Clear();
  OnEnemyIsBorn.Clear();
  OnEnemyHitRocket.Clear();
  OnRocketHit.Clear();
  OnStartWave.Clear();
  OnUpdateBoardInfo.Clear();
  OnUpdateSkillBoard.Clear();
  OnOpenUIPopup.Clear();
  OnCloseUIPopup.Clear();
  OnBuyHeroes.Clear();
  OnUnlockTower.Clear();
  OnTouchWaveMark.Clear();
  OnGameWinning.Clear();
  OnGameDefeat.Clear();
  OnGameStart.Clear();
  OnUsedPower.Clear();
}

// Nobody subscribed: a subscriber of the last game may be gone.
KEL_RESET_AT_TEARDOWN(event_hub, [] { TheEventManager::ClearAll(); });
