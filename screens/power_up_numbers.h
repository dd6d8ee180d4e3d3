#pragma once
// What the encyclopedia shows of a power-up: its numbers read live from the battle's rules and
// the upgrade records (bought upgrades included), written as the board's value labels take them.
// A number that does not apply to the power-up reads "-".
#include <string>

#include "core/the_enum_manager.h"

struct PowerUpNumbers {
  std::string damage = "-", attackSpeed = "-", hp = "-", range = "-";
  float seconds = 0;  // how long it lasts (0: at once)
};

PowerUpNumbers NumbersOf(POWER_UP p);
