#pragma once
// The language-map keys of the authored records' texts. A record keeps its English text (the
// tables are read and checked in English); the screens show the map's row for the record,
// whose English column is that same text, so every language shows the same record.
#include <string>

#include "core/the_enum_manager.h"

namespace text_keys {

std::string UpgradeName(UPGRADE u);
std::string UpgradeText(UPGRADE u);
std::string TowerName(TOWER t);
std::string TowerText(TOWER t);
std::string EnemyName(ENEMY e);
std::string EnemyText(ENEMY e);
std::string PowerUpName(POWER_UP p);
std::string PowerUpText(POWER_UP p);
std::string GemPackName(GEM_PACK g);
std::string CoinPackName(COIN_PACK c);
// The tip at a position of the tips table (0 first).
std::string Tip(int index);

}  // namespace text_keys
