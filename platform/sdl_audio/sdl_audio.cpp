#include "platform/sdl_audio/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/sdl_audio/mixer_library.h"

namespace eng {

std::optional<double> TrackPlaceAfter(double late, double length, bool loop) {
  late = std::max(0.0, late);
  if (length <= 0) return 0.0;  // a length unknown: from the start
  if (loop) return std::fmod(late, length);
  if (late >= length) return std::nullopt;
  return late;
}

namespace {

constexpr int kChannels = 32;  // one-shots sounding at once, over all outputs
using Clock = std::chrono::steady_clock;

// Clamps the volume to 0..1 and rounds it to the mixer's whole steps. With MIX_MAX_VOLUME at 128,
// 0.7 gives 89.6 + 0.5 = 90.1, cut to 90.
int MixVolume(float v, bool muted) {
  if (muted) return 0;
  return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// One-shots are chunks on mixer channels; the one track is SDL_mixer's music stream (read
// from the file as it plays, so a minute of music costs no memory up front).
//
// The start runs on a thread of its own; every call into the mixer, from either thread, holds
// mu_. The log is the game's thread's: what the start has to say waits in said_ for the next
// call from there.
class MixerDevice : public SdlAudioDevice {
 public:
  explicit MixerDevice(std::string library) : library_(std::move(library)) {}

  ~MixerDevice() override {
    if (worker_) SDL_WaitThread(worker_, nullptr);
    std::lock_guard<std::mutex> lock(mu_);
    if (state_ != State::Open) return;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [file, chunk] : chunks_)
      if (chunk) mix_->FreeChunk(chunk);
    for (auto& [file, music] : music_)
      if (music) mix_->FreeMusic(music);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Start() override {
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (state_ != State::Idle) return;
      state_ = State::Starting;
    }
#ifdef __EMSCRIPTEN__
    OpenMixer();  // a page's sound belongs to its main thread
    return;
#endif
    // An SDL thread, not a std::thread: SDL lets go of what it keeps per thread (its error
    // text) when its own threads end. Where there are none, the start runs here.
    worker_ = SDL_CreateThread([](void* self) { static_cast<MixerDevice*>(self)->OpenMixer(); return 0; }, "kel-audio-start", this);
    if (!worker_) OpenMixer();
  }

  bool WaitUntilStarted() override {
    std::unique_lock<std::mutex> lock(mu_);
    started_.wait(lock, [&] { return state_ != State::Starting; });
    TellTheLog();
    return state_ == State::Open;
  }

  std::optional<double> TrackPosition() override {
    std::lock_guard<std::mutex> lock(mu_);
    TellTheLog();
    if (state_ != State::Open || !playing_ || !mix_->PlayingMusic()) return std::nullopt;
    const double at = mix_->GetMusicPosition(playing_);
    return at >= 0 ? std::optional<double>(at) : std::nullopt;
  }

  void PlayOneShot(int output, const AudioClip& clip, float volume, bool muted) override {
    std::lock_guard<std::mutex> lock(mu_);
    TellTheLog();
    Out& o = outputs_[output];
    o.muted = muted;
    if (state_ != State::Open) return;
    Mix_Chunk* chunk = Chunk(clip.file());
    if (!chunk) return;
    int ch = mix_->GroupAvailable(-1);
    if (ch < 0) ch = mix_->GroupOldest(-1);  // every channel busy: the oldest sound gives way
    if (ch < 0) return;
    mix_->HaltChannel(ch);
    for (auto& [id, other] : outputs_) std::erase(other.channels, ch);
    // The volume is set before the sound starts, so a muted clip is never heard at all.
    mix_->Volume(ch, MixVolume(volume, muted));
    if (mix_->PlayChannel(ch, chunk, 0) < 0) return;
    o.channels.push_back(ch);
    o.channelVolume[ch] = volume;
  }

  void PlayTrack(int output, const AudioClip& clip, bool loop, float volume, bool muted) override {
    std::lock_guard<std::mutex> lock(mu_);
    TellTheLog();
    Out& o = outputs_[output];
    o.muted = muted;
    o.trackVolume = volume;
    if (state_ == State::Failed) return;
    Track track{output, clip.file(), loop, clip.length(), Clock::now()};
    if (state_ != State::Open) {
      waiting_ = std::move(track);  // played from its place once the mixer is open
      return;
    }
    PlayAt(track, 0);
  }

  void Stop(int output) override {
    std::lock_guard<std::mutex> lock(mu_);
    TellTheLog();
    if (waiting_ && waiting_->output == output) waiting_.reset();
    auto it = outputs_.find(output);
    if (it == outputs_.end() || state_ != State::Open) return;
    for (int ch : it->second.channels) mix_->HaltChannel(ch);
    it->second.channels.clear();
    if (musicOwner_ == output) {
      mix_->HaltMusic();
      musicOwner_ = 0;
      playing_ = nullptr;
    }
  }

  void SetMute(int output, bool muted) override {
    std::lock_guard<std::mutex> lock(mu_);
    TellTheLog();
    Out& o = outputs_[output];
    o.muted = muted;
    if (state_ != State::Open) return;
    for (int ch : o.channels)
      if (mix_->Playing(ch)) mix_->Volume(ch, MixVolume(o.channelVolume[ch], muted));
    if (musicOwner_ == output) mix_->VolumeMusic(MixVolume(o.trackVolume, muted));
  }

  void SetVolume(int output, float volume) override {
    std::lock_guard<std::mutex> lock(mu_);
    TellTheLog();
    Out& o = outputs_[output];
    o.trackVolume = volume;
    if (state_ == State::Open && musicOwner_ == output) mix_->VolumeMusic(MixVolume(volume, o.muted));
  }

  void Release(int output) override {
    Stop(output);
    std::lock_guard<std::mutex> lock(mu_);
    outputs_.erase(output);
  }

  const char* Name() const override { return "SDL2_mixer"; }

 private:
  enum class State { Idle, Starting, Open, Failed };
  struct Out {
    bool muted = false;
    float trackVolume = 1;
    std::vector<int> channels;
    std::map<int, float> channelVolume;
  };
  struct Track {
    int output = 0;
    std::string file;
    bool loop = false;
    double length = 0;
    Clock::time_point asked;
  };

  // On the start's thread: the slow part (loading the library, the sound server's answer)
  // holds no lock, so the game's calls meanwhile only take note.
  void OpenMixer() {
    std::string error;
    const MixerLibrary* mix = MixerLibrary::Load(library_, error);
    std::string failure;
    if (!mix) {
      failure = "audio: SDL2_mixer is missing (" + error + "); the game plays silently";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silently";
    } else if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      failure = std::string("audio: the sound device cannot open (") + Mix_GetError() + "); the game plays silently";
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      mix->AllocateChannels(kChannels);
    }
    const char* driver = failure.empty() ? SDL_GetCurrentAudioDriver() : nullptr;
    std::lock_guard<std::mutex> lock(mu_);
    if (!failure.empty()) {
      state_ = State::Failed;
      waiting_.reset();
      said_.emplace_back(LogLevel::Warning, failure);
    } else {
      mix_ = mix;
      state_ = State::Open;
      said_.emplace_back(LogLevel::Message, std::string("audio: playing through ") + (driver ? driver : "an unnamed driver"));
      if (waiting_) {
        Track t = std::move(*waiting_);
        waiting_.reset();
        PlayAt(t, std::chrono::duration<double>(Clock::now() - t.asked).count());
      }
    }
    started_.notify_all();
  }

  // Starts the track `late` seconds after it was asked for, where it would stand by now.
  void PlayAt(const Track& t, double late) {
    std::optional<double> place = TrackPlaceAfter(late, t.length, t.loop);
    if (!place) return;  // a track played once that would have ended already
    Mix_Music* m = Music(t.file);
    if (!m) return;
    const Out& o = outputs_[t.output];
    mix_->HaltMusic();
    playing_ = nullptr;
    mix_->VolumeMusic(MixVolume(o.trackVolume, o.muted));
    const int loops = t.loop ? -1 : 1;
    if ((*place > 0 ? mix_->FadeInMusicPos(m, loops, 0, *place) : mix_->PlayMusic(m, loops)) < 0) {
      said_.emplace_back(LogLevel::Warning, "audio: cannot play " + t.file + ": " + Mix_GetError());
      return;
    }
    musicOwner_ = t.output;
    playing_ = m;
  }

  Mix_Chunk* Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = mix_->LoadWAV(file.c_str());
    if (!c) said_.emplace_back(LogLevel::Error, "audio: cannot load " + file + ": " + Mix_GetError());
    chunks_[file] = c;  // a failure is remembered: logged once
    return c;
  }

  Mix_Music* Music(const std::string& file) {
    auto it = music_.find(file);
    if (it != music_.end()) return it->second;
    Mix_Music* m = mix_->LoadMUS(file.c_str());
    if (!m) said_.emplace_back(LogLevel::Error, "audio: cannot load " + file + ": " + Mix_GetError());
    music_[file] = m;
    return m;
  }

  // On the game's thread, with mu_ held: what the device has said since, into the log.
  void TellTheLog() {
    for (auto& [level, text] : said_) Log::Write(level, text);
    said_.clear();
  }

  const std::string library_;
  SDL_Thread* worker_ = nullptr;
  std::mutex mu_;
  std::condition_variable started_;
  State state_ = State::Idle;
  const MixerLibrary* mix_ = nullptr;
  std::vector<std::pair<LogLevel, std::string>> said_;
  std::optional<Track> waiting_;
  int musicOwner_ = 0;
  Mix_Music* playing_ = nullptr;  // the owner's track
  std::map<int, Out> outputs_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> CreateSdlAudioDevice(const std::string& library) { return std::make_unique<MixerDevice>(library); }

}  // namespace eng
