#pragma once
// What must hold before the first scene opens: every configuration table reads and is whole,
// and the save cipher's key setting forms a key. Each problem is one line naming the file and
// the entry; an empty list means the game can start.
#include <string>
#include <vector>

std::vector<std::string> CheckStartupConfiguration();
