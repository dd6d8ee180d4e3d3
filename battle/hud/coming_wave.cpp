#include "battle/hud/coming_wave.h"

#include <algorithm>
#include <string>

#include "battle/game_data.h"
#include "battle/the_level.h"
#include "core/config/enemies_data.h"
#include "platform/enum.h"

namespace {
ComingEnemies& EntryOf(std::vector<ComingEnemies>& _list, ENEMY _kind) {
  for (auto& e : _list)
    if (e.eEnemy == _kind) return e;
  ComingEnemies e;
  e.eEnemy = _kind;
  if (const EnemiesData* d = EnemyRecord(_kind)) {
    e.bFlying = d->bIsAirForece;
    e.bBoss = d->bIsBoss;
  }
  _list.push_back(e);
  return _list.back();
}
}  // namespace

bool BossKindOf(const TheLevel& _level, ENEMY& _out) { return BossKindOf(_level.OBJ_BOSS, _out); }

bool BossKindOf(const eng::TemplateRef& _boss, ENEMY& _out) {
  const std::string& path = _boss.path;
  if (path.empty()) return false;
  size_t slash = path.find_last_of('/');
  return eng::ParseEnum(slash == std::string::npos ? path : path.substr(slash + 1), _out);
}

std::vector<ComingEnemies> ComingWaveOf(const TheLevel& _level, const TheStartingWaveMark* _mark) {
  return WaveOf(_level, _mark, _level.iCurrentWave + 1);
}

size_t MostKindsOf(const TheLevel& _level, const TheStartingWaveMark* _mark) {
  size_t most = 0;
  for (int i = 0; _level.GetWave(i); ++i) most = std::max(most, WaveOf(_level, _mark, i).size());
  return most;
}

std::vector<ComingEnemies> WaveOf(const TheLevel& _level, const TheStartingWaveMark* _mark, int _wave) {
  std::vector<ComingEnemies> out;
  const TheLevel::Wave* wave = _level.GetWave(_wave);
  if (!wave || !_mark) return out;
  // Only the unit waves the wave releases (the first iTotalRoadSameTime of them).
  size_t released = std::min(wave->LIST_UNIT_WAVE.size(), static_cast<size_t>(std::max(0, wave->iTotalRoadSameTime)));
  for (size_t i = 0; i < released; ++i) {
    const TheLevel::UnitWave& u = wave->LIST_UNIT_WAVE[i];
    if (u.m_WaveMark.get() != _mark) continue;
    EntryOf(out, u.eEnemy).iCount += u.GetTotalZombie();
  }
  // The bosses walk the road of the wave's first unit.
  if (released == 0 || wave->LIST_UNIT_WAVE[0].m_WaveMark.get() != _mark) return out;
  ENEMY boss;
  auto add = [&](ENEMY kind) {
    ComingEnemies& e = EntryOf(out, kind);
    e.iCount += 1;
    e.bBoss = true;
  };
  if (wave->IsLastWave() && BossKindOf(_level.OBJ_BOSS, boss)) add(boss);
  if (_wave == _level.MidwayWave() && BossKindOf(_level.OBJ_MIDWAY_BOSS, boss)) add(boss);
  return out;
}
