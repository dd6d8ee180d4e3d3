#include "battle/the_level.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/battle_links.h"
#include "battle/enemy.h"
#include "battle/enemy_move.h"
#include "services/sfx.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/the_road.h"
#include "battle/the_starting_wave_mark.h"
#include "platform/log.h"
#include "core/config/enemies_data.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "platform/test_signals.h"

using Status = TheGameStatusManager::GAME_STATUS;

// ---- unit waves and waves ---------------------------------------------------------------------

void TheLevel::UnitWave::Init(ENEMY _Enemy, TheRoad* _theRoad, int _numberOfGroup, int _numberZombieOfEachGroup) {
  eEnemy = _Enemy;
  m_TheRoad = _theRoad;
  iNumberOfGroup = _numberOfGroup;
  iNumberZombieOfEachGroup = _numberZombieOfEachGroup;
  TheLevel* level = TheLevel::Instance.get();
  // The mark belongs to the start of the road, its point 0. It stays null without a level, a road
  // or a mark within reach, and ShowWaveMark then does nothing.
  m_WaveMark = level && _theRoad ? level->FindNeasestWaveMark(_theRoad->PointAt(0)) : nullptr;
}

void TheLevel::UnitWave::ShowWaveMark() const {
  if (TheStartingWaveMark* m = m_WaveMark.get()) m->gameObject()->SetActive(true);
}

// Without roads or enemy kinds the wave keeps an empty unit list and a total of 0, although
// iTotalRoadSameTime is already set. Roads are drawn with repetition, so two units of a wave can
// share a road and a mark.
void TheLevel::Wave::Init(int _totalRoadSameTime, int _totalGroupOfEachKindOfZombie, int _numberZombieOffEachGroup) {
  iTotalRoadSameTime = _totalRoadSameTime;
  TheLevel* level = TheLevel::Instance.get();
  if (!level || level->LIST_THE_ROAD.empty() || level->LIST_CONFIG_ENEMY_FOR_LEVEL.empty()) return;
  for (int i = 0; i < _totalRoadSameTime; ++i) {
    // Two independent draws, the road first.
    int r = eng::Random::Range(0, static_cast<int>(level->LIST_THE_ROAD.size()));
    int k = eng::Random::Range(0, static_cast<int>(level->LIST_CONFIG_ENEMY_FOR_LEVEL.size()));
    UnitWave unit;
    unit.Init(level->LIST_CONFIG_ENEMY_FOR_LEVEL[static_cast<size_t>(k)], level->LIST_THE_ROAD[static_cast<size_t>(r)].get(),
              _totalGroupOfEachKindOfZombie, _numberZombieOffEachGroup);
    LIST_UNIT_WAVE.push_back(unit);
  }
}

int TheLevel::Wave::GetTotalZombieInWave() const {
  int n = 0;
  for (auto& u : LIST_UNIT_WAVE) n += u.GetTotalZombie();
  return n;
}

void TheLevel::Wave::ShowWaveMark() const {
  for (auto& u : LIST_UNIT_WAVE) u.ShowWaveMark();
}

// Compares with the size of LIST_WAVE, so the answer holds only once ConfigAllWave has added the
// whole plan. With 10 waves the last index is 9.
bool TheLevel::Wave::IsLastWave() const {
  TheLevel* level = TheLevel::Instance.get();
  return level && iIndexOfWave == static_cast<int>(level->LIST_WAVE.size()) - 1;
}

// ---- the level -------------------------------------------------------------------------------

void TheLevel::Reflect(eng::Fields& f) {
  f.Field("eKindOfMap", eKindOfMap);
  f.Field("iOriginalHeart", iOriginalHeart);
  f.Field("iMAX_WAVE_CONFIG", iMAX_WAVE_CONFIG);
  f.Field("iBasePriceForTowerPos", iBasePriceForTowerPos);
  f.Field("OBJ_BOSS", OBJ_BOSS);
  f.Field("OBJ_MIDWAY_BOSS", OBJ_MIDWAY_BOSS);
  f.Field("fHpScaleNormal", fHpScaleNormal);
  f.Field("fHpScaleHard", fHpScaleHard);
  f.Field("fHpScaleNightmate", fHpScaleNightmate);
  f.Field("fCoinScaleNormal", fCoinScaleNormal);
  f.Field("fCoinScaleHard", fCoinScaleHard);
  f.Field("fCoinScaleNightmate", fCoinScaleNightmate);
  f.Field("LIST_CONFIG_ENEMY_FOR_LEVEL", LIST_CONFIG_ENEMY_FOR_LEVEL);
  f.Field("GROUP_ROADS", GROUP_ROADS);
  f.Field("GROUP_STARTING_MARK", GROUP_STARTING_MARK);
  // A level without these never ends or is won at second 0.
  f.Check(iOriginalHeart >= 1, "iOriginalHeart", "at least 1 heart");
  f.Check(iMAX_WAVE_CONFIG >= 1, "iMAX_WAVE_CONFIG", "at least 1 wave");
  f.Check(!LIST_CONFIG_ENEMY_FOR_LEVEL.empty(), "LIST_CONFIG_ENEMY_FOR_LEVEL", "at least one kind of enemy");
  f.Check(iMAX_WAVE_CONFIG <= 1000, "iMAX_WAVE_CONFIG", "at most 1000 waves");
  for (auto [name, scale] : {std::pair{"fHpScaleNormal", fHpScaleNormal}, std::pair{"fHpScaleHard", fHpScaleHard},
                             std::pair{"fHpScaleNightmate", fHpScaleNightmate}})
    f.Check(scale >= 0.1f && scale <= 10.0f, name, "a hit-point scale from 0.1 to 10");
  for (auto [name, scale] : {std::pair{"fCoinScaleNormal", fCoinScaleNormal}, std::pair{"fCoinScaleHard", fCoinScaleHard},
                             std::pair{"fCoinScaleNightmate", fCoinScaleNightmate}})
    f.Check(scale >= 0.0f && scale <= 10.0f, name, "a share of the table's coins from 0 to 10");
  f.Check(iBasePriceForTowerPos >= 0 && iBasePriceForTowerPos <= 1000000, "iBasePriceForTowerPos", "a price from 0 to 1000000");
}

namespace {
// Of a level's three weights, the one for `mode`.
float ForMode(DIFFICUFT mode, float normal, float hard, float nightmate) {
  return mode == DIFFICUFT::Hard ? hard : mode == DIFFICUFT::Nightmate ? nightmate : normal;
}
}  // namespace

float TheLevel::HpScale(DIFFICUFT mode) const { return ForMode(mode, fHpScaleNormal, fHpScaleHard, fHpScaleNightmate); }

int TheLevel::ScaledHp(int tableHp) const {
  const float scale = HpScale(TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(tableHp) * scale)));
}

int TheLevel::PayForKill(int tableCoins) {
  const float scale = ForMode(TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT, fCoinScaleNormal, fCoinScaleHard, fCoinScaleNightmate);
  fCoinsCarried += static_cast<float>(tableCoins) * scale;
  // A hair over the whole number counts as it, so that 3 x 0.1 + ... does not lose a coin.
  const int pay = static_cast<int>(std::floor(fCoinsCarried + 1e-4f));
  fCoinsCarried -= static_cast<float>(pay);
  return pay;
}

void TheLevel::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  // Roads add themselves to this list when they start, so it has to be emptied before that.
  LIST_THE_ROAD.clear();
  LIST_STARTING_MARK.clear();
}

void TheLevel::OnDestroy() { Instance.Release(this); }

void TheLevel::OnEnable() {
  TheEventManager::OnTouchWaveMark.Subscribe(this, &TheLevel::HandleTouchWaveMark);
  TheEventManager::OnEnemyCompletedRoad.Subscribe(this, &TheLevel::HandleEnemyCompleted);
  TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(this, &TheLevel::HandleEnemyWasDetroyed);
}

void TheLevel::OnDisable() {
  TheEventManager::OnTouchWaveMark.Unsubscribe(this, &TheLevel::HandleTouchWaveMark);
  TheEventManager::OnEnemyCompletedRoad.Unsubscribe(this, &TheLevel::HandleEnemyCompleted);
  TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(this, &TheLevel::HandleEnemyWasDetroyed);
}

void TheLevel::Start() {
  if (Instance.get() != this) return;
  if (TheEnemyPooling* pools = TheEnemyPooling::Instance.get()) pools->Init(LIST_CONFIG_ENEMY_FOR_LEVEL);
  iCurrentHeart = iOriginalHeart;
  // Replaces the field's default: a base price of 25 and 10 waves give 250 coins.
  iOriginalCoin = CalculationCoinForLevel();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  TheEventManager::PostGameEvent_OnStartWave();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  TheEventManager::EventGameStart(0);
  TheGameStatusManager::SetGameStatus(Status::Playing);
  // The delay lets the roads register first; waves drawn from an empty road list would have no
  // units.
  Invoke("ConfigAllWave", 0.5f, [this] { ConfigAllWave(); });
}

void TheLevel::ConfigAllWave() {
  // The roads register at their own first frame, after this runner's: by now every one has,
  // and without one no wave can ever come or end.
  if (LIST_THE_ROAD.empty())
    eng::Log::Error("the level '" + gameObject()->name + "' has no road (GROUP_ROADS holds no TheRoad); no wave can run");
  // Enemies per wave are roads * groups * group size: 1 * 4 * 5 = 20 for indices 0 to 4, 40 up to
  // 8, 60 up to 18, and 3 * 5 * 6 = 90 from 19 on.
  LIST_WAVE.clear();
  for (int i = 0; i < iMAX_WAVE_CONFIG; ++i) {
    Wave w;
    w.iIndexOfWave = i;
    LIST_WAVE.push_back(w);
    // Waves grow in steps: more roads at once, then bigger groups.
    if (i <= 4) LIST_WAVE.back().Init(1, 4, 5);
    else if (i <= 8) LIST_WAVE.back().Init(2, 4, 5);
    else if (i <= 18) LIST_WAVE.back().Init(3, 4, 5);
    else LIST_WAVE.back().Init(3, 5, 6);
  }
  CheckNextWave();
}

// The pointer leads into LIST_WAVE and is valid until that list is changed. Null for an index out
// of range is how CheckNextWave learns that no wave is left.
const TheLevel::Wave* TheLevel::GetWave(int index) const {
  if (index < 0 || index >= static_cast<int>(LIST_WAVE.size())) return nullptr;
  return &LIST_WAVE[static_cast<size_t>(index)];
}

// Does nothing while enemies of the wave remain. iCurrentWave starts at -1, so the first call
// after planning shows the marks of wave 0. Once the plan is used up, at least one heart left
// means victory.
void TheLevel::CheckNextWave() {
  if (iTotalNumberEnemyOfWave > 0) return;
  iTotalNumberEnemyOfWave = 0;
  if (const Wave* next = GetWave(iCurrentWave + 1)) {
    next->ShowWaveMark();
    return;
  }
  TheGameStatusManager::SetGameStatus(iCurrentHeart >= 1 ? Status::Victory : Status::Gameover);
}

// kMarkReach is the starting best, so a mark exactly 5 units away is not found. Marks at 4 and
// then 2 units shrink best to 4 and then 2, and the second one is returned.
TheStartingWaveMark* TheLevel::FindNeasestWaveMark(eng::Vec2 p) const {
  float best = kMarkReach;
  TheStartingWaveMark* found = nullptr;
  for (auto& ref : LIST_STARTING_MARK) {
    TheStartingWaveMark* m = ref.get();
    if (!m) continue;
    float d = eng::Vec2::Distance(m->transform().position().xy(), p);
    if (d < best) {
      best = d;
      found = m;
    }
  }
  return found;
}

void TheLevel::HandleTouchWaveMark(TheStartingWaveMark* mark) {
  // The bonus is for calling the wave before the mark's count is complete. A null mark earns
  // nothing, but the wave still starts.
  if (mark && !mark->IsCountComplete) {
    iOriginalCoin += kEarlyCallBonus;
    if (TheObjPoolingManager* pm = TheObjPoolingManager::Instance.get())
      eng::Instantiate(pm->objCoinGift, mark->transform().position());
    PlaySfx(SFX::ui_coin);
    TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  }
  HideAllRoadMark();
  Invoke("StarNewWave", 0.5f, [this] { StarNewWave(); });
}

// Needs GROUP_STARTING_MARK: without it the limit is 0 and no mark is hidden. The second bound
// covers a group with more children than registered marks.
void TheLevel::HideAllRoadMark() {
  int limit = GROUP_STARTING_MARK ? GROUP_STARTING_MARK->transform().childCount() : 0;
  for (int i = 0; i < limit && i < static_cast<int>(LIST_STARTING_MARK.size()); ++i)
    if (TheStartingWaveMark* m = LIST_STARTING_MARK[static_cast<size_t>(i)].get()) m->gameObject()->SetActive(false);
}

void TheLevel::StarNewWave() {
  iCurrentWave += 1;
  const Wave* wave = GetWave(iCurrentWave);
  if (!wave) return;
  eng::TestSignals::Emit("wave " + std::to_string(iCurrentWave + 1));
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  HideAllRoadMark();
  PlaySfx(SFX::battle_last_wave);
  iTotalNumberEnemyOfWave = wave->GetTotalZombieInWave();
  if (wave->IsLastWave())
    if (BattleHud* hud = BattleHud::Current.get()) hud->ShowLastWave();
  for (int i = 0; i < wave->iTotalRoadSameTime && i < static_cast<int>(wave->LIST_UNIT_WAVE.size()); ++i)
    StartCoroutine(IeStartUnitWave(wave->LIST_UNIT_WAVE[static_cast<size_t>(i)]));
  if (wave->IsLastWave()) SendBoss(OBJ_BOSS, *wave);
  if (iCurrentWave == MidwayWave()) SendBoss(OBJ_MIDWAY_BOSS, *wave);
}

void TheLevel::SendBoss(const eng::TemplateRef& boss, const Wave& wave) {
  if (!boss || wave.LIST_UNIT_WAVE.empty()) return;
  iTotalNumberEnemyOfWave += 1;
  if (eng::GameObject* b = eng::Instantiate(boss, {1000, 1000, 0}))
    if (auto* move = b->GetComponent<EnemyMove>()) move->SetRoad(wave.LIST_UNIT_WAVE.front().m_TheRoad.get());
}

// The unit is passed by value so that the coroutine owns its copy across the waits and does not
// depend on LIST_WAVE. A group of 5 takes 2.5 to 10 seconds plus the pause of 4, so 4 groups last
// between 26 and 56 seconds.
eng::Routine TheLevel::IeStartUnitWave(UnitWave unit) {
  for (int g = 0; g < unit.iNumberOfGroup; ++g) {
    for (int i = 0; i < unit.iNumberZombieOfEachGroup; ++i) {
      TheEnemyPooling* pools = TheEnemyPooling::Instance.get();
      TheEnemyPooling::ClassUnitPool* pool = pools ? pools->GetZombiePool(unit.eEnemy) : nullptr;
      if (Enemy* e = pool ? pool->GetEnemy() : nullptr) {
        // Once active, the enemy is passed over by GetEnemy, so another unit of the same kind
        // cannot be given it too.
        e->gameObject()->SetActive(true);
        if (e->m_EnemyMove) e->m_EnemyMove->SetRoad(unit.m_TheRoad.get());
        e->SetStatus(Enemy::STATUS::Init);
      }
      co_await eng::WaitSeconds(eng::Random::Range(0.5f, 2.0f));
    }
    co_await eng::WaitSeconds(4.0f);
  }
}

// An enemy without DATA costs no hearts but still counts as gone. Hearts are clamped for the
// board: 2 hearts less a cost of 3 would be -1 and become 0.
void TheLevel::HandleEnemyCompleted(Enemy* enemy) {
  iCurrentHeart -= enemy && enemy->DATA ? enemy->DATA->iHeart : 0;
  if (iCurrentHeart <= 0) {
    iCurrentHeart = 0;
    TheGameStatusManager::SetGameStatus(Status::Gameover);
  }
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  iTotalNumberEnemyOfWave -= 1;
  CheckNextWave();
}

void TheLevel::HandleEnemyWasDetroyed(Enemy* enemy) {
  iOriginalCoin += enemy && enemy->DATA ? PayForKill(enemy->DATA->iConfigCoin) : 0;
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  iTotalNumberEnemyOfWave -= 1;
  CheckNextWave();
}

KEL_REGISTER_COMPONENT(TheLevel);
