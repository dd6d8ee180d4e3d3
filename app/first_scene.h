#pragma once
// Which scene a launch opens after the long-lived managers of Boot have started, and the
// battle chosen on the command line.
#include <string>

#include "app/command_line.h"

// The scene after Boot: --scene, else the battle with --level, else the title screen.
std::string SceneAfterBoot(const CommandLine& cl);
// With --level: false (with `error`) when the game has no such level or it does not load; asked
// before a window opens or the save is touched.
bool CheckBattleChoice(const CommandLine& cl, std::string& error);
// With --level: writes the chosen level and mode into the player record. False (with `error`)
// when the game has no such level.
bool ApplyBattleChoice(const CommandLine& cl, std::string& error);
