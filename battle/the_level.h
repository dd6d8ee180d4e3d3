#pragma once
// The level runner: the battle's coins and hearts, the wave plan, the wave marks, releasing
// enemies road by road in timed groups, the boss on the last wave, and victory or defeat.
#include <vector>

#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/routine.h"
#include "platform/live.h"

class TheRoad;
class TheStartingWaveMark;
class Enemy;

class TheLevel : public eng::Component {
 public:
  // Copied into the release coroutine, so it must stay cheap and valid to copy.
  class UnitWave {
   public:
    ENEMY eEnemy = ENEMY::enemy_bad;
    int iNumberOfGroup = 0;
    int iNumberZombieOfEachGroup = 0;
    eng::Ref<TheRoad> m_TheRoad;
    eng::Ref<TheStartingWaveMark> m_WaveMark;
    void Init(ENEMY _Enemy, TheRoad* _theRoad, int _numberOfGroup, int _numberZombieOfEachGroup);
    int GetTotalZombie() const { return iNumberOfGroup * iNumberZombieOfEachGroup; }
    void ShowWaveMark() const;
  };

  class Wave {
   public:
    int iIndexOfWave = 0;
    // The number of units asked for; LIST_UNIT_WAVE may hold fewer, so loops check both.
    int iTotalRoadSameTime = 0;
    std::vector<UnitWave> LIST_UNIT_WAVE;
    void Init(int _totalRoadSameTime, int _totalGroupOfEachKindOfZombie, int _numberZombieOffEachGroup);
    int GetTotalZombieInWave() const;
    void ShowWaveMark() const;
    bool IsLastWave() const;
  };

  static inline eng::Live<TheLevel> Instance;

  KIND_OF_MAPS eKindOfMap = KIND_OF_MAPS::GlassMap;
  int iOriginalHeart = 10;
  int iOriginalCoin = 220;
  int iMAX_WAVE_CONFIG = 0;
  int iBasePriceForTowerPos = 25;
  eng::TemplateRef OBJ_BOSS;
  // A second boss, who comes with the middle wave (none when empty): a boss met again later
  // in the campaign, so that every boss is met in more than one region.
  eng::TemplateRef OBJ_MIDWAY_BOSS;
  // The level's own weight on its enemies' hit points in each mode (1: the enemy table's own),
  // so that each level sets how hard it is and how far apart its modes lie.
  float fHpScaleNormal = 1.0f, fHpScaleHard = 1.0f, fHpScaleNightmate = 1.0f;
  // What a kill pays here in each mode, as a share of the enemy table's coins: a level with few
  // build spots and well-paying kinds would otherwise fill every spot long before its last wave,
  // and a mode that pays less asks for more of its coins without asking more of its spots.
  float fCoinScaleNormal = 1.0f, fCoinScaleHard = 1.0f, fCoinScaleNightmate = 1.0f;
  std::vector<ENEMY> LIST_CONFIG_ENEMY_FOR_LEVEL;
  eng::Ref<eng::GameObject> GROUP_ROADS;
  eng::Ref<eng::GameObject> GROUP_STARTING_MARK;
  int iCurrentHeart = 0;
  // Index of the wave last started, -1 before the first.
  int iCurrentWave = -1;
  std::vector<eng::Ref<TheRoad>> LIST_THE_ROAD;
  std::vector<eng::Ref<TheStartingWaveMark>> LIST_STARTING_MARK;
  std::vector<Wave> LIST_WAVE;
  // Enemies of the current wave that have neither died nor completed the road, including those not
  // yet released.
  int iTotalNumberEnemyOfWave = 0;

  static constexpr int kEarlyCallBonus = 30;
  static constexpr float kMarkReach = 5.0f;

  int CalculationCoinForLevel() const { return iBasePriceForTowerPos * iMAX_WAVE_CONFIG; }
  int MidwayWave() const { return iMAX_WAVE_CONFIG / 2; }  // the index of the midway boss's wave
  float HpScale(DIFFICUFT mode) const;
  // An enemy's hit points in the mode being played: the table's, weighed by the level's scale.
  int ScaledHp(int tableHp) const;
  // A kill's pay here in the mode being played: the scaled share, its fractions carried over to
  // the next kill, so a scale of 0.8 pays four coins of five even for one-coin kinds.
  int PayForKill(int tableCoins);
  float fCoinsCarried = 0.0f;
  void ConfigAllWave();
  const Wave* GetWave(int index) const;
  void CheckNextWave();
  void StarNewWave();
  eng::Routine IeStartUnitWave(UnitWave unit);
  void SendBoss(const eng::TemplateRef& boss, const Wave& wave);  // on the wave's first road
  void HideAllRoadMark();
  TheStartingWaveMark* FindNeasestWaveMark(eng::Vec2 p) const;

  void HandleTouchWaveMark(TheStartingWaveMark* mark);
  void HandleEnemyCompleted(Enemy* enemy);
  void HandleEnemyWasDetroyed(Enemy* enemy);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;
};
