#pragma once
// Audio: clips by resource path ("Audio/ui_coin" is assets/Audio/ui_coin.wav, "Audio/Music/title"
// assets/Audio/Music/title.ogg: a clip is an Ogg Vorbis or a WAV file), audio outputs
// (AudioSource components) and the device that makes them heard.
//
// An output plays clips once, mixed over whatever it is already playing, and one track (the
// music), looping or not; Stop silences both. Mute silences the output but lets it play on:
// a muted track keeps advancing, and a clip started while muted runs its course unheard.
//
// The device is per engine: the real mixer (platform/sdl_audio) when the game installs it,
// the recorder (HeadlessAudio, platform/headless) in tests, else a silent one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/object.h"

namespace eng {

class AudioClip {
 public:
  const std::string& resourcePath() const { return resourcePath_; }  // "Audio/ui_coin"
  const std::string& name() const { return name_; }                  // "ui_coin"
  const std::string& file() const { return file_; }                  // the OGG or WAV file
  float length() const { return length_; }                           // seconds
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }

  // The clip at a resource path, loaded once and shared; nullptr when no file is there. A
  // file that is there but unreadable is an error, logged once with the file and the reason.
  static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
  static bool Exists(std::string_view resourcePath);
  // The file a resource path plays: its .ogg when there is one, else its .wav.
  static std::string FileOf(std::string_view resourcePath);
  static void ClearCache();

 private:
  std::string resourcePath_, name_, file_;
  float length_ = 0;
  int channels_ = 0, sampleRate_ = 0;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// An authored clip field: written as the clip's resource path ("" for none). A path with no
// clip behind it leaves the field empty and is logged once.
void ClipField(Fields& f, std::string_view name, AudioClipPtr& clip);

// What makes outputs heard. Outputs are numbered by the engine; the device keeps per output
// what it is playing and whether it is muted.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void PlayOneShot(int output, const AudioClip& clip, float volume, bool muted) = 0;
  virtual void PlayTrack(int output, const AudioClip& clip, bool loop, float volume, bool muted) = 0;
  virtual void Stop(int output) = 0;
  virtual void SetMute(int output, bool muted) = 0;
  virtual void SetVolume(int output, float volume) = 0;
  // The output is gone: stop what it plays and forget it.
  virtual void Release(int output) { Stop(output); }
  virtual const char* Name() const = 0;
};

class Audio {
 public:
  // The current engine's device (a silent one when none is installed or no engine runs).
  static AudioDevice& Device();
  // Installs the device of the current engine (nullptr: back to silence).
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  static int NewOutputId();
};

// An audio output on a scene object.
class AudioSource : public Component {
 public:
  AudioClipPtr clip;        // the track Play starts
  bool loop = false;
  float volume = 1.0f;
  bool playOnAwake = false;

  // Plays a clip once over whatever this output plays, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.0f);
  // Starts `clip` as this output's track (from its start; looping when `loop`).
  void Play();
  // Stops the track and every clip still playing.
  void Stop();
  bool mute() const { return mute_; }
  void SetMute(bool on);
  void SetVolume(float v);
  // The track is playing (a muted one too); false after Stop or when a non-looping track ended.
  bool isPlaying() const;
  // Seconds into the track (wrapped for a looping one); 0 when none plays.
  float time() const;
  int outputId() const { return id_; }

  void Reflect(Fields& f) override;  // "clip" (resource path), "loop", "volume", "mute", "playOnAwake"
  void Awake() override;
  void OnDestroy() override;

 private:
  int Id();
  int id_ = 0;
  bool mute_ = false;
  bool playing_ = false;
  double startedAt_ = 0;  // real time the track started
};

}  // namespace eng
