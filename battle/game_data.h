#pragma once
// What the battle reads of the player record and the configuration tables.
#include "core/the_enum_manager.h"

class EnemiesData;

// The configuration record of an enemy kind, or nullptr when none is loaded.
EnemiesData* EnemyRecord(ENEMY kind);
int CurrentLevelIndex();
DIFFICUFT CurrentMode();
void SavePlayerRecord();
void PlayBattleMusic();

// An upgrade's authored base value, raised by its percentage when it is bought.
float UpgradedSkillValue(UPGRADE u);
// Whether an upgrade is bought, and its percentage (0 without a record).
bool UpgradeBought(UPGRADE u);
float UpgradePercent(UPGRADE u);
// The mine's blast radius: the fire's radius, widened by the mine's own upgrade when bought.
float MineBlastRadius();
// An enemy's walking speed and its damage to soldiers, lowered by the bought upgrades that
// name it (all enemies, flyers, walkers, bosses; the damage upgrade).
float ReducedSpeed(const EnemiesData& d);
int ReducedDamage(const EnemiesData& d);
