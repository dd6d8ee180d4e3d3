#pragma once
// keltrovia-bot --serve: plays one game for each request line it reads, each in a forked copy
// of itself, and answers each with one line: the game's result line, or "error: ..." when it
// could not be played. The campaign keeps one server per core busy this way.
//
// A server starts every game from the same state a fresh program would (it never plays one
// itself), except that the templates its earlier games parsed are loaded already: each game
// tells which it loaded, and the server loads them before the next fork. The template cache
// holds only what the files say, so a game's outcome is the same either way; what a game is
// spared is reading and checking the boot and battle scenes again, and starting the program.
#include <string>

#include "tools/bot/bot.h"

// "level=5 mode=Hard seed=3 budget=0.350000": the budget is passed as written, so a served game
// reads the same fraction as `--budget 0.350000` would.
std::string GameRequest(int level, const std::string& mode, int seed, const std::string& budget);
// Fills the game's level, mode, seed and budget from a request; false with `error` naming
// the field when it does not read.
bool ReadGameRequest(const std::string& line, BotOptions& opt, std::string& error);

// Serves requests from the file descriptor `in` until it closes, answering on `out`. `base`
// holds what every game shares (assets, upgrades, the priority file). Returns the exit code.
int ServeGames(const BotOptions& base, int in, int out);
