#pragma once
// The battle's event hub: seventeen named events, process-wide. Parts post what happened to
// them; the parts that care subscribe when enabled and unsubscribe when disabled.
#include "core/game_event.h"
#include "core/the_enum_manager.h"
#include "platform/math.h"

// Only pointers to these two types pass through the hub, so declaring them is enough and their
// headers need not be included.
class Enemy;
class TheStartingWaveMark;

class TheEventManager {
 public:
  // Handler kinds.
  using EnemyEvent = GameEvent<Enemy*>;
  using EventOfWeapon = GameEvent<eng::Vec2, int>;  // _pos, _damage
  using GameEvent_ = GameEvent<>;
  using EventOfWaveMark = GameEvent<TheStartingWaveMark*>;
  using EVENT_OF_GAMESTATUS = GameEvent<int>;  // _star
  using UsedSkill = GameEvent<POWER_UP, eng::Vec2>;  // _powerUp, _pos

  static inline EnemyEvent OnEnemyIsDetroyOnRoad;
  static inline EnemyEvent OnEnemyCompletedRoad;
  static inline EnemyEvent OnEnemyIsBorn;
  static inline EnemyEvent OnEnemyHitRocket;
  static inline EventOfWeapon OnRocketHit;
  static inline GameEvent_ OnStartWave;
  static inline GameEvent_ OnUpdateBoardInfo;
  static inline GameEvent_ OnUpdateSkillBoard;
  static inline GameEvent_ OnOpenUIPopup;
  static inline GameEvent_ OnCloseUIPopup;
  static inline GameEvent_ OnBuyHeroes;
  static inline GameEvent_ OnUnlockTower;
  static inline EventOfWaveMark OnTouchWaveMark;
  static inline EVENT_OF_GAMESTATUS OnGameWinning;
  static inline EVENT_OF_GAMESTATUS OnGameDefeat;
  static inline EVENT_OF_GAMESTATUS OnGameStart;
  // A power-up landed: enemies near the point take its effect. Posted by the power-up board
  // (freeze), a landing fireball and an exploding mine.
  static inline UsedSkill OnUsedPower;

  static void PostEvent_OnEnemyIsDetroyOnRoad(Enemy* _enemy) { OnEnemyIsDetroyOnRoad.Post(_enemy); }
  static void PostEvent_OnEnemyCompletedRoad(Enemy* _enemy) { OnEnemyCompletedRoad.Post(_enemy); }
  static void PostEvent_OnEnemyIsBorn(Enemy* _enemy) { OnEnemyIsBorn.Post(_enemy); }
  static void PostEvent_OnEnemyHitRocket(Enemy* _enemy) { OnEnemyHitRocket.Post(_enemy); }
  static void PostEvent_RocketHit(eng::Vec2 _pos, int _damage) { OnRocketHit.Post(_pos, _damage); }
  static void PostGameEvent_OnStartWave() { OnStartWave.Post(); }
  static void PostGameEvent_OnUpdateBoardInfo() { OnUpdateBoardInfo.Post(); }
  static void PostGameEvent_OnUpdateSkillBoard() { OnUpdateSkillBoard.Post(); }
  static void PostGameEvent_OnOpenUIPopup() { OnOpenUIPopup.Post(); }
  static void PostGameEvent_OnCloseUIPopup() { OnCloseUIPopup.Post(); }
  static void PostGameEvent_OnBuyHeroes() { OnBuyHeroes.Post(); }
  static void PostGameEvent_OnUnlockTower() { OnUnlockTower.Post(); }
  static void PostGameEvent_OnTouchWaveMark(TheStartingWaveMark* _wavemark) { OnTouchWaveMark.Post(_wavemark); }
  static void EventGameWinning(int _star) { OnGameWinning.Post(_star); }
  static void EventGameDefeat(int _star) { OnGameDefeat.Post(_star); }
  static void EventGameStart(int _star) { OnGameStart.Post(_star); }
  static void PostPowerUpEvent(POWER_UP _powerUp, eng::Vec2 _pos) { OnUsedPower.Post(_powerUp, _pos); }

  // Drops every subscription (a fresh process, for tests).
  static void ClearAll();
};
