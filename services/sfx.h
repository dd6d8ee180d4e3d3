#pragma once
// How battle code plays a sound effect: by naming its member of the game's sound table.
#include <string>

#include "services/the_sound.h"

using SFX = TheSound::SOUND_IN_GAME;

void PlaySfx(SFX s);
// A clip a unit carries itself ("Audio/enemy_die"); empty plays nothing.
void PlayClip(const std::string& clip);
