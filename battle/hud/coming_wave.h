#pragma once
// What a wave mark's road brings in the coming wave: the enemy kinds of the unit waves the mark
// calls, with how many of each, and the boss when the coming wave is the last and its first unit
// wave is this mark's. The level plans every wave before the first mark shows, so this reads
// the plan; it changes nothing.
#include <vector>

#include "core/the_enum_manager.h"

namespace eng {
struct TemplateRef;
}
class TheLevel;
class TheStartingWaveMark;

struct ComingEnemies {
  ENEMY eEnemy = ENEMY::enemy_bad;
  int iCount = 0;
  bool bFlying = false;
  bool bBoss = false;
};

// The kinds in the order their unit waves come in the plan, each once; empty when the mark
// calls nothing in the coming wave (or there is none).
std::vector<ComingEnemies> ComingWaveOf(const TheLevel& _level, const TheStartingWaveMark* _mark);
// The same for the wave of that index (0: the first).
std::vector<ComingEnemies> WaveOf(const TheLevel& _level, const TheStartingWaveMark* _mark, int _wave);
// The most kinds any wave of the level brings on the mark's road: its panel's tallest.
size_t MostKindsOf(const TheLevel& _level, const TheStartingWaveMark* _mark);

// The level's boss kind, named by its template's file ("Enemies/boss_bear"); false when the
// level has none or the name is no enemy kind.
bool BossKindOf(const TheLevel& _level, ENEMY& _out);
// The same for a boss's template (the level's OBJ_BOSS or OBJ_MIDWAY_BOSS).
bool BossKindOf(const eng::TemplateRef& _boss, ENEMY& _out);
