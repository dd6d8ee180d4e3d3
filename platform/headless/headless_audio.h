#pragma once
// The headless audio device: nothing is heard; every request is recorded, so tests can check
// what was played, on which output, and whether it would have been heard.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace eng {

struct AudioEvent {
  enum class Kind { OneShot, Track, Stop, Mute, Unmute, Volume, Release };
  Kind kind;
  int output;
  std::string clip;  // the clip's resource path ("Audio/ui_coin"); empty for Stop and Mute
  float volume = 1;
  bool loop = false;
  bool audible = true;  // false when played on a muted output
};

class HeadlessAudio : public AudioDevice {
 public:
  void PlayOneShot(int output, const AudioClip& clip, float volume, bool muted) override;
  void PlayTrack(int output, const AudioClip& clip, bool loop, float volume, bool muted) override;
  void Stop(int output) override;
  void SetMute(int output, bool muted) override;
  void SetVolume(int output, float volume) override;
  void Release(int output) override;
  const char* Name() const override { return "headless"; }

  std::vector<AudioEvent> events;
  // Clips played once (audible ones only, unless asked), in order.
  std::vector<std::string> OneShots(bool includeMuted = false) const;
  // The clip of the last track started, "" when none.
  std::string LastTrack() const;
  int Count(std::string_view clip) const;
  void Clear() { events.clear(); }
};

}  // namespace eng
