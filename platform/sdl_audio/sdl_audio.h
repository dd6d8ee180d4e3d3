#pragma once
// The audio device on SDL2_mixer. Nothing of it runs at creation: Start() loads SDL2_mixer and
// opens the sound device on a thread of its own (in the browser, at once), so the
// game's first picture never waits for the sound card, nor for the dynamic linking of the mixer
// and its decoders. Until it has opened, the device keeps what it is asked (each output's mute
// and volume, the track it plays) and plays the track from its place then, so the music stands
// where it would have stood (AudioSource::time); a one-shot asked for meanwhile is not heard
// (it would come late). When there is no sound (SDL2_mixer missing, no sound card, SDL's dummy
// driver refusing, a headless server) it says so once in the log and the game plays on
// silently. One-shots of every output share 32 mixer channels (the oldest gives way); the
// track is SDL_mixer's one music stream, streamed from its file, so one output at a time plays
// a track (the music player). This header includes no SDL.
#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
 public:
  // Begins loading the mixer and opening the sound device (once; later calls do nothing).
  virtual void Start() = 0;
  // Waits until the start has ended, and whether the device plays. For tests and tools that
  // need the sound before going on; the game never waits.
  virtual bool WaitUntilStarted() = 0;
  // Seconds into the track the mixer plays, as the mixer says; none while it plays none.
  virtual std::optional<double> TrackPosition() = 0;
};

// `library`: the SDL2_mixer to load ("" for the one the game was built against).
std::unique_ptr<SdlAudioDevice> CreateSdlAudioDevice(const std::string& library = "");

// Where a track of `length` seconds asked for `late` seconds ago stands now: wrapped for a
// looping one, none for one played once that has ended (an unknown length: its start).
std::optional<double> TrackPlaceAfter(double late, double length, bool loop);

}  // namespace eng
