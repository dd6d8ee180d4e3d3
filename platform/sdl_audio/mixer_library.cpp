#include "platform/sdl_audio/mixer_library.h"

#include <SDL.h>

#include <map>
#include <mutex>

namespace eng {

#ifndef KEL_SDL2_MIXER_LIBRARY
#define KEL_SDL2_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

const char* MixerLibrary::DefaultFile() { return KEL_SDL2_MIXER_LIBRARY; }

#ifdef KEL_SDL2_MIXER_LINKED
const MixerLibrary* MixerLibrary::Load(const std::string&, std::string&) {
  static const MixerLibrary lib = [] {
    MixerLibrary m;
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.LoadWAV = &Mix_LoadWAV;
    m.LoadMUS = &Mix_LoadMUS;
    m.FreeChunk = &Mix_FreeChunk;
    m.FreeMusic = &Mix_FreeMusic;
    m.GroupAvailable = &Mix_GroupAvailable;
    m.GroupOldest = &Mix_GroupOldest;
    m.Volume = &Mix_Volume;
    m.PlayChannel = &Mix_PlayChannel;
    m.HaltChannel = &Mix_HaltChannel;
    m.Playing = &Mix_Playing;
    m.VolumeMusic = &Mix_VolumeMusic;
    m.PlayMusic = &Mix_PlayMusic;
    m.FadeInMusicPos = &Mix_FadeInMusicPos;
    m.HaltMusic = &Mix_HaltMusic;
    m.PlayingMusic = &Mix_PlayingMusic;
    m.GetMusicPosition = &Mix_GetMusicPosition;
    return m;
  }();
  return &lib;
}
#else
namespace {
template <class F>
bool Bind(void* handle, const char* name, F& fn, std::string& missing) {
  fn = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
  if (!fn) missing += missing.empty() ? name : std::string(", ") + name;
  return fn != nullptr;
}
}  // namespace

const MixerLibrary* MixerLibrary::Load(const std::string& asked, std::string& error) {
  static std::mutex m;
  static std::map<std::string, MixerLibrary> loaded;  // by file; a library is never let go
  const std::string file = asked.empty() ? DefaultFile() : asked;
  std::lock_guard<std::mutex> lock(m);
  if (auto it = loaded.find(file); it != loaded.end()) return &it->second;
  void* h = SDL_LoadObject(file.c_str());
  if (!h) {
    error = "cannot load " + file + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  MixerLibrary lib;
  std::string missing;
  Bind(h, "Mix_OpenAudio", lib.OpenAudio, missing);
  Bind(h, "Mix_CloseAudio", lib.CloseAudio, missing);
  Bind(h, "Mix_AllocateChannels", lib.AllocateChannels, missing);
  Bind(h, "Mix_LoadWAV", lib.LoadWAV, missing);
  Bind(h, "Mix_LoadMUS", lib.LoadMUS, missing);
  Bind(h, "Mix_FreeChunk", lib.FreeChunk, missing);
  Bind(h, "Mix_FreeMusic", lib.FreeMusic, missing);
  Bind(h, "Mix_GroupAvailable", lib.GroupAvailable, missing);
  Bind(h, "Mix_GroupOldest", lib.GroupOldest, missing);
  Bind(h, "Mix_Volume", lib.Volume, missing);
  Bind(h, "Mix_PlayChannel", lib.PlayChannel, missing);
  Bind(h, "Mix_HaltChannel", lib.HaltChannel, missing);
  Bind(h, "Mix_Playing", lib.Playing, missing);
  Bind(h, "Mix_VolumeMusic", lib.VolumeMusic, missing);
  Bind(h, "Mix_PlayMusic", lib.PlayMusic, missing);
  Bind(h, "Mix_FadeInMusicPos", lib.FadeInMusicPos, missing);
  Bind(h, "Mix_HaltMusic", lib.HaltMusic, missing);
  Bind(h, "Mix_PlayingMusic", lib.PlayingMusic, missing);
  Bind(h, "Mix_GetMusicPosition", lib.GetMusicPosition, missing);
  if (!missing.empty()) {
    // An older SDL2_mixer than the game needs: it is not used at all.
    SDL_UnloadObject(h);
    error = file + " lacks " + missing + " (the game needs SDL2_mixer 2.6 or later)";
    return nullptr;
  }
  return &loaded.emplace(file, lib).first->second;
}
#endif

}  // namespace eng
