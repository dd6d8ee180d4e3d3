#pragma once
// Internal to platform/sdl_audio: the SDL2_mixer functions the audio device calls, reached
// through this table. On the desktop the library is loaded when the game starts its sound
// (SDL_LoadObject), not by the dynamic linker at exec: SDL2_mixer brings some forty shared
// libraries of its own (decoders of formats the game never plays among them), and linking them
// all before the first frame was a sixth of the game's start. The browser build links it in.
#include <SDL_mixer.h>

#include <string>

namespace eng {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_FadeInMusicPos) FadeInMusicPos = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_GetMusicPosition) GetMusicPosition = nullptr;

  // The library's table, loaded once for the process and kept (its decoders may still hold
  // what they opened); nullptr with `error` saying what is missing. `file` is the library to
  // load ("" for the one the game was built against). Safe to call from any thread.
  static const MixerLibrary* Load(const std::string& file, std::string& error);
  // The library the game was built against (its SONAME on Linux).
  static const char* DefaultFile();
};

}  // namespace eng
