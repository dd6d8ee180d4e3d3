#include "core/the_event_manager.h"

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
