/*
 * Plays short sounds and one music track through SDL_mixer for numbered outputs, each with its own
 * mute state and volumes. Open runs from the two play calls and tries the device a single time;
 * until it has succeeded, the other calls leave the mixer alone. Loaded sounds are cached by file
 * name until the device object is destroyed. A mixer channel is listed under at most one output,
 * which lets Stop and SetMute reach just the sounds of their own output.
 */
#include "platform/sdl_audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"

namespace eng {
namespace {

constexpr int kChannels = 32;  // one-shots sounding at once, over all outputs

// Clamps the volume to 0..1 and rounds it to the mixer's whole steps. With MIX_MAX_VOLUME at 128,
// 0.7 gives 89.6 + 0.5 = 90.1, cut to 90.
int MixVolume(float v, bool muted) {
  if (muted) return 0;
  return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// One-shots are chunks on mixer channels; the one track is SDL_mixer's music stream (read
// from the file as it plays, so a minute of music costs no memory up front).
class SdlAudio : public AudioDevice {
 public:
  ~SdlAudio() override {
    if (!open_) return;
    // Playback halts before the chunks and music it reads from are freed, and both are freed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [file, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayOneShot(int output, const AudioClip& clip, float volume, bool muted) override {
    Out& o = outputs_[output];
    o.muted = muted;
    if (!Open()) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) ch = Mix_GroupOldest(-1);  // every channel busy: the oldest sound gives way
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // The channel may still be listed under the output that used it last; left there, that
    // output's Stop or SetMute would act on the new sound.
    for (auto& [id, other] : outputs_) std::erase(other.channels, ch);
    // The volume is set before the sound starts, so a muted clip is never heard at all.
    Mix_Volume(ch, MixVolume(volume, muted));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) return;
    o.channels.push_back(ch);
    // Kept without the mute applied, so that unmuting can restore a sound that is still playing.
    o.channelVolume[ch] = volume;
  }

  void PlayTrack(int output, const AudioClip& clip, bool loop, float volume, bool muted) override {
    Out& o = outputs_[output];
    // Mute and volume are stored before anything can fail, so a later SetMute works from the
    // values last asked for.
    o.muted = muted;
    o.trackVolume = volume;
    if (!Open()) return;
    Mix_Music* m = Music(clip);
    if (!m) return;
    Mix_HaltMusic();
    Mix_VolumeMusic(MixVolume(volume, muted));
    if (Mix_PlayMusic(m, loop ? -1 : 1) < 0) {
      Log::Warning("audio: cannot play " + clip.file() + ": " + Mix_GetError());
      return;
    }
    musicOwner_ = output;
  }

  void Stop(int output) override {
    // A lookup with find, since operator[] would create an entry for an output that never played.
    auto it = outputs_.find(output);
    if (it == outputs_.end() || !open_) return;
    for (int ch : it->second.channels) Mix_HaltChannel(ch);
    it->second.channels.clear();
    if (musicOwner_ == output) {
      Mix_HaltMusic();
      musicOwner_ = 0;
    }
  }

  void SetMute(int output, bool muted) override {
    Out& o = outputs_[output];
    o.muted = muted;
    if (!open_) return;
    // Finished sounds stay listed until their channel is reused or the output stops, hence the
    // Mix_Playing test.
    for (int ch : o.channels)
      if (Mix_Playing(ch)) Mix_Volume(ch, MixVolume(o.channelVolume[ch], muted));
    if (musicOwner_ == output) Mix_VolumeMusic(MixVolume(o.trackVolume, muted));
  }

  void SetVolume(int output, float volume) override {
    Out& o = outputs_[output];
    // Only the track follows this; one-shots keep the volume they started with.
    o.trackVolume = volume;
    if (open_ && musicOwner_ == output) Mix_VolumeMusic(MixVolume(volume, o.muted));
  }

  void Release(int output) override {
    Stop(output);
    outputs_.erase(output);
  }

  const char* Name() const override { return "SDL2_mixer"; }

 private:
  struct Out {
    bool muted = false;
    float trackVolume = 1;
    std::vector<int> channels;
    std::map<int, float> channelVolume;
  };

  bool Open() {
    // One attempt for the life of the object: after a failure, later plays return here without
    // another warning.
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silently");
      return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Log::Warning(std::string("audio: the sound device cannot open (") + Mix_GetError() + "); the game plays silently");
      // Balances the SDL_InitSubSystem above, because the destructor returns early while open_ is
      // false.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Message(std::string("audio: playing through ") + (driver ? driver : "an unnamed driver"));
    return true;
  }

  Mix_Chunk* Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.file().c_str());
    if (!c) Log::Error("audio: cannot load " + clip.file() + ": " + Mix_GetError());
    chunks_[clip.file()] = c;  // a failure is remembered: logged once
    return c;
  }

  Mix_Music* Music(const AudioClip& clip) {
    auto it = music_.find(clip.file());
    if (it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(clip.file().c_str());
    if (!m) Log::Error("audio: cannot load " + clip.file() + ": " + Mix_GetError());
    music_[clip.file()] = m;
    return m;
  }

  bool tried_ = false, open_ = false;
  // The output whose track holds the music stream; 0 when none does.
  int musicOwner_ = 0;
  std::map<int, Out> outputs_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() { return std::make_unique<SdlAudio>(); }

}  // namespace eng
