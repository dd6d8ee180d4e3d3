// The synthesised clips as the build writes them: every effect of the table and every track of
// the soundtrack exists, is heard (not silent), never clips, and the music loops seamlessly
// at levels matched to each other, as the player hears it (the Ogg Vorbis files, decoded),
// and is the synthesised master but for what the codec must change.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/enum.h"
#include "platform/files.h"
#include "platform/ogg.h"
#include "platform/templates.h"
#include "platform/wav.h"
#include "platform/headless/harness.h"
#include "services/the_music.h"
#include "services/the_sound.h"

namespace {

struct Clip {
  eng::WavInfo info;
  std::vector<int16_t> s;
  double peakDb = -200, rmsDb = -200;
  int fullScale = 0;  // samples at or beyond 0.999 of full scale
};

void Measure(Clip& c) {
  double peak = 0, sum = 0;
  for (int16_t v : c.s) {
    double a = std::abs(static_cast<double>(v)) / 32768.0;
    peak = std::max(peak, a);
    sum += a * a;
    c.fullScale += a >= 0.999;
  }
  auto db = [](double x) { return x > 0 ? 20 * std::log10(x) : -200.0; };
  c.peakDb = db(peak);
  c.rmsDb = c.s.empty() ? -200 : db(std::sqrt(sum / static_cast<double>(c.s.size())));
}

Clip ReadWavFile(const std::string& file) {
  Clip c;
  std::string err;
  EXPECT_TRUE(eng::ReadWav(file, c.info, &c.s, err)) << err;
  Measure(c);
  return c;
}

Clip Read(const std::string& resourcePath) { return ReadWavFile(std::string(KEL_TEST_ASSETS) + "/" + resourcePath + ".wav"); }

// A shipped track decoded as the player hears it.
Clip ReadTrack(const std::string& resourcePath) {
  Clip c;
  const std::string file = std::string(KEL_TEST_ASSETS) + "/" + resourcePath + ".ogg";
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_filename(file.c_str(), &c.info.channels, &c.info.sampleRate, &pcm);
  EXPECT_GT(frames, 0) << file << " does not decode";
  if (frames > 0) c.s.assign(pcm, pcm + static_cast<size_t>(frames) * static_cast<size_t>(c.info.channels));
  std::free(pcm);
  c.info.frames = frames;
  Measure(c);
  return c;
}

// The master a track was encoded from (the build keeps it beside the assets).
std::string Master(const std::string& resourcePath) {
  return std::string(KEL_TEST_MUSIC_MASTERS) + "/" + resourcePath.substr(resourcePath.find_last_of('/') + 1) + ".wav";
}

// The soundtrack as the first scene authors it.
std::vector<std::string> Soundtrack() {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  eng::Harness h(o);
  std::vector<std::string> out;
  if (!h.OpenScene("Boot") || !TheMusic::Instance) return out;
  for (auto& c : TheMusic::Instance->LIST_SOUNDTRACK) out.push_back(c ? c->resourcePath() : "(missing)");
  return out;
}

TEST(GeneratedClips, EveryEffectExistsIsHeardAndDoesNotClip) {
  for (int v = 0; v < eng::EnumCount<TheSound::SOUND_IN_GAME>(); ++v) {
    std::string name = eng::EnumName(static_cast<TheSound::SOUND_IN_GAME>(v));
    SCOPED_TRACE(name);
    Clip c = Read("Audio/" + name);
    ASSERT_FALSE(c.s.empty());
    EXPECT_EQ(c.info.sampleRate, 44100);
    EXPECT_EQ(c.info.bitsPerSample, 16);
    EXPECT_GT(c.info.seconds(), 0.03);
    EXPECT_LT(c.info.seconds(), 4.0) << "an effect is short";
    EXPECT_GT(c.peakDb, -12.0) << "loud enough to hear";
    EXPECT_LT(c.peakDb, -0.5) << "headroom below full scale";
    EXPECT_EQ(c.fullScale, 0);
    // No click at the end: the last samples fade to (near) silence.
    EXPECT_LT(std::abs(c.s.back()), 64);
    EXPECT_LT(std::abs(c.s.front()), 2000) << "no click at the start";
  }
}

TEST(GeneratedClips, MusicTracksAreLongLoopCleanlyAndMatchInLevel) {
  const auto soundtrack = Soundtrack();
  ASSERT_GE(soundtrack.size(), 4u) << "a title track and three battle tracks";
  EXPECT_EQ(soundtrack[0], "Audio/Music/title");
  std::vector<double> levels;
  for (auto& path : soundtrack) {
    SCOPED_TRACE(path);
    Clip c = ReadTrack(path);
    ASSERT_EQ(c.info.channels, 2);
    EXPECT_GE(c.info.seconds(), 60.0);
    EXPECT_LT(c.peakDb, -0.5);
    EXPECT_EQ(c.fullScale, 0);
    levels.push_back(c.rmsDb);
    // The loop seam: the step from the last frame to the first is no bigger than the steps the
    // music itself takes from frame to frame (a click would be a jump far beyond them).
    const size_t frames = c.s.size() / 2;
    ASSERT_GT(frames, 2u);
    std::vector<int> steps;
    steps.reserve(frames);
    for (size_t i = 1; i < frames; ++i)
      steps.push_back(std::max(std::abs(c.s[2 * i] - c.s[2 * i - 2]), std::abs(c.s[2 * i + 1] - c.s[2 * i - 1])));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typicalBig = steps[steps.size() * 99 / 100];
    const int seam = std::max(std::abs(c.s[0] - c.s[2 * frames - 2]), std::abs(c.s[1] - c.s[2 * frames - 1]));
    EXPECT_LE(seam, typicalBig) << "a jump at the loop point";
  }
  auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*hi - *lo, 1.5) << "the tracks' levels differ";
}

// The shipped track is its master as closely as the codec allows: sample for sample as long
// (the loop keeps its length), at the same loudness, the same waveform within the codec's
// noise; and the clip loader reads its figures from the file's headers.
TEST(GeneratedClips, EachTrackIsItsMasterEncoded) {
  for (auto& path : Soundtrack()) {
    SCOPED_TRACE(path);
    const Clip master = ReadWavFile(Master(path));
    const Clip heard = ReadTrack(path);
    ASSERT_EQ(heard.info.channels, master.info.channels);
    EXPECT_EQ(heard.info.sampleRate, master.info.sampleRate);
    ASSERT_EQ(heard.info.frames, master.info.frames);
    EXPECT_NEAR(heard.rmsDb, master.rmsDb, 0.5);
    double signal = 0, noise = 0;
    for (size_t i = 0; i < master.s.size(); ++i) {
      const double m = master.s[i], d = heard.s[i] - m;
      signal += m * m;
      noise += d * d;
    }
    EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 15.0) << "the decoded waveform is not the master's";
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    auto clip = eng::AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file(), std::string(KEL_TEST_ASSETS) + "/" + path + ".ogg");
    EXPECT_EQ(clip->channels(), master.info.channels);
    EXPECT_EQ(clip->sampleRate(), master.info.sampleRate);
    EXPECT_NEAR(clip->length(), master.info.seconds(), 1e-3);
  }
}

// A track file that is not one is told with its file and the reason, not played as silence
// of some length.
TEST(GeneratedClips, ABrokenTrackFileIsToldWhy) {
  const std::string good = std::string(KEL_TEST_ASSETS) + "/Audio/Music/title.ogg";
  std::string bytes;
  ASSERT_TRUE(eng::Files::ReadAllText(good, bytes));
  std::string notVorbis = bytes;
  notVorbis.replace(notVorbis.find("vorbis"), 6, "theora");
  struct Case {
    const char* what;
    std::string bytes, why;
  };
  const std::vector<Case> cases{{"an effect's WAV", "RIFF\x24\0\0\0WAVEfmt ", "is not an Ogg file"},
                                {"another codec", notVorbis, "is not an Ogg Vorbis stream"},
                                {"cut short", bytes.substr(0, bytes.size() / 2), "is cut short"},
                                {"its header alone", bytes.substr(0, 40), "is not an Ogg Vorbis stream"}};
  const std::string file = ::testing::TempDir() + "/kel_broken_track.ogg";
  for (const Case& c : cases) {
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(file, c.bytes));
    eng::WavInfo info;
    std::string why;
    EXPECT_FALSE(eng::ReadOggVorbis(file, info, why)) << c.what;
    EXPECT_NE(why.find(file + " " + c.why), std::string::npos) << c.what << ": " << why;
  }
  std::remove(file.c_str());
}

}  // namespace
