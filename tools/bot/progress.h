#pragma once
// The record of a player who reached a level by winning every earlier one: the stars it holds
// and the upgrades it bought with them by a fixed priority list, through the game's own record
// and upgrade rules.
#include <string>
#include <vector>

#include "core/the_enum_manager.h"

// The priority list, one UPGRADE name a line ('#' starts a comment). Fills `error` (naming the
// file and line) and returns an empty list when the file is missing or names an unknown upgrade.
std::vector<UPGRADE> ReadUpgradePriority(const std::string& path, std::string& error);

// Records wins with `stars` stars on every level before `level` (1-based): in Normal, which
// opens each level, and in `mode`. Then buys, in `priority` order, every upgrade whose price the
// available stars of its colour pay. Returns the names of the upgrades bought.
std::vector<std::string> BuyProgressUpgrades(int level, DIFFICUFT mode, int stars, const std::vector<UPGRADE>& priority);
