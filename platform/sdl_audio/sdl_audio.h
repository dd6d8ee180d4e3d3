#pragma once
// The audio device on SDL2_mixer. The sound device opens on the first sound played, not at
// start-up; when there is none (no sound card, SDL's dummy driver refusing, a headless
// server) it says so once in the log and the game plays on silently. One-shots of every
// output share 32 mixer channels (the oldest gives way); the track is SDL_mixer's one music
// stream, streamed from its file, so one output at a time plays a track (the music player).
#include <memory>

#include "platform/audio.h"

namespace eng {

std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace eng
