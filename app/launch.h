#pragma once
// The steps of a launch around the device: the command line and the assets before it opens,
// the first scenes once the engine stands.
#include <string>

#include "app/command_line.h"
#include "platform/engine.h"
#include "platform/input_script.h"

// What a step returns when the launch goes on; any other value is the process's exit code.
constexpr int kLaunchGoesOn = -1;

// Reads the command line, the input script and the assets (help and errors printed here).
int PrepareLaunch(int argc, char** argv, CommandLine& cl, eng::InputScript& script);
// The engine's settings: the data folder from the command line, else the backend's own.
eng::EngineConfig EngineConfigFor(const CommandLine& cl, const eng::Backend& backend);
// Checks the configuration, then opens Boot (its managers start on its first frame and live
// on) and the scene asked for; `frames` is lessened by the frames run here.
int OpenFirstScenes(eng::Engine& engine, const CommandLine& cl, long long& frames);
// A popup asked for on the command line, over the first scene.
void ShowAskedPopup(const CommandLine& cl);
