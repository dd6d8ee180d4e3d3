// The real audio device without a sound card: on SDL's dummy driver it opens and mixes; with
// no driver that works it says so once and every call stays harmless.
#include <gtest/gtest.h>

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

TEST(SdlAudio, DummyDriverOpensAndPlays) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Log::Clear();
  eng::Harness h(Opts());
  eng::Audio::SetDevice(eng::CreateSdlAudioDevice());
  PlayEverything(h);
  EXPECT_TRUE(eng::Log::Contains("audio: playing through dummy"));
  EXPECT_FALSE(eng::Log::Contains("plays silently"));
  // The mixer opens both kinds of clip: the effect's WAV and the track's Ogg Vorbis.
  EXPECT_FALSE(eng::Log::Contains("audio: cannot load"));
  EXPECT_FALSE(eng::Log::Contains("audio: cannot play"));
}

TEST(SdlAudio, NoDeviceLogsOnceAndPlaysSilently) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::Log::Clear();
  eng::Harness h(Opts());
  eng::Audio::SetDevice(eng::CreateSdlAudioDevice());
  PlayEverything(h);
  PlayEverything(h);
  EXPECT_EQ(eng::Log::Count("plays silently"), 1);
}

}  // namespace
