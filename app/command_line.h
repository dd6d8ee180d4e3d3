#pragma once
// The keltrovia command line.
#include <cstdint>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;   // --version: print VersionText() and exit
  bool headless = false;
  long long frames = -1;  // -1: run until the game quits
  std::string scene;      // the first scene; empty: the game's own first scene
  std::string assetsDir;  // empty: found beside the executable
  std::string dataDir;    // empty: the user's data folder
  uint64_t seed = 0;
  bool seedGiven = false;
  bool fullscreen = false;
  int windowWidth = 1280, windowHeight = 720;
  bool vsync = true;
  std::string screenshot;   // saved after the last of --frames
  std::string inputScript;  // timed presses and keys
  bool fixedStep = false;   // every frame one step of 1/60 s, none waited for
  int drawEvery = 1;        // with fixedStep: one frame in this many drawn
  std::string signalFile;   // milestones for a script driving the window
  int level = 0;            // --level N: open the battle of level N (1-based); 0 none
  std::string mode;         // --mode Normal|Hard|Nightmate, with --level
  std::string popup;        // --popup KIND: shown over the first scene (to look at a popup)
  bool showcase = false;    // --showcase, with --level: every spot built up to the top, every mark shown
};

// False with `error` set on a bad flag or value.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string UsageText();
std::string VersionText();  // "keltrovia 0.1.0\n"
// The assets folder: --assets, else $KELTROVIA_ASSETS, else beside the executable (build tree
// or installed layout). Empty when none holds the game's assets.
std::string FindAssets(const std::string& flag, const std::string& exePath);
