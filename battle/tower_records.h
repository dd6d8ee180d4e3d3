#pragma once
// The towers' one reach into the data layer: the configuration record of a kind (its stats and
// prices with the bought upgrades applied) and the player's unlock flags, read at the moment of
// use, since loading and resetting replace the player record. Every call takes a null record
// as a missing kind and answers 0, false or an empty text.
#include <string>

#include "core/the_enum_manager.h"

class TowerData;

// The record of a kind from the data manager's tower table, or nullptr (no record, no manager).
TowerData* TowerRecordOf(TOWER _tower);
// The player record's unlock flag of a kind.
bool PlayerHasUnlocked(TOWER _tower);
// The one-based number of the level being played (the record's current level + 1).
int PlayedLevelNumber();

int RecordDamage(const TowerData* _data, TOWER_LEVEL _level);
float RecordFireRate(const TowerData* _data, TOWER_LEVEL _level);
float RecordRange(const TowerData* _data, TOWER_LEVEL _level);
int RecordNumberOfBullet(const TowerData* _data, TOWER_LEVEL _level);
int RecordPriceToBuild(const TowerData* _data, TOWER_LEVEL _level);
int RecordPriceToUpgrade(const TowerData* _data, TOWER_LEVEL _level);
int RecordPriceToSell(const TowerData* _data, TOWER_LEVEL _level);
std::string RecordName(const TowerData* _data);
std::string RecordIcon(const TowerData* _data);
// The record's own unlock flag (`bUNLOCK`).
bool RecordUnlocked(const TowerData* _data);
// The level whose battle opens the kind (`iLevelToUnlock`; 0: no level opens it).
int RecordLevelToUnlock(const TowerData* _data);
// Unlocks the kind when the level number reaches its unlock level (`SetUnlockWithLevel`).
void RecordUnlockWithLevel(TowerData* _data, int _level);
