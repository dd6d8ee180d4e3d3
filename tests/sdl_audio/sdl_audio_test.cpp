// The real audio device without a sound card: on SDL's dummy driver it opens and mixes; with
// no driver that works, or no SDL2_mixer to load, it says so once and every call stays
// harmless. It opens only when started, and a track asked for before then plays from its place.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/audio.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/sdl_audio/sdl_audio.h"

namespace {

eng::HarnessOptions Opts() {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  return o;
}

void PlayEverything(eng::Harness& h) {
  auto* go = h.engine().CreateObject("Speaker");
  auto* src = go->AddComponent<eng::AudioSource>();
  auto coin = eng::AudioClip::Load("Audio/ui_coin");
  ASSERT_TRUE(coin);
  src->clip = eng::AudioClip::Load("Audio/Music/title");
  ASSERT_TRUE(src->clip);
  src->loop = true;
  src->Play();
  for (int i = 0; i < 40; ++i) src->PlayOneShot(coin);  // more than the mixer's channels
  src->SetMute(true);
  src->PlayOneShot(coin);
  src->SetMute(false);
  h.Step(3);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  eng::Destroy(go);
  h.Step(1);
}

// The device installed in the harness's engine, started, and whether it plays.
eng::SdlAudioDevice* Started(const char* driver, bool& plays, const std::string& library = "") {
  ::setenv("SDL_AUDIODRIVER", driver, 1);
  auto device = eng::CreateSdlAudioDevice(library);
  eng::SdlAudioDevice* d = device.get();
  eng::Audio::SetDevice(std::move(device));
  d->Start();
  d->Start();  // once only
  plays = d->WaitUntilStarted();
  return d;
}

TEST(SdlAudio, DummyDriverOpensAndPlays) {
  eng::Log::Clear();
  eng::Harness h(Opts());
  bool plays = false;
  Started("dummy", plays);
  EXPECT_TRUE(plays);
  PlayEverything(h);
  EXPECT_TRUE(eng::Log::Contains("audio: playing through dummy"));
  EXPECT_FALSE(eng::Log::Contains("plays silently"));
  // The mixer opens both kinds of clip: the effect's WAV and the track's Ogg Vorbis.
  EXPECT_FALSE(eng::Log::Contains("audio: cannot load"));
  EXPECT_FALSE(eng::Log::Contains("audio: cannot play"));
}

TEST(SdlAudio, NoDeviceOrNoMixerLogsOnceAndPlaysSilently) {
  struct Case {
    const char* driver;
    std::string library;
    const char* said;
  };
  for (const Case& c : {Case{"no-such-driver", "", "audio: no sound device"},
                        Case{"dummy", "libno-such-mixer.so.0", "audio: SDL2_mixer is missing (cannot load libno-such-mixer.so.0"}}) {
    SCOPED_TRACE(c.said);
    eng::Log::Clear();
    eng::Harness h(Opts());
    bool plays = true;
    Started(c.driver, plays, c.library);
    EXPECT_FALSE(plays);
    PlayEverything(h);
    PlayEverything(h);
    EXPECT_EQ(eng::Log::Count("plays silently"), 1);
    EXPECT_TRUE(eng::Log::Contains(c.said));
  }
}

// Nothing opens before Start: the game's first picture does not wait for the sound card.
// The title's music asked for meanwhile is kept, and starts where it would stand by then.
TEST(SdlAudio, TrackAskedBeforeTheStartPlaysFromItsPlace) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Log::Clear();
  eng::Harness h(Opts());
  auto device = eng::CreateSdlAudioDevice();
  eng::SdlAudioDevice* d = device.get();
  eng::Audio::SetDevice(std::move(device));
  auto* src = h.engine().CreateObject("Music")->AddComponent<eng::AudioSource>();
  src->clip = eng::AudioClip::Load("Audio/Music/title");
  ASSERT_TRUE(src->clip);
  src->loop = true;
  const auto asked = std::chrono::steady_clock::now();
  src->Play();
  h.Step(2);
  EXPECT_FALSE(d->TrackPosition());
  EXPECT_FALSE(eng::Log::Contains("audio: playing through"));
  d->Start();
  ASSERT_TRUE(d->WaitUntilStarted());
  std::optional<double> at = d->TrackPosition();
  const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
  ASSERT_TRUE(at);
  // Started late, from its place: past its start, and no further than the time since it was
  // asked for (and the mixer's buffer ahead of it).
  EXPECT_GT(*at, 0.0);
  EXPECT_LE(*at, since + 0.25);
  src->Stop();
  EXPECT_FALSE(d->TrackPosition());
}

TEST(SdlAudio, TrackPlaceAfterALateStart) {
  struct Case {
    double late, length;
    bool loop;
    std::optional<double> place;
  };
  for (const Case& c : {Case{0.25, 10, false, 0.25}, Case{12.5, 10, true, 2.5}, Case{10, 10, false, std::nullopt},
                        Case{3, 0, false, 0.0}, Case{-1, 10, true, 0.0}}) {
    SCOPED_TRACE(testing::Message() << "late " << c.late << " length " << c.length << " loop " << c.loop);
    std::optional<double> got = eng::TrackPlaceAfter(c.late, c.length, c.loop);
    ASSERT_EQ(got.has_value(), c.place.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.place);
    }
  }
}

}  // namespace
